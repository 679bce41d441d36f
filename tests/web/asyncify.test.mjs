// The code Asyncify leaves alone (web/asyncify_remove.txt) must never be on
// the stack while a program waits for a key, a timer or the page: the frames
// of that path would stop or go wrong. web/asyncify_check.py works it out
// from the module's call graph.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { SOURCE_DIR, WEB_DIR } from "./browser.mjs";

const BUILD_DIR = path.dirname(WEB_DIR);
const built = fs.existsSync(path.join(BUILD_DIR, "build.ninja")) && fs.existsSync(path.join(WEB_DIR, "quorvik.wasm"));

test("no function Asyncify leaves alone can be on the stack during a wait, and the check finds the waits", {
  skip: built ? false : "the web edition's build (make web) is missing",
}, () => {
  const check = path.join(SOURCE_DIR, "web", "asyncify_check.py");
  const run = (list) => spawnSync("python3", [check, BUILD_DIR, ...(list ? [list] : [])], { encoding: "utf8" });

  const listed = run();
  assert.equal(listed.status, 0, listed.stdout + listed.stderr);

  // The same check with the drills' code listed too, which waits for every answer.
  const wrong = path.join(fs.mkdtempSync(path.join(BUILD_DIR, "asyncify-")), "list.txt");
  fs.writeFileSync(wrong, fs.readFileSync(path.join(SOURCE_DIR, "web", "asyncify_remove.txt"), "utf8") + "shell::*\n");
  const caught = run(wrong);
  fs.rmSync(path.dirname(wrong), { recursive: true, force: true });
  assert.equal(caught.status, 1, caught.stdout + caught.stderr);
  assert.match(caught.stdout, /yet listed: shell::run_drill/);
});
