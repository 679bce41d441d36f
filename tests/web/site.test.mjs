// The folder a teacher copies to a web server: the page and its programs,
// nothing of the build's own; and a page that runs where the server allows
// no script but the site's own files.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { WEB_DIR, haveWebEdition, sharedBrowser, serveSite, openFresh, waitForFrames, typeInto } from "./browser.mjs";

const held = sharedBrowser();
const skip = held.skip;

test("the published folder holds index.html, the page's script, the programs' script, their WebAssembly and its copy for a page opened from a file, the worksheet's print files, the records' script, the school's sign-in, the teacher's page, what makes it an app kept offline, and nothing else", {
  skip: haveWebEdition() ? false : "the web edition (make web) or the browser is missing",
}, () => {
  const expected = ["index.html", "page.js", "words.js", "print.js", "print.css", "records.js", "school.js", "sw.js", "teacher.html", "teacher.js", "manifest.webmanifest",
                    "quorvik-plus.svg", "quorvik-plus-192.png", "quorvik-plus-512.png", "quorvik.js", "quorvik.wasm",
                    "quorvik.wasm.js"].sort();
  assert.deepEqual(fs.readdirSync(WEB_DIR).sort(), expected);
});

// What the browser refused under the page's security header, as it reports it.
function keepRefusals() {
  window.refused = [];
  document.addEventListener("securitypolicyviolation", (event) => window.refused.push(event.violatedDirective));
}

test("with scripts allowed only from the site's own files and WebAssembly compiled, no eval, the start menu and a tutor run and nothing is refused", { skip }, async () => {
  const policy = "script-src 'self' 'wasm-unsafe-eval'";
  const site = await serveSite(undefined, { headers: { "Content-Security-Policy": policy } });
  const { page, close } = await openFresh(held.browser, site.url, { before: keepRefusals });
  assert.match(await waitForFrames(page, 1), /Choose a tutor:/);
  await typeInto(page, "D");
  assert.match(await waitForFrames(page, 2), /Enter test number/);
  await typeInto(page, "1\n\n");
  assert.match(await waitForFrames(page, 4), /\(G\) - Start Division Program/);
  assert.deepEqual(await page.evaluate(() => window.refused), []);
  assert.deepEqual(page.errors, []);
  // The header holds: a script written into the page is refused.
  await page.evaluate(() => {
    const script = document.createElement("script");
    script.textContent = "window.ranInline = true;";
    document.body.append(script);
  });
  await page.waitForFunction(() => window.refused.length > 0);
  assert.equal(await page.evaluate(() => window.ranInline), undefined);
  await close();
  await site.stop();
});
