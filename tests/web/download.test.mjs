// What a classroom's network carries: the programs' one module, fetched once
// for the start menu and every tutor after it, its WebAssembly a file of its
// own, compressed by the server.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { sharedBrowser, serveSite, openFresh, waitForFrames, typeInto, WEB_DIR } from "./browser.mjs";

const held = sharedBrowser();
// What the page fetches for itself: the service worker, which then keeps every
// file in the background for the next time, stays out of the count.
const serve = (options = {}) => serveSite(undefined, { without: ["sw.js"], ...options });
const skip = held.skip;
const GOAL_BYTES = 250 * 1024;  // the start menu and one tutor, as sent
const MENU_KEYS = [["A", "Addition"], ["S", "Subtraction"], ["M", "Multipication"], ["D", "Division"]];
const programFetches = (site) => site.asked.filter((name) => /\.(js|wasm)$/.test(name) && !/^\/(page|words|print|records|school|sw)\.js$/.test(name));

test("the start menu and every tutor after it come from one module, fetched once, within the goal", { skip }, async () => {
  const site = await serve();
  const { page, close } = await openFresh(held.browser, site.url);  // nothing kept from before
  let seen = 0;
  const next = async () => waitForFrames(page, ++seen);
  for (const [key, title] of MENU_KEYS) {
    assert.match(await next(), /Choose a tutor:/);
    await typeInto(page, key);
    assert.match(await next(), /^@frame 1 line\nEnter test number from 1 to 32000/);
    if (key === "A") assert.ok(site.bytesSent <= GOAL_BYTES, `${site.bytesSent} bytes for the menu and the tutor`);
    await typeInto(page, "1\n");
    await next();
    await typeInto(page, "\n");
    assert.ok((await next()).includes(`(G) - Start ${title} Program`));
    await typeInto(page, "Q");
    assert.match(await next(), /^@frame 4 end\n/);
  }
  assert.match(await next(), /Choose a tutor:/);
  assert.deepEqual(programFetches(site).sort(), ["/quorvik.js", "/quorvik.wasm"], "each file once, for all five programs");
  assert.deepEqual(page.errors, []);
  await close();
  await site.stop();
});

test("?tutor= starts that tutor from the same module", { skip }, async () => {
  const site = await serve();
  const { page, close } = await openFresh(held.browser, site.url + "?tutor=division");
  assert.match(await waitForFrames(page, 1), /Enter test number/);
  assert.deepEqual(programFetches(site).sort(), ["/quorvik.js", "/quorvik.wasm"]);
  assert.deepEqual(page.errors, []);
  await close();
  await site.stop();
});

test("a server that does not know the WebAssembly's type still serves the page", { skip }, async () => {
  const site = await serve({ types: { ".wasm": "application/octet-stream" } });
  const { page, close } = await openFresh(held.browser, site.url);
  assert.match(await waitForFrames(page, 1), /Choose a tutor:/);
  await typeInto(page, "M");
  assert.match(await waitForFrames(page, 2), /^@frame 1 line\nEnter test number/);
  assert.deepEqual(page.errors, []);
  await close();
  await site.stop();
});

test("the WebAssembly is a file of its own, not text inside a script", { skip }, () => {
  const wasm = fs.readFileSync(path.join(WEB_DIR, "quorvik.wasm"));
  assert.equal(wasm.subarray(0, 4).toString("latin1"), "\0asm");
  // "\0asm" in base64 begins "AGFzbQ"
  assert.ok(!fs.readFileSync(path.join(WEB_DIR, "quorvik.js"), "latin1").includes("AGFzbQ"));
});
