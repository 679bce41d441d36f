// ?coach=1 in the page: the coach's sentence below a wrong answer's verdict,
// frame for frame as the native tutor shows it with QUORVIK_COACH=1.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, sharedBrowser, nativeSession, framesFollowing } from "./browser.mjs";

const held = sharedBrowser();

test("?coach=1 says below the verdict what went wrong, as the native tutor does", { skip: held.skip }, async () => {
  // 292 - 153 answered 141: 2 taken from 3 in the ones column.
  const input = "1\n\nG2\n\n450\n\n141\n\n";
  const native = nativeSession("subtraction", input, { QUORVIK_COACH: "1" }).frames;
  assert.ok(native.some((frame) => frame.includes("In the ones column you took 2 from 3.")));
  const page = await openPage(held.browser, "?tutor=subtraction&coach=1");
  assert.deepEqual(await framesFollowing(page, native, input), native.slice(0, -1));
  assert.deepEqual(page.errors, []);
  await page.close();
});
