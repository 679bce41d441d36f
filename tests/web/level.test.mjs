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

test("?test=0100 is test number 64, as the tutors read it, frame for frame as QUORVIK_TEST_NUMBER", { skip: held.skip }, async () => {
  const input = "\nG1\n\n5\n\n";
  const native = nativeSession("addition", input, { QUORVIK_TEST_NUMBER: "0100" }).frames;
  assert.match(native[0], /Skill Level set to 3/);
  const page = await openPage(held.browser, "?tutor=addition&test=0100", {
    before: () => {
      window.consoleErrors = [];
      const error = console.error;
      console.error = (...words) => {
        window.consoleErrors.push(words.join(" "));
        error.apply(console, words);
      };
    },
  });
  assert.deepEqual(await framesFollowing(page, native, input), native.slice(0, -1));
  assert.deepEqual(await page.evaluate(() => window.consoleErrors), ["0100 is test number 64, as the tutors read it"]);
  assert.deepEqual(page.errors, []);
  await page.close();
});
