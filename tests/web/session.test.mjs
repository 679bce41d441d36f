// Whole sessions of each tutor typed into the page: at every wait the page
// shows the frame the native program writes headless for the same input, Q
// brings back the start menu, and P and H print the native worksheets.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  openPage, sharedBrowser, waitForFrames, nativeSession, inputAtEachWait, typeInto, frameReason,
} from "./browser.mjs";

const RETURNS = "\n".repeat(120);  // every pause of a lesson; the rest waits at the answer prompt

// A test number, G, a count of two, the first problem wrong then right, the
// second worked with 9999 to its end and answered, then both worksheets and Q.
const SESSIONS = [
  // A slip put right with Backspace, too.
  { tutor: "addition", input: `1\n\nG2\nx10\b00\n\n532\n\n9999\n${RETURNS}445\n\nPHQ` },
  { tutor: "subtraction", input: `2\n\nG2\nx1\n\n561\n\n9999\n${RETURNS}550\n\nPHQ` },
  { tutor: "multiplication", input: `1\n\nG2\nx7\n\n20131\n\n9999\n${RETURNS}44676\n\nPHQ` },
  { tutor: "division", input: `1\n\nG2\nx1\n0\n\n1\n20\n\n9999\n${RETURNS}7\n36\n\nPHQ` },
];

const held = sharedBrowser();
const skip = held.skip;

for (const { tutor, input } of SESSIONS) {
  test(`${tutor}: the page's frames are the native frames over a whole session`, { skip }, async () => {
    const native = nativeSession(tutor, input);
    assert.ok(native.frames.some((frame) => frame.includes("end of tutor")), "the session works a lesson to its end");
    const page = await openPage(held.browser, `?tutor=${tutor}`);
    const typed = inputAtEachWait(native.frames, input);
    for (let i = 0; i < native.frames.length; ++i) {
      const shown = await waitForFrames(page, i + 1);
      assert.equal(shown, native.frames[i], `frame ${i + 1}`);
      if (frameReason(shown) !== "end")  // after the end the start menu soon has the page
        assert.equal(await page.evaluate(() => window.quorvik.frame()), shown, "frame() is the frame waited at");
      await typeInto(page, typed[i]);
    }
    // Q ended the tutor: the start menu follows it.
    const menu = await waitForFrames(page, native.frames.length + 1);
    assert.match(menu, /^@frame 1 key\n/);
    assert.match(menu, /Choose a tutor:/);

    const printed = await page.evaluate(() => window.quorvik.printed());
    const dialogs = await page.evaluate(() => window.printDialogs);
    assert.equal(printed.length, 2, "one job for P, one for H");
    // Natively the printer got both worksheets and the form feed that ejects the second page.
    assert.equal(printed[0] + printed[1] + "\f\r\n", native.printed, "P and H print the native worksheets");
    assert.equal(printed[1], native.prtcr, "H prints PRTCR.DAT as written natively");
    assert.equal(dialogs.length, 2, "one print dialog for each worksheet");
    // Each dialog prints the worksheet laid out as a sheet (print.test.mjs looks at it whole).
    for (const dialog of dialogs) assert.match(dialog, /^[A-Z][a-z]+ worksheetTest number \d+Name/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

// The start page is the start menu: each of its keys starts that tutor, and
// the tutor's Q comes back to the menu.
const MENU_KEYS = [
  { key: "A", start: "(G) - Start Addition Program" },
  { key: "S", start: "(G) - Start Subtraction Program" },
  { key: "M", start: "(G) - Start Multipication Program" },
  { key: "D", start: "(G) - Start Division Program" },
];

test("the start menu leads to each tutor and back", { skip }, async () => {
  const page = await openPage(held.browser);
  let seen = 0;
  const next = async () => waitForFrames(page, ++seen);
  for (const { key, start } of MENU_KEYS) {
    assert.match(await next(), /^@frame \d+ key\n[^]*Choose a tutor:/);
    await typeInto(page, key);
    assert.match(await next(), /^@frame 1 line\nEnter test number from 1 to 32000/);
    await typeInto(page, "1\n");
    await next();
    await typeInto(page, "\n");
    const menu = await next();
    assert.ok(menu.includes(start), `${key} starts the tutor whose menu says ${start}`);
    await typeInto(page, "Q");
    assert.match(await next(), /^@frame 4 end\n/);
  }
  assert.match(await next(), /^@frame 5 key\n[^]*Choose a tutor:/);
  assert.deepEqual(page.errors, []);
  await page.close();
});
