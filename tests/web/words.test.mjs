// The page's words: the catalogue of ?lang=, else of the first of the
// browser's languages it has one of, frame for frame as the native program
// shows it with LANGUAGE; English before it, or none of them, keeps English.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, openFresh, sharedBrowser, nativeSession, framesFollowing, typeInto } from "./browser.mjs";
import { haveServer, setUpSchool, startServer } from "./school.mjs";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { SOURCE_DIR } from "./browser.mjs";
import { readMo, pageCatalogues } from "../../web/page_catalogues.mjs";

const held = sharedBrowser();

// The browser's languages as a reader's browser would give them.
const browserLanguages = (languages) =>
  `Object.defineProperty(navigator, "languages", { get: () => ${JSON.stringify(languages)} });` +
  `Object.defineProperty(navigator, "language", { get: () => ${JSON.stringify(languages[0])} });`;

const input = "1\n\nG2\n9999\n\n\n\n";

const CASES = [
  { query: "&lang=qps", languages: ["en-US", "en"], language: "qps" },
  { query: "", languages: ["de-DE", "qps", "en"], language: "qps" },
  { query: "&lang=de", languages: ["qps"], language: "qps" },
  { query: "", languages: ["en-GB", "qps"], language: "" },
  { query: "", languages: ["de-DE", "fr"], language: "" },
];

test("the page's catalogue is ?lang='s, else the first of the browser's languages it has", { skip: held.skip }, async () => {
  const native = {
    qps: nativeSession("addition", input, { LANGUAGE: "qps" }).frames,
    "": nativeSession("addition", input, { LANGUAGE: "" }).frames,
  };
  assert.match(native.qps[0], /eNTER TEST NUMBER FROM 1 TO 32000/);
  assert.match(native[""][0], /Enter test number from 1 to 32000/);
  for (const { query, languages, language } of CASES) {
    const page = await openPage(held.browser, `?tutor=addition${query}`, { before: browserLanguages(languages) });
    assert.deepEqual(await framesFollowing(page, native[language], input), native[language].slice(0, -1),
                     `${query} ${languages}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

// --- The page's own words ----------------------------------------------------

// What the page shows and reads out: its title, every text of its body (the
// switches, the keypad, the sheet printed, the lines it tells), and the names
// given to controls and images, in the page's order; none of what `apart`
// selects.
function pageWords(apart = "script, style") {
  const texts = [document.title];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.parentElement.closest(`script, style, ${apart}`)) continue;
    const text = node.data.replace(/\s+/g, " ").trim();
    if (text) texts.push(text);
  }
  for (const element of document.querySelectorAll("[aria-label], [title], [alt]"))
    for (const name of ["aria-label", "title", "alt"]) if (element.hasAttribute(name)) texts.push(element.getAttribute(name));
  return texts;
}

// A word (two letters or more) of an English text found again, letter for
// letter, at its place in the same text under qps was left in English. Names
// typed in are the pupil's and the teacher's, not words of the page.
function wordsLeftInEnglish(english, qps, names = []) {
  const unnamed = (text) => names.reduce((shown, name) => shown.replaceAll(name, " ".repeat(name.length)), text);
  const left = [];
  english.forEach((text, i) => {
    const [shown, other] = [unnamed(text), unnamed(qps[i] ?? "")];
    for (const { 0: word, index } of shown.matchAll(/[A-Za-z]{2,}/g))
      if (other.slice(index, index + word.length) === word) return left.push(`${text} | ${qps[i]}`);
  });
  return left;
}

const PUPIL = "Ana";
const atMenuNow = () => /^@frame \d+ key\n/.test(window.quorvik.frame() || "") && /\(P\) - /i.test(window.quorvik.frame());

// A pupil named at "Who is learning today?", the tutor's menu, its worksheet
// and answer key printed, and the records asked for before any was kept.
async function pageSeen(lang) {
  const page = await openPage(held.browser, `?tutor=addition&records=1${lang}`);
  await page.waitForFunction(() => document.querySelector("#keypad [data-key=letters]"));
  const asked = await page.evaluate(pageWords);
  await typeInto(page, `${PUPIL}\n1\n\n`);
  await page.waitForFunction(atMenuNow);
  const menu = {
    printable: await page.$eval("#print-worksheet", (button) => !button.disabled),
    letters: await page.$$eval("#keypad button.letter", (keys) => keys.map((key) => key.dataset.key)),
  };
  await page.click("#answer-key input");
  await page.click("#print-worksheet");
  await page.waitForFunction(() => window.printDialogs.length >= 1);
  const problems = await page.$$eval("#worksheet .problem", (shown) => shown.length);
  await page.click("#export-records");
  await page.waitForSelector("#records-said");
  await page.waitForFunction(() => document.getElementById("records-said").textContent);
  const words = [...asked, ...(await page.evaluate(pageWords))];
  assert.deepEqual(page.errors, []);
  await page.close();
  return { menu, problems, words };
}

test("under ?lang=qps the page's own words are the catalogue's, and the page reads the tutor's screen in it as in English",
     { skip: held.skip }, async () => {
  const english = await pageSeen(""), qps = await pageSeen("&lang=qps");
  assert.deepEqual(english.menu, { printable: true, letters: ["G", "P", "H", "Q"] });
  assert.equal(english.problems, 40, "the sheet and its key, twenty problems each");
  assert.deepEqual(qps.menu, english.menu);
  assert.equal(qps.problems, english.problems);
  assert.ok(english.words.includes("No records are kept in this browser yet."));
  assert.ok(qps.words.includes("nO RECORDS ARE KEPT IN THIS BROWSER YET."));
  assert.equal(qps.words.length, english.words.length);
  assert.deepEqual(wordsLeftInEnglish(english.words, qps.words, [PUPIL]), []);
});

// The school's sign-in and the teacher's page, on the school's server: a
// wrong class code, the class's names, a pupil signed in; the teacher's
// wrong password, the class, a pupil added, the question before one is
// forgotten.
async function schoolSeen(lang) {
  const school = setUpSchool({ classes: { "3B": ["Ana", "Ben"] } });
  const server = await startServer(school);
  const code = school.codes["3B"];
  const seen = [];
  // The skills' ids and the report come from the server, in its own language.
  const words = async (page) => seen.push(...(await page.evaluate(pageWords, "#skills, pre")));

  const pupil = await openFresh(held.browser, `${server.url}?lang=${lang}`);
  await pupil.page.waitForSelector("#class-code");
  await words(pupil.page);
  await pupil.page.type("#class-code", "ZZZZZZ\n");
  await pupil.page.waitForFunction(() => document.getElementById("class-said").textContent);
  await words(pupil.page);
  await pupil.page.$eval("#class-code", (field) => { field.value = ""; });
  await pupil.page.type("#class-code", `${code}\n`);
  await pupil.page.waitForSelector("button.pupil");
  await words(pupil.page);
  await pupil.page.click("button.pupil");
  await pupil.page.waitForSelector("#sign-out");
  seen.push(...(await pupil.page.$$eval("#bar button, #bar label", (shown) => shown.map((part) => part.textContent.trim()))));
  assert.deepEqual(pupil.page.errors, []);
  await pupil.close();

  const teacher = await openFresh(held.browser, `${server.url}teacher?lang=${lang}`);
  const { page } = teacher;
  await page.waitForSelector("#teacher-name");
  await page.type("#teacher-name", school.teacher);
  await page.type("#teacher-password", "not the password\n");
  await page.waitForFunction(() => document.getElementById("said").textContent);
  await words(page);
  await page.type("#teacher-password", `${school.password}\n`);
  await page.waitForSelector("section textarea");
  await page.type("section textarea", "Cara");
  await page.click("section form button[type=submit]");
  await page.waitForFunction(() => document.querySelector("section .said")?.textContent);
  await page.click(".pupils li button");
  await page.waitForSelector("dialog[open]");
  await words(page);
  assert.deepEqual(page.errors, []);
  await teacher.close();
  await server.stop();
  school.remove();
  return { seen, names: [school.teacher, "Ana", "Ben", "Cara", "3B", `${server.url}?class=${code}`, code, "ZZZZZZ"] };
}

test("under ?lang=qps the school's sign-in and the teacher's page have no word left in English",
     { skip: held.skip || (!haveServer() && "quorvik-server is not built") }, async () => {
  const english = await schoolSeen("en"), qps = await schoolSeen("qps");
  assert.ok(english.seen.includes("No class has the code ZZZZZZ."));
  assert.ok(english.seen.includes("1 pupil added to 3B."));
  assert.equal(qps.seen.length, english.seen.length);
  const left = wordsLeftInEnglish(english.seen, qps.seen, [...english.names, ...qps.names]);
  assert.deepEqual(left, []);
});

// A language of three forms, as Polish has them: one for 1, another for 2 to
// 4 (and 22 to 24, 32 to 34, ...), the third for the rest, 12 to 14 too.
const THREE_FORMS = `msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\\n"

msgid "%d answer waits for the school's server."
msgid_plural "%d answers wait for the school's server."
msgstr[0] "%d one"
msgstr[1] "%d few"
msgstr[2] "%d many"
`;

test("the page takes a sentence with a number in the form its catalogue's Plural-Forms gives the number",
     { skip: held.skip }, async () => {
  const made = spawnSync("msgfmt", ["-o", "-", "-"], { input: THREE_FORMS });
  assert.equal(made.status, 0, String(made.stderr));
  const [one, many] = ["%d answer waits for the school's server.", "%d answers wait for the school's server."];
  const catalogues = pageCatalogues([`${one}\0${many}`], { xx: readMo(made.stdout) });
  const words = fs.readFileSync(path.join(SOURCE_DIR, "web/words.js"), "utf8").replace("@QUORVIK_PAGE_CATALOGUES@", catalogues);
  const counts = [1, 2, 3, 4, 22, 0, 5, 11, 12, 14, 21, 25, 112];
  const said = async (languages) => {
    const page = await held.browser.newPage();
    await page.evaluateOnNewDocument(browserLanguages(languages));
    await page.goto("about:blank");
    await page.addScriptTag({ content: words });
    const forms = await page.evaluate((counts, one, many) =>
      counts.map((n) => QuorvikWords.format(QuorvikWords.P_(one, many, n), n)), counts, one, many);
    await page.close();
    return forms;
  };
  assert.deepEqual(await said(["xx"]), ["1 one", "2 few", "3 few", "4 few", "22 few", "0 many", "5 many", "11 many",
                                        "12 many", "14 many", "21 many", "25 many", "112 many"]);
  assert.deepEqual((await said(["en"])).slice(0, 3), [`1 ${one.slice(3)}`, `2 ${many.slice(3)}`, `3 ${many.slice(3)}`]);
});
