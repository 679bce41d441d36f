// The page on a tablet or a phone: the on-screen keypad is the only keyboard.
// A whole lesson tapped on it shows the native frames; its keys are buttons
// named by what they type, big enough for a finger, and the picture fits beside them.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, sharedBrowser, waitForFrames, nativeSession, inputAtEachWait } from "./browser.mjs";

const held = sharedBrowser();
const skip = held.skip;

const PHONE = { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// A touch device; keys pressed on a keyboard are counted, there should be none.
async function openTouchPage(viewport, query) {
  const page = await openPage(held.browser, query, {
    viewport,
    before: () => {
      window.keyboardEvents = 0;
      for (const type of ["keydown", "keypress", "keyup"])
        addEventListener(type, () => ++window.keyboardEvents, { capture: true });
    },
  });
  return page;
}

// The keypad's keys: what each types (its accessible name) and its box.
async function keypadKeys(page) {
  const group = await page.accessibility.snapshot({ root: await page.$("#keypad"), interestingOnly: false });
  assert.equal(group.name, "Keypad");
  const names = group.children.filter((node) => node.role === "button").map((node) => node.name);
  const boxes = await page.$$eval("#keypad button", (buttons) => buttons.map((button) => {
    const box = button.getBoundingClientRect();
    return { name: button.textContent, width: box.width, height: box.height };
  }));
  return { names, boxes };
}

async function tap(page, name) {
  const button = await page.$(`#keypad button[data-key="${name}"]`);
  assert.ok(button, `a key for ${JSON.stringify(name)} on the keypad`);
  const box = await button.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

const KEY_OF = { "\n": "Enter", "\b": "Backspace" };

test("a whole lesson tapped on the keypad: the native frames, no key of a keyboard", { skip }, async () => {
  // Test number 1, a count of one: 491 + 41 answered wrong with a slip put right,
  // worked with 9999 to its end, answered right; Q, then Q at the start menu.
  const input = `1\n\nG1\n5300\b\n\n9999\n${"\n".repeat(40)}532\n\nQ`;
  const native = nativeSession("addition", input);
  assert.ok(native.frames.some((frame) => frame.includes("end of tutor")), "the session works a lesson to its end");
  const page = await openTouchPage(PHONE, "?tutor=addition");
  const typed = inputAtEachWait(native.frames, input);
  for (let i = 0; i < native.frames.length; ++i) {
    assert.equal(await waitForFrames(page, i + 1), native.frames[i], `frame ${i + 1}`);
    for (const ch of typed[i]) await tap(page, KEY_OF[ch] ?? ch);
  }
  // The start menu's letters replace the tutor's.
  assert.match(await waitForFrames(page, native.frames.length + 1), /Choose a tutor:/);
  assert.deepEqual((await keypadKeys(page)).names.slice(12), ["A", "S", "M", "D", "Q"]);
  assert.equal(await page.evaluate(() => window.keyboardEvents), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the keys are buttons named by what they type, a finger wide, the letters those the screen offers", { skip }, async () => {
  const page = await openTouchPage(PHONE, "?tutor=addition");
  const DIGITS_AND_EDITING = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Backspace", "RETURN"];
  await waitForFrames(page, 1);  // the test number: a line, no letters
  assert.deepEqual((await keypadKeys(page)).names, DIGITS_AND_EDITING);
  await tap(page, "1");
  await tap(page, "Enter");
  await waitForFrames(page, 2);
  await tap(page, "Enter");
  await waitForFrames(page, 3);  // the tutor's menu
  const { names, boxes } = await keypadKeys(page);
  assert.deepEqual(names, [...DIGITS_AND_EDITING, "G", "P", "H", "Q"]);
  for (const box of boxes) assert.ok(box.width >= 48 && box.height >= 48, `${box.name}: ${box.width} x ${box.height}`);
  assert.equal(await page.$eval("body", (body) => getComputedStyle(body).touchAction), "manipulation",
               "a double tap does not zoom");
  await page.close();
});

test("at \"Who is learning today?\" the keypad opens the device's keyboard for the name, and only there", { skip }, async () => {
  const page = await openTouchPage(PHONE, "?tutor=addition&records=1");
  assert.match(await waitForFrames(page, 1), /Who is learning today\?/);
  assert.ok((await keypadKeys(page)).names.includes("Letters"));
  await tap(page, "letters");
  await page.keyboard.type("Anx");
  await page.keyboard.press("Backspace");
  await page.keyboard.type("a");
  await page.keyboard.press("Enter");
  assert.match(await waitForFrames(page, 2), /Enter test number from 1 to 32000/);
  assert.ok(!(await keypadKeys(page)).names.includes("Letters"), "a number has no letters");
  assert.notEqual(await page.evaluate(() => document.activeElement.id), "letters-field", "the device's keyboard closed");
  // Test number 1, one problem, 491 + 41 answered: kept for the pupil as typed, Anx put right.
  let frames = 2;
  for (const keys of [["1", "Enter"], ["Enter"], ["G"], ["1", "Enter"], ["Enter"], ["5", "3", "2", "Enter"]]) {
    for (const key of keys) await tap(page, key);
    await waitForFrames(page, ++frames);
  }
  const keptFor = () => page.evaluate(() => new Promise((resolve) => {
    indexedDB.open("quorvik-plus-records").onsuccess = (event) => {
      const database = event.target.result;
      if (!database.objectStoreNames.contains("answers")) return resolve([]);
      const all = database.transaction("answers").objectStore("answers").getAll();
      all.onsuccess = () => resolve(all.result.map((row) => row.pupil));
    };
  }));
  let pupils = await keptFor();
  for (let tries = 0; !pupils.length && tries < 50; ++tries) pupils = await keptFor();
  assert.deepEqual(pupils, ["Ana"]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Phones and tablets, upright and turned: the whole picture on the page,
// clear of the keypad and of the switches, as large as the room allows.
const SCREENS = [
  { name: "phone upright", width: 360, height: 640, atLeast: 0.5 },
  { name: "phone turned", width: 640, height: 360, atLeast: 0.5 },
  { name: "tablet upright", width: 768, height: 1024, atLeast: 1.15 },
  { name: "tablet turned", width: 1024, height: 768, atLeast: 1.15 },
];

test("the picture fits beside the keypad on phones and tablets, upright and turned", { skip }, async () => {
  for (const { name, width, height, atLeast } of SCREENS) {
    const page = await openTouchPage({ width, height, isMobile: true, hasTouch: true }, "?tutor=addition");
    await waitForFrames(page, 1);
    const box = (selector) => page.$eval(selector, (element) => element.getBoundingClientRect().toJSON());
    const [canvas, keypad, bar] = [await box("#screen"), await box("#keypad"), await box("#bar")];
    const inside = (box) => box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height;
    const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    assert.ok(inside(canvas) && inside(keypad), `${name}: on the page`);
    assert.ok(apart(canvas, keypad) && apart(canvas, bar), `${name}: clear of the keypad and the switches`);
    assert.ok(canvas.width >= atLeast * 640, `${name}: ${canvas.width} wide`);
    assert.ok(Math.abs(canvas.width / canvas.height - 640 / 400) < 0.01,
              `${name}: the picture's proportions, ${canvas.width} x ${canvas.height}`);
    await page.close();
  }
});
