// The web edition's records: a pupil named in the page's address has each
// answer kept in the browser, and "Export records" gives the file that
// quorvik-report import reads into the records of a school.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { spawnSync } from "node:child_process";
import { openPage, sharedBrowser, waitForFrames, typeInto, nativeSession, inputAtEachWait, NATIVE_BIN } from "./browser.mjs";

const held = sharedBrowser();
const skip = held.skip;

// Test number 1, a drill of one: 491 + 41 answered 500, then 532, and Q.
const SESSION = "1\n\nG1\nx500\n\n532\n\nQ";

// The session typed in at each wait, as the native tutor takes it.
async function drill(page) {
  const native = nativeSession("addition", SESSION);
  const typed = inputAtEachWait(native.frames, SESSION);
  for (let i = 0; i < native.frames.length; ++i) {
    await waitForFrames(page, i + 1);
    await typeInto(page, typed[i]);
  }
  await waitForFrames(page, native.frames.length + 1);  // the start menu after Q
}

test("a named pupil's answers are exported as quorvik-report reads them", { skip }, async () => {
  const context = await held.browser.createBrowserContext();  // a browser's storage of its own
  const page = await openPage(context, "?tutor=addition&pupil=Zoë%20O'Brien");
  await drill(page);
  const exported = await page.evaluate(() => window.quorvikRecords.csv());
  const lines = exported.split("\r\n").filter((line) => line);
  const native = spawnSync(path.join(NATIVE_BIN, "quorvik-report"), ["--csv", "--records", "/nonexistent/none.sqlite"]);
  assert.equal(native.status, 1, "the native report has no such records");
  assert.match(lines[0], /^pupil,tutor,test_number,question_number,top,bottom,attempt,answer,/);
  assert.equal(lines.length, 3, exported);
  assert.match(lines[1], /^Zoë O'Brien,addition,1,1,491,41,1,500,,0,/);
  assert.match(lines[2], /^Zoë O'Brien,addition,1,1,491,41,2,532,,1,/);

  // The file goes into a school's records.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "quorvik-web-records-"));
  const file = path.join(folder, "quorvik-records.csv");
  fs.writeFileSync(file, exported);
  const records = path.join(folder, "records.sqlite");
  const imported = spawnSync(path.join(NATIVE_BIN, "quorvik-report"), ["import", file, "--records", records]);
  assert.equal(imported.status, 0, imported.stderr.toString());
  const table = spawnSync(path.join(NATIVE_BIN, "quorvik-report"), ["--records", records]).stdout.toString();
  assert.match(table, /^Zoë O'Brien\n/);
  assert.match(table, /problems done +1\n/);
  assert.match(table, /right at the first try +0 %\n/);
  fs.rmSync(folder, { recursive: true, force: true });
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("without a pupil the page keeps nothing", { skip }, async () => {
  const context = await held.browser.createBrowserContext();
  const page = await openPage(context, "?tutor=addition");
  await drill(page);
  const exported = await page.evaluate(() => window.quorvikRecords.csv());
  assert.equal(exported.split("\r\n").filter((line) => line).length, 0, exported);
  await context.close();
});
