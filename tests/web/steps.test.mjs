// Step mode in the page: ?steps=1 gives, digit by digit, the frames the native
// tutor writes with QUORVIK_STEPS=1, each key wait for a cell saying where.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, sharedBrowser, waitForFrames, nativeSession, inputAtEachWait, typeInto } from "./browser.mjs";

const held = sharedBrowser();
const skip = held.skip;

// Test number 1's 491 + 41 worked on the board: the 2 under the ones, a wrong
// 4 and then the 3 under the tens, the hint and the carry 1 above the
// hundreds, the 5 under them.
const INPUT = "1\n\nG1\nx243?15\nQ";

test("?steps=1: the page's frames are the native frames of step mode", { skip }, async () => {
  const native = nativeSession("addition", INPUT, { QUORVIK_STEPS: "1" });
  const cells = native.frames.filter((frame) => /^@frame \d+ key \d+ \d+\n/.test(frame));
  assert.ok(cells.length >= 4, "each cell's key wait says where");
  assert.match(cells[0], /^@frame \d+ key 8 45\n/, "the ones digit of the answer, under the ones column");
  const page = await openPage(held.browser, "?tutor=addition&steps=1");
  const typed = inputAtEachWait(native.frames, INPUT);
  for (let i = 0; i < native.frames.length; ++i) {
    assert.equal(await waitForFrames(page, i + 1), native.frames[i], `frame ${i + 1}`);
    await typeInto(page, typed[i]);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});
