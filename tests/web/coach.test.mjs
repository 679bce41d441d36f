// ?coach=1 in the page: the coach's sentence below a wrong answer's verdict,
// frame for frame as the native tutor shows it with QUORVIK_COACH=1.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import path from "node:path";
import { openPage, sharedBrowser, waitForFrames, inputAtEachWait, typeInto, splitFrames, NATIVE_BIN } from "./browser.mjs";

const held = sharedBrowser();

test("?coach=1 says below the verdict what went wrong, as the native tutor does", { skip: held.skip }, async () => {
  // 292 - 153 answered 141: 2 taken from 3 in the ones column.
  const input = "1\n\nG2\n\n450\n\n141\n\n";
  const env = { ...process.env, QUORVIK_COACH: "1" };
  delete env.QUORVIK_DISPLAY;
  const run = spawnSync(path.join(NATIVE_BIN, "subtraction"), [], { env, input });
  const native = splitFrames(run.stdout.toString("latin1"));
  assert.ok(native.some((frame) => frame.includes("In the ones column you took 2 from 3.")));
  const page = await openPage(held.browser, "?tutor=subtraction&coach=1");
  const typed = inputAtEachWait(native, input);
  for (let i = 0; i < native.length - 1; ++i) {
    assert.equal(await waitForFrames(page, i + 1), native[i], `frame ${i + 1}`);
    await typeInto(page, typed[i]);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});
