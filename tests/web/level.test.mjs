// ?level= in the page: the tutors announce that level and pose its problems,
// frame for frame as the native program does with QUORVIK_LEVEL.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import path from "node:path";
import { openPage, sharedBrowser, waitForFrames, inputAtEachWait, typeInto, splitFrames, NATIVE_BIN } from "./browser.mjs";

const held = sharedBrowser();

test("?level=1 poses the facts the native tutor poses at level 1", { skip: held.skip }, async () => {
  const input = "7\n\nG1\n\n5\n\n";
  const env = { ...process.env, QUORVIK_LEVEL: "1" };
  delete env.QUORVIK_DISPLAY;
  const run = spawnSync(path.join(NATIVE_BIN, "addition"), [], { env, input });
  const native = splitFrames(run.stdout.toString("latin1"));
  assert.match(native[1], /Skill Level set to 1/);
  const page = await openPage(held.browser, "?tutor=addition&level=1");
  const typed = inputAtEachWait(native, input);
  for (let i = 0; i < native.length - 1; ++i) {
    assert.equal(await waitForFrames(page, i + 1), native[i], `frame ${i + 1}`);
    await typeInto(page, typed[i]);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});
