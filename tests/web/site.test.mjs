// The folder a teacher copies to a web server: the page and its programs,
// nothing of the build's own.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { WEB_DIR, haveWebEdition } from "./browser.mjs";

test("the published folder holds index.html, the programs' script, their WebAssembly and its copy for a page opened from a file, the worksheet's print files, the records' script, what makes it an app kept offline, and nothing else", {
  skip: haveWebEdition() ? false : "the web edition (make web) or the browser is missing",
}, () => {
  const expected = ["index.html", "print.js", "print.css", "records.js", "sw.js", "manifest.webmanifest", "quorvik-plus.svg",
                    "quorvik-plus-192.png", "quorvik-plus-512.png", "quorvik.js", "quorvik.wasm", "quorvik.wasm.js"].sort();
  assert.deepEqual(fs.readdirSync(WEB_DIR).sort(), expected);
});
