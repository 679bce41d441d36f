// A classroom whose network comes and goes: a page opened once opens again,
// its tutors with it, when the server is gone; the page is installable as an
// app with the product's icons.
import { test } from "node:test";
import assert from "node:assert/strict";
import { sharedBrowser, serveSite, openFresh, waitForFrames, typeInto } from "./browser.mjs";

const held = sharedBrowser();
const skip = held.skip;

test("opened once, the page opens again with the server gone, and so does each tutor", { skip }, async () => {
  const site = await serveSite();
  const { page, close } = await openFresh(held.browser, site.url);
  assert.match(await waitForFrames(page, 1), /Choose a tutor:/);
  // Kept: the worker has installed (every file fetched) and looks after the page.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 20));
  });
  await site.stop();

  await page.reload();
  assert.match(await waitForFrames(page, 1), /Choose a tutor:/, "the start menu with the server gone");
  await typeInto(page, "D");  // never opened before: kept with the rest
  assert.match(await waitForFrames(page, 2), /^@frame 1 line\nEnter test number from 1 to 32000/);
  await page.goto(site.url + "?tutor=multiplication");
  assert.match(await waitForFrames(page, 1), /^@frame 1 line\nEnter test number/);
  await typeInto(page, "1\n\n");
  assert.match(await waitForFrames(page, 3), /\(G\) - Start Multipication Program/);
  assert.deepEqual(page.errors, []);
  await close();
});

test("installable: a manifest with the product's name and icons, no installability error", { skip }, async () => {
  const site = await serveSite();
  const { page, close } = await openFresh(held.browser, site.url);
  await waitForFrames(page, 1);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send("Page.getAppManifest");
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.name, "Quorvik Plus");
  for (const size of ["192x192", "512x512"]) {
    const icon = parsed.icons.find((candidate) => candidate.sizes === size);
    assert.ok(icon, `an icon of ${size}`);
    const response = await page.evaluate(async (src) => {
      const answer = await fetch(src);
      return { ok: answer.ok, type: answer.headers.get("content-type") };
    }, icon.src);
    assert.deepEqual(response, { ok: true, type: "image/png" }, icon.src);
  }
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  await close();
  await site.stop();
});
