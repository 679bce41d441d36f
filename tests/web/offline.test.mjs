// A classroom whose network comes and goes: a page opened once opens again,
// its tutors with it, when the server is gone; the page is installable as an
// app with the product's icons.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { sharedBrowser, serveSite, openFresh, waitForFrames, typeInto, WEB_DIR } from "./browser.mjs";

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

// The page once the worker looks after it.
const kept = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 20));
  return navigator.serviceWorker.controller.scriptURL;
});

test("a rebuilt site reaches the browser at the first reload after its new worker, though its files may be kept for 30 days", { skip }, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorvik-site-"));
  fs.cpSync(WEB_DIR, dir, { recursive: true });
  const site = await serveSite(dir, { headers: { "Cache-Control": "max-age=2592000" } });
  const { page, close } = await openFresh(held.browser, site.url);
  await waitForFrames(page, 1);
  await kept(page);

  // The rebuild: a new page and the new worker that lists it.
  const index = path.join(dir, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<head>", "<head><!-- the new build -->"));
  const sw = path.join(dir, "sw.js");
  fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(/const KEPT = "/, 'const KEPT = "rebuilt-'));
  await page.reload();
  await waitForFrames(page, 1);
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    await registration.update();
    while (!(await caches.keys()).some((name) => name.startsWith("rebuilt-")) || registration.installing || registration.waiting)
      await new Promise((resolve) => setTimeout(resolve, 20));
  });
  await page.reload();
  await waitForFrames(page, 1);
  assert.equal(await page.evaluate(() => document.head.innerHTML.includes("the new build")), true, "the new build's page");
  assert.deepEqual(page.errors, []);
  await close();
  await site.stop();
  fs.rmSync(dir, { recursive: true, force: true });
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
