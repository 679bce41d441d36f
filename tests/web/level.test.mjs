// ?level= in the page: the tutors announce that level and pose its problems,
// frame for frame as the native program does with QUORVIK_LEVEL.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, sharedBrowser, nativeSession, framesFollowing } from "./browser.mjs";

const held = sharedBrowser();

test("?level=1 poses the facts the native tutor poses at level 1", { skip: held.skip }, async () => {
  const input = "7\n\nG1\n\n5\n\n";
  const native = nativeSession("addition", input, { QUORVIK_LEVEL: "1" }).frames;
  assert.match(native[1], /Skill Level set to 1/);
  const page = await openPage(held.browser, "?tutor=addition&level=1");
  assert.deepEqual(await framesFollowing(page, native, input), native.slice(0, -1));
  assert.deepEqual(page.errors, []);
  await page.close();
});
