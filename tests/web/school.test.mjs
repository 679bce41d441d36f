// The page served by the school's own server: the class code, the pupil's
// button, the answers kept by the server for that pupil, and kept in the
// browser's outbox while the server is gone, each kept once when it is back.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import path from "node:path";
import { sharedBrowser, openFresh, waitForFrames, nativeSession, inputAtEachWait, NATIVE_BIN } from "./browser.mjs";
import { haveServer, setUpSchool, startServer } from "./school.mjs";

const held = sharedBrowser();
const skip = held.skip || (!haveServer() && "quorvik-server is not built");

const PHONE = { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const KEY_OF = { "\n": "Enter", "\b": "Backspace" };

async function tapOn(page, selector) {
  const target = await page.waitForSelector(selector, { visible: true });
  const box = await target.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// What a screen reader finds by its role and name.
const named = (role, name) => `::-p-aria([role="${role}"][name="${name}"])`;

// The pupil's button, found by its accessible name as a screen reader finds it.
async function tapPupil(page, name) {
  await tapOn(page, named("button", name));
}

async function tapKeys(page, text) {
  for (const ch of text) await tapOn(page, `#keypad button[data-key="${KEY_OF[ch] ?? ch}"]`);
}

const outboxLine = (page) => page.$eval("#outbox-said", (line) => line.textContent);

// The answers the store holds, as quorvik-report reads them: the typed answer of each row.
function storedAnswers(school) {
  const run = spawnSync(path.join(NATIVE_BIN, "quorvik-report"), ["--csv", "--records", school.records], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  const [header, ...rows] = run.stdout.trimEnd().split("\r\n");
  const columns = header.split(",");
  return rows.map((row) => {
    const fields = row.split(",");
    return { pupil: fields[columns.indexOf("pupil")], answer: fields[columns.indexOf("answer")] };
  });
}

test("signed in by a tap on the pupil's name, answers tapped on the keypad reach the store, once each, through a server lost and back", { skip }, async () => {
  const school = setUpSchool({ classes: { "3B": ["Ana", "Ben"] } });
  let server = await startServer(school);
  // A drill of two problems of test number 1: a wrong answer, then both right.
  const input = "1\n\nG2\n\n7\n\n532\n\n445\n\nQ";
  const native = nativeSession("addition", input, { QUORVIK_PATH: "0" });
  const typed = inputAtEachWait(native.frames, input);
  // The link the teacher hands out, as a tablet might have it typed: lower case.
  const { page, close } = await openFresh(held.browser, `${server.url}?class=${school.codes["3B"].toLowerCase()}&tutor=addition&path=0`,
                                         { viewport: PHONE });
  await tapPupil(page, "Ana");
  for (let i = 0; i < native.frames.length - 1; ++i) {
    assert.equal(await waitForFrames(page, i + 1), native.frames[i], `frame ${i + 1}`);
    if (typed[i] === "532\n") await server.stop();
    if (typed[i] === "445\n") {
      server = await startServer(school, server.port);
      await page.waitForFunction(() => document.getElementById("outbox-said").textContent === "", { timeout: 15000 });
    }
    await tapKeys(page, typed[i]);
    if (typed[i] === "532\n") {
      await waitForFrames(page, i + 2);
      assert.equal(await outboxLine(page), "1 answer waits for the school's server.");
    }
  }
  await waitForFrames(page, native.frames.length - 1);
  const answers = storedAnswers(school);
  assert.deepEqual(answers.map((row) => row.answer).sort(), ["445", "532", "7"]);
  assert.ok(answers.every((row) => row.pupil === "3B/Ana"), JSON.stringify(answers));
  assert.deepEqual(page.errors, []);
  await close();
  await server.stop();
  school.remove();
});

const classSaid = (page) => page.$eval("#class-said", (line) => line.textContent);

test("the class code is typed in any case, an unknown one is said; the pupil stays signed in on that device, ?pupil= names nobody there, and Sign out asks for the code again", { skip }, async () => {
  const school = setUpSchool({ classes: { "4A": ["Ana", "Ben"] } });
  const server = await startServer(school);
  const { page, close } = await openFresh(held.browser, server.url);
  const box = await page.waitForSelector(named("textbox", "Class code"));
  await box.type("NOSUCH22");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.getElementById("class-said").textContent);
  assert.equal(await classSaid(page), "No class has the code NOSUCH22.");
  assert.equal(await page.$("button.pupil"), null);
  await box.click({ clickCount: 3 });
  await box.type(` ${school.codes["4A"].toLowerCase()} `);
  await page.keyboard.press("Enter");
  await page.waitForSelector("button.pupil");
  assert.deepEqual(await page.$$eval("button.pupil", (buttons) => buttons.map((button) => button.textContent)), ["Ana", "Ben"]);
  assert.equal(await classSaid(page), "");
  (await page.$(named("button", "Ben"))).click();
  assert.match(await waitForFrames(page, 1), /Choose a tutor:/);

  // Opened again, another pupil named in the address: Ben still, nobody asked for.
  await page.goto(`${server.url}?pupil=Ana&tutor=subtraction`);
  assert.match(await waitForFrames(page, 1), /Enter test number/);
  assert.equal(await page.$eval("#signed-in", (name) => name.textContent), "Ben");
  assert.equal(await page.$("#school"), null);

  await (await page.waitForSelector(named("button", "Sign out"))).click();
  await page.waitForSelector("#class-code");
  const hello = await page.evaluate(async () => (await fetch("/api/hello")).json());
  assert.equal(hello.pupil, undefined, "the server's session is over too");
  assert.deepEqual(page.errors, []);
  await close();
  await server.stop();
  school.remove();
});

// Sent as the page sends it: the report's columns but the pupil, and an id.
function answerRow(fields) {
  return { tutor: "addition", test_number: 1, question_number: 1, top: 491, bottom: 41, attempt: 1, answer: "532",
           remainder: "", right: 1, lesson: 0, lessons_before: 0, lesson_pauses: 0, lesson_finished: 0, seconds: 3.5,
           answered_at: new Date().toISOString().slice(0, 19) + "Z", source: "drill", extra: 0, drill: "d1", ...fields };
}

test("answers the server cannot keep leave the outbox, counted beside the screen, and do not hold back the others", { skip }, async () => {
  const school = setUpSchool({ classes: { "5C": ["Ana"] } });
  const server = await startServer(school);
  const { page, close } = await openFresh(held.browser, `${server.url}?class=${school.codes["5C"]}&tutor=addition`);
  await (await page.waitForSelector("button.pupil")).click();
  await waitForFrames(page, 1);  // the tutor has opened the outbox
  // Two answers waiting from before, one of them answered an hour ahead of the server's clock.
  const ahead = new Date(Date.now() + 3600e3).toISOString().slice(0, 19) + "Z";
  await page.evaluate((rows) => new Promise((resolve, reject) => {
    const request = indexedDB.open("quorvik-plus-outbox");
    request.onsuccess = () => {
      const transaction = request.result.transaction("waiting", "readwrite");
      rows.forEach((row, i) => transaction.objectStore("waiting").add({ owner: `${row.owner}`, id: `waiting-${i}`, row, held: false }));
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    };
  }), [answerRow({ answered_at: ahead, owner: `${school.codes["5C"]}/Ana` }),
       answerRow({ answer: "531", right: 0, owner: `${school.codes["5C"]}/Ana` })]);
  await page.reload();
  await page.waitForFunction(() => document.getElementById("outbox-said")?.textContent);
  assert.equal(await outboxLine(page), "1 answer was refused by the school's server.");
  assert.deepEqual(storedAnswers(school).map((row) => row.answer), ["531"]);
  await close();
  await server.stop();
  school.remove();
});

test("the answers a pupil gave on another device count for the path: the skill level follows them", { skip }, async () => {
  const school = setUpSchool({ classes: { "6D": ["Ana", "Ben"] } });
  const server = await startServer(school);
  const code = school.codes["6D"];
  // On one tablet Ana has the addition facts right at the first try, six of them over two drills.
  const elsewhere = await openFresh(held.browser, `${server.url}?class=${code}`);
  await (await elsewhere.page.waitForSelector(named("button", "Ana"))).click();
  await elsewhere.page.waitForSelector("#sign-out");
  const facts = [[3, 4], [5, 2], [6, 3], [2, 2], [4, 5], [7, 1]].map(([top, bottom], i) =>
    answerRow({ id: `facts-${i}`, drill: `drill-${i < 3 ? 1 : 2}`, question_number: i % 3 + 1, top, bottom,
                answer: String(top + bottom), answered_at: new Date(Date.now() - (60 - i) * 60e3).toISOString().slice(0, 19) + "Z" }));
  const kept = await elsewhere.page.evaluate(async (rows) => (await fetch("/api/answers", {
    method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(rows) })).json(), facts);
  assert.equal(kept.kept.length, 6, JSON.stringify(kept));
  await elsewhere.close();

  for (const [pupil, level] of [["Ana", 2], ["Ben", 1]]) {
    const { page, close } = await openFresh(held.browser, `${server.url}?class=${code}&tutor=addition`);
    await (await page.waitForSelector(named("button", pupil))).click();
    await waitForFrames(page, 1);
    await page.keyboard.type("1\n");
    assert.match(await waitForFrames(page, 2), new RegExp(`Skill Level set to ${level}`), pupil);
    await close();
  }
  await server.stop();
  school.remove();
});
