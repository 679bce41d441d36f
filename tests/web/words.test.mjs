// The page's words: the catalogue of ?lang=, else of the first of the
// browser's languages it has one of, frame for frame as the native program
// shows it with LANGUAGE; English before it, or none of them, keeps English.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, sharedBrowser, nativeSession, framesFollowing } from "./browser.mjs";

const held = sharedBrowser();

// The browser's languages as a reader's browser would give them.
const browserLanguages = (languages) =>
  `Object.defineProperty(navigator, "languages", { get: () => ${JSON.stringify(languages)} });` +
  `Object.defineProperty(navigator, "language", { get: () => ${JSON.stringify(languages[0])} });`;

const input = "1\n\nG2\n9999\n\n\n\n";

const CASES = [
  { query: "&lang=qps", languages: ["en-US", "en"], language: "qps" },
  { query: "", languages: ["de-DE", "qps", "en"], language: "qps" },
  { query: "&lang=de", languages: ["qps"], language: "qps" },
  { query: "", languages: ["en-GB", "qps"], language: "" },
  { query: "", languages: ["de-DE", "fr"], language: "" },
];

test("the page's catalogue is ?lang='s, else the first of the browser's languages it has", { skip: held.skip }, async () => {
  const native = {
    qps: nativeSession("addition", input, { LANGUAGE: "qps" }).frames,
    "": nativeSession("addition", input, { LANGUAGE: "" }).frames,
  };
  assert.match(native.qps[0], /eNTER TEST NUMBER FROM 1 TO 32000/);
  assert.match(native[""][0], /Enter test number from 1 to 32000/);
  for (const { query, languages, language } of CASES) {
    const page = await openPage(held.browser, `?tutor=addition${query}`, { before: browserLanguages(languages) });
    assert.deepEqual(await framesFollowing(page, native[language], input), native[language].slice(0, -1),
                     `${query} ${languages}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});
