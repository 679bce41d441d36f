// What a classroom's network carries: the start menu, and a tutor only when
// it is chosen, its WebAssembly a file of its own, compressed by the server.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { sharedBrowser, serveSite, openFresh, waitForFrames, typeInto, WEB_DIR } from "./browser.mjs";

const held = sharedBrowser();
// What the page fetches for itself: the service worker, which then keeps every
// file in the background for the next time, stays out of the count.
const serve = () => serveSite(undefined, { without: ["sw.js"] });
const skip = held.skip;
const GOAL_BYTES = 250 * 1024;  // the start menu and one tutor, as sent
const TUTORS = ["addition", "subtraction", "multiplication", "division"];

test("the start menu comes alone, each tutor when it is chosen, within the goal", { skip }, async () => {
  for (const [key, tutor] of [["A", "addition"], ["S", "subtraction"], ["M", "multiplication"], ["D", "division"]]) {
    const site = await serve();
    const { page, close } = await openFresh(held.browser, site.url);  // nothing kept from the tutor before
    assert.match(await waitForFrames(page, 1), /Choose a tutor:/);
    const tutorsAsked = () => site.asked.filter((name) => TUTORS.some((t) => name.startsWith(`/${t}.`)));
    assert.deepEqual(tutorsAsked(), [], "no tutor before one is chosen");
    await typeInto(page, key);
    assert.match(await waitForFrames(page, 2), /^@frame 1 line\nEnter test number from 1 to 32000/);
    assert.deepEqual(tutorsAsked().sort(), [`/${tutor}.js`, `/${tutor}.wasm`], `${tutor}: its script and its WebAssembly`);
    assert.ok(site.bytesSent <= GOAL_BYTES, `${tutor}: ${site.bytesSent} bytes for the menu and the tutor`);
    await close();
    await site.stop();
  }
});

test("?tutor= fetches that tutor and no other", { skip }, async () => {
  const site = await serve();
  const { page, close } = await openFresh(held.browser, site.url + "?tutor=division");
  assert.match(await waitForFrames(page, 1), /Enter test number/);
  assert.ok(site.asked.includes("/division.wasm"));
  assert.deepEqual(site.asked.filter((name) => /^\/(addition|subtraction|multiplication)\./.test(name)), []);
  assert.deepEqual(page.errors, []);
  await close();
  await site.stop();
});

test("the WebAssembly is a file of its own, not text inside a script", { skip }, () => {
  for (const program of [...TUTORS, "zorur"]) {
    const wasm = fs.readFileSync(path.join(WEB_DIR, `${program}.wasm`));
    assert.equal(wasm.subarray(0, 4).toString("latin1"), "\0asm", `${program}.wasm`);
    // "\0asm" in base64 begins "AGFzbQ"
    assert.ok(!fs.readFileSync(path.join(WEB_DIR, `${program}.js`), "latin1").includes("AGFzbQ"), `${program}.js`);
  }
});
