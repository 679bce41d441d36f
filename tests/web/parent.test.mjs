// The page as a parent sets it up for a child: the pupil, the level and the
// coach chosen in the page and kept by the browser; "Show me" for the lesson;
// every control big enough for a finger on a phone, and named for a screen reader.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { openPage, sharedBrowser, waitForFrames, nativeSession, inputAtEachWait, typeInto } from "./browser.mjs";

const held = sharedBrowser();
const skip = held.skip;

const PHONE = { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const FINGER = 44;  // px each way, the least a control takes on a touch screen

// The bar's controls as a screen reader meets them: role and name.
async function barControls(page) {
  const bar = await page.accessibility.snapshot({ root: await page.$("#bar"), interestingOnly: false });
  const found = [];
  (function walk(node) {
    if (["button", "checkbox", "combobox", "textbox"].includes(node.role)) found.push(`${node.role} ${node.name}`);
    for (const child of node.children ?? []) walk(child);
  })(bar);
  return found;
}

// Every control shown on the page (the switches, the choices, the keypad's keys): its name and box.
function shownControls(page) {
  return page.$$eval("#bar button, #bar input, #bar select, #keypad button", (controls) => controls
    .filter((control) => control.getClientRects().length && getComputedStyle(control).visibility !== "hidden")
    .map((control) => {
      const box = control.getBoundingClientRect();
      return { name: control.id || control.textContent, width: box.width, height: box.height };
    }));
}

test("on a phone every control is a finger wide and high, the rest behind More, each named", { skip }, async () => {
  const context = await held.browser.createBrowserContext();
  const page = await openPage(context, "?tutor=addition", { viewport: PHONE });
  await waitForFrames(page, 1);
  assert.deepEqual(await barControls(page), [
    "button Show me", "checkbox Read aloud", "button More", "textbox Pupil", "combobox Level", "checkbox Coach",
  ]);
  const canvas = await page.$eval("#screen", (element) => element.getBoundingClientRect().toJSON());
  assert.ok(canvas.width >= 0.5 * 640, `the picture still ${canvas.width} wide`);
  await page.locator("::-p-aria(More)").click();
  assert.deepEqual(await barControls(page), [
    "button Show me", "checkbox Read aloud", "button Worksheet", "checkbox answer key", "button More", "button Keypad",
    "button Screen as text", "checkbox Underline highlights", "button Export records", "textbox Pupil",
    "combobox Level", "checkbox Coach",
  ]);
  for (const { name, width, height } of await shownControls(page))
    assert.ok(width >= FINGER && height >= FINGER, `${name}: ${width} x ${height}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// Typed into the page's field, chosen in its list, ticked: then the page is
// opened again, as a parent does the next day, and the tutor is the one chosen.
test("the pupil, the level and the coach chosen are kept by the browser for the next time", { skip }, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "quorvik-page-choices-"));
  const input = "1\n\nG1\n\n7\n\n";
  const native = nativeSession("addition", input, {
    QUORVIK_PUPIL: "Mia", QUORVIK_LEVEL: "1", QUORVIK_COACH: "0", QUORVIK_RECORDS: path.join(folder, "native.sqlite"),
  });
  assert.ok(native.frames.some((frame) => frame.includes("Skill Level set to 1")), "the level named");
  const context = await held.browser.createBrowserContext();
  let page = await openPage(context, "");
  await waitForFrames(page, 1);  // the start menu
  assert.equal(await page.$eval('#level option[value="path"]', (option) => option.disabled), true,
               "no path without a pupil");
  await page.click("#pupil");
  await page.keyboard.type("  Mia ");
  await page.keyboard.press("Enter");
  assert.equal(await page.$eval("#level", (level) => level.value), "path", "a pupil named follows the path");
  assert.equal(await page.$eval("#coach", (coach) => coach.checked), true, "and hears the coach");
  await page.select("#level", "1");
  await page.click("#coach");
  await page.close();

  page = await openPage(context, "?tutor=addition");
  assert.deepEqual(await page.evaluate(() => [document.getElementById("pupil").value, document.getElementById("level").value,
                                              document.getElementById("coach").checked]), ["Mia", "1", false]);
  const typed = inputAtEachWait(native.frames, input);
  for (let i = 0; i < native.frames.length - 1; ++i) {
    assert.equal(await waitForFrames(page, i + 1), native.frames[i], `frame ${i + 1}`);
    await typeInto(page, typed[i]);
  }
  const pupils = await page.evaluate(() => new Promise((resolve) => {
    indexedDB.open("quorvik-plus-records").onsuccess = (event) => {
      const all = event.target.result.transaction("answers").objectStore("answers").getAll();
      all.onsuccess = () => resolve(all.result.map((row) => row.pupil));
    };
  }));
  assert.deepEqual(pupils, ["Mia"], "the answer kept for the pupil named");
  // A choice made while a tutor runs is the next tutor's, and the page says so.
  await page.select("#level", "2");
  assert.match(await page.$eval("#choices-said", (said) => said.textContent), /next tutor/);
  await page.select("#level", "1");
  // What the page is opened with comes first, and is not kept.
  await page.close();
  page = await openPage(context, "?level=2&coach=1");
  assert.deepEqual(await page.evaluate(() => [document.getElementById("level").value, document.getElementById("coach").checked]),
                   ["2", true]);
  await page.close();
  page = await openPage(context, "");
  assert.equal(await page.$eval("#level", (level) => level.value), "1");
  assert.deepEqual(page.errors, []);
  await context.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

const showMeEnabled = (page) => page.$eval("#show-me", (button) => !button.disabled);

// "Show me" at a problem's answer is 9999 and RETURN, whatever was begun
// taken back; it waits greyed wherever 9999 would not ask for the lesson.
test("Show me asks for the lesson of the problem waiting for its answer, and only there", { skip }, async () => {
  const cases = [
    // Begun with a 5, then the lesson to its end, answered right.
    { tutor: "addition", begun: "5", right: "532\n" },
    // The quotient's prompt offers it, the remainder's does not.
    { tutor: "division", begun: "", right: "1\n20\n" },
  ];
  for (const { tutor, begun, right } of cases) {
    // More RETURNs than the lesson takes: the problem posed again passes over the rest.
    const asking = `${begun ? begun + "\b" : ""}9999\n`;
    const input = `1\n\nG1\n\n${asking}${"\n".repeat(200)}${right}\nQ`;
    const native = nativeSession(tutor, input);
    const typed = inputAtEachWait(native.frames, input);
    // Where 9999 asks for the lesson: the first answer, and the problem posed again after the
    // lesson's last step, from the first RETURN it passes over to its right answer.
    const lessonAt = typed.indexOf(asking);
    const posedAgainAt = native.frames.findIndex((frame, k) => k > lessonAt && frame.includes("end of tutor")) + 1;
    const answeredAt = native.frames.findIndex((frame) => frame.includes("CORRECT")) - (right.split("\n").length - 1);
    assert.ok(lessonAt > 0 && posedAgainAt > lessonAt + 1 && posedAgainAt < answeredAt, `${tutor}: the lesson, then the problem again`);
    const context = await held.browser.createBrowserContext();
    const page = await openPage(context, `?tutor=${tutor}`);
    for (let i = 0; i < native.frames.length; ++i) {
      const frame = await waitForFrames(page, i + 1);
      assert.equal(frame, native.frames[i], `${tutor}: frame ${i + 1}`);
      assert.equal(await showMeEnabled(page), i === lessonAt || (i >= posedAgainAt && i <= answeredAt),
                   `${tutor}: Show me at frame ${i + 1}, which takes ${JSON.stringify(typed[i])}`);
      if (i === lessonAt) {
        await typeInto(page, begun);
        await page.locator("::-p-aria(Show me)").click();
      } else {
        await typeInto(page, typed[i]);
      }
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});
