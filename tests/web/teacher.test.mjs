// The teacher's page on the school's server, used as a teacher with a
// keyboard and a screen reader uses it: signed in, each class with its code,
// link and QR code, pupils added and forgotten (after a question), the report
// and the downloads.
import { test } from "node:test";
import assert from "node:assert/strict";
import { sharedBrowser, openFresh } from "./browser.mjs";
import { haveServer, setUpSchool, startServer } from "./school.mjs";

const held = sharedBrowser();
const skip = held.skip || (!haveServer() && "quorvik-server is not built");

// What a screen reader finds by its role and name.
const named = (role, name) => `::-p-aria([role="${role}"][name="${name}"])`;

async function focusedName(page) {
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const find = (node) => (node.focused ? node : (node.children ?? []).map(find).find(Boolean));
  return find(tree)?.name;
}

// Tab until the control of that name has the focus, as a keyboard user does.
async function tabTo(page, name) {
  for (let presses = 0; presses < 60; ++presses) {
    if ((await focusedName(page)) === name) return;
    await page.keyboard.press("Tab");
  }
  assert.fail(`no control named ${name} reached by Tab`);
}

const status = (page, selector) => page.$eval(selector, (line) => line.textContent);

test("signed in by keyboard: the class's code, link and QR code, pupils added and, after a question, forgotten; the downloads", { skip }, async () => {
  const school = setUpSchool({ classes: { "3B": ["Ana", "Ben"] } });
  const server = await startServer(school);
  const { page, close } = await openFresh(held.browser, `${server.url}teacher`);
  await page.waitForSelector(named("textbox", "Name"));
  await tabTo(page, "Name");
  await page.keyboard.type(school.teacher);
  await tabTo(page, "Password");
  await page.keyboard.type("not the password");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.getElementById("said").textContent);
  assert.equal(await status(page, "#said"), "That name and password do not sign in.");

  await tabTo(page, "Password");
  await page.keyboard.type(school.password);
  await page.keyboard.press("Enter");
  const code = school.codes["3B"];
  await page.waitForSelector(named("heading", "Class 3B"));
  assert.equal(await page.$eval(".code", (shown) => shown.textContent), code);
  const link = `${server.url}?class=${code}`;
  assert.ok(await page.$(named("link", link)), "the pupils' link");
  const qr = await page.waitForSelector(named("image", `QR code of the link ${link}`));
  await page.waitForFunction((image) => image.complete && image.naturalWidth > 0, {}, qr);

  // Forget asks first; Keep keeps.
  await tabTo(page, "Forget Ana");
  await page.keyboard.press("Enter");
  await page.waitForSelector("dialog[open]");
  assert.match(await status(page, "#forget-question"), /^Forget Ana\? /);
  await tabTo(page, "Keep");
  await page.keyboard.press("Enter");
  await page.waitForSelector("dialog:not([open])");
  assert.ok(await page.$(named("button", "Forget Ana")), "Ana is kept");

  await tabTo(page, "Add pupils, one name a line");
  await page.keyboard.type("Cara\nDan");
  await tabTo(page, "Add");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.querySelector("section .said")?.textContent);
  assert.equal(await status(page, "section .said"), "2 pupils added to 3B.");

  await tabTo(page, "Forget Ana");
  await page.keyboard.press("Enter");
  await page.waitForSelector("dialog[open]");
  await tabTo(page, "Forget");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => /forgotten/.test(document.querySelector("section .said")?.textContent));
  assert.equal(await status(page, "section .said"), "Ana is forgotten, with 0 answers.");
  assert.deepEqual(await page.$$eval(".pupils li span", (names) => names.map((name) => name.textContent)),
                   ["Ben", "Cara", "Dan"]);

  // The downloads, with the teacher's session.
  for (const [name, type] of [["Class report (PDF)", "application/pdf"], ["Answers (CSV)", "text/csv"]]) {
    const href = await page.$eval(named("link", name), (download) => download.href);
    const got = await page.evaluate(async (url) => {
      const answer = await fetch(url);
      return { status: answer.status, type: answer.headers.get("content-type") };
    }, href);
    assert.equal(got.status, 200, name);
    assert.match(got.type, new RegExp(`^${type}`), name);
  }
  assert.ok((await page.$$("#skills tr")).length > 0, "the skills listed");
  assert.deepEqual(page.errors, []);
  await close();
  await server.stop();
  school.remove();
});

test("a worksheet against a pupil's named error is a link of its own under the named errors", { skip }, async () => {
  const school = setUpSchool({ classes: { "3B": ["Ana"] } });
  const server = await startServer(school);
  const { page, close } = await openFresh(held.browser, `${server.url}teacher`);
  // Ana, on a tablet of the class: two sums without their carry (491 + 41 as 432, 292 + 153 as 345).
  const kept = await page.evaluate(async (code) => {
    const post = (url, body) => fetch(url, { method: "POST", headers: { "Content-Type": "application/json" },
                                             body: JSON.stringify(body) });
    await post("/api/pupil/sign-in", { class: code, pupil: "Ana" });
    const answer = (id, question, top, bottom, typed) => ({
      id, tutor: "addition", test_number: 7, question_number: question, top, bottom, attempt: 1, answer: typed,
      remainder: null, right: 0, lesson: 0, lessons_before: 0, lesson_pauses: 0, lesson_finished: 0, seconds: 4,
      answered_at: "2026-03-02T09:15:07Z", source: "drill", extra: 0, drill: "d1" });
    const sent = await post("/api/answers", [answer("n-1", 1, 491, 41, "432"), answer("n-2", 2, 292, 153, "345")]);
    await post("/api/sign-out", {});
    return sent.status;
  }, school.codes["3B"]);
  assert.equal(kept, 200);
  await page.waitForSelector(named("textbox", "Name"));
  await page.type("#teacher-name", school.teacher);
  await page.type("#teacher-password", school.password);
  await page.keyboard.press("Enter");
  const link = await page.waitForSelector(named("link", "Worksheet for Ana against add-no-carry"));
  const got = await page.evaluate(async (download) => {
    const answer = await fetch(download.href);
    return { status: answer.status, type: answer.headers.get("content-type") };
  }, link);
  assert.deepEqual(got, { status: 200, type: "application/pdf" });
  assert.deepEqual(page.errors, []);
  await close();
  await server.stop();
  school.remove();
});
