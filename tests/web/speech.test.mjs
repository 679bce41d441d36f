// Read aloud in the page: with the switch on, the browser's voice is given each
// lesson step, the problem and the verdict, and the frames stay the native ones;
// with it off, nothing is said.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, sharedBrowser, waitForFrames, nativeSession, inputAtEachWait, typeInto } from "./browser.mjs";

// Test number 1: 491 + 41 answered wrong (530), then worked with 9999 to its end.
const INPUT = `1\n\nG1\nx530\n\n9999\n${"\n".repeat(40)}`;
const STEP = "Now, just as before, take this number and line up the one's digit 3 from your scratch pad " +
  "underneath the 4 of the ten's column, like this.";

const held = sharedBrowser();
const skip = held.skip;

// The session typed into the page, each frame checked against the native one; what was said.
async function session(query) {
  const native = nativeSession("addition", INPUT);
  const page = await openPage(held.browser, query);
  const typed = inputAtEachWait(native.frames, INPUT);
  for (let i = 0; i < native.frames.length - 1; ++i) {
    assert.equal(await waitForFrames(page, i + 1), native.frames[i], `frame ${i + 1}`);
    await typeInto(page, typed[i]);
  }
  const spoken = await page.evaluate(() => window.quorvik.spoken());
  assert.deepEqual(page.errors, []);
  await page.close();
  return spoken;
}

test("the switch on: the problem, the verdict and the lesson's steps are said", { skip }, async () => {
  const spoken = await session("?tutor=addition&speak=1");
  for (const text of ["Enter test number from 1 to 32000.", "491 plus 41", "Wrong, try again. Press RETURN.",
                      "1 plus 1 equals 2", STEP, "This is the answer."])
    assert.ok(spoken.includes(text), `said: ${text}`);
  assert.ok(spoken.indexOf("Wrong, try again. Press RETURN.") < spoken.indexOf(STEP), "in the order they are shown");
});

test("the switch off: nothing is said", { skip }, async () => {
  assert.deepEqual(await session("?tutor=addition"), []);
});
