// The folder a teacher copies to a web server: the page and its programs,
// nothing of the build's own.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { WEB_DIR, haveWebEdition } from "./browser.mjs";

test("the published folder holds index.html, one .js per program and the records' script, and nothing else", {
  skip: haveWebEdition() ? false : "the web edition (make web) or the browser is missing",
}, () => {
  const programs = ["addition", "subtraction", "multiplication", "division", "zorur"];
  const expected = ["index.html", "records.js", ...programs.map((program) => `${program}.js`)].sort();
  assert.deepEqual(fs.readdirSync(WEB_DIR).sort(), expected);
});
