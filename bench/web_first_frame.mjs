// `make bench`, the web edition: the bytes a classroom's network carries for
// the start menu and each tutor, and the page's first frame on the loopback in
// chromium-headless-shell, beside the yardstick of the page that loaded all
// five programs, their WebAssembly inside the scripts, before its first frame.
import { launch, serveSite, openFresh, haveWebEdition, waitForFrames, typeInto } from "../tests/web/browser.mjs";

const YARDSTICK = { firstFrameMs: 170, allFiveGzipKB: 554 };
const GOALS = { firstFrameMs: 100, menuAndTutorGzipKB: 250 };
const RUNS = 9;
const TUTORS = [["A", "addition"], ["S", "subtraction"], ["M", "multiplication"], ["D", "division"]];

if (!haveWebEdition()) {
  console.log("web edition: skipped, it needs make web and a Chromium browser");
  process.exit(0);
}
const browser = await launch();
// The page's own files; the service worker keeps the rest afterwards.
const site = await serveSite(undefined, { without: ["sw.js"] });

const times = [];
for (let run = 0; run < RUNS; ++run) {
  const { page, close } = await openFresh(browser, site.url);
  await page.waitForFunction(() => window.firstFrame, { polling: 2 });
  times.push(await page.evaluate(() => window.firstFrame));
  await close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(RUNS / 2)];

const sizes = [];
for (const [key, tutor] of TUTORS) {
  site.bytesSent = 0;
  const { page, close } = await openFresh(browser, site.url);
  await waitForFrames(page, 1);
  await typeInto(page, key);
  await waitForFrames(page, 2);
  sizes.push([tutor, site.bytesSent / 1024]);
  await close();
}
// The whole product on one page: the start menu and each tutor in turn, back to the menu each time.
site.bytesSent = 0;
{
  const { page, close } = await openFresh(browser, site.url);
  let seen = 0;
  for (const [key] of TUTORS) {
    await waitForFrames(page, ++seen);
    for (const typed of [key, "1\n", "\n", "Q"]) {
      await typeInto(page, typed);
      await waitForFrames(page, ++seen);
    }
  }
  await waitForFrames(page, ++seen);
  await close();
}
const allFiveKB = site.bytesSent / 1024;
await browser.close();
await site.stop();

const row = (name, value, goal, yardstick) =>
  console.log(`${name.padEnd(40)} ${value.padStart(10)} ${goal.padStart(10)} ${yardstick.padStart(12)}`);
console.log("\nweb edition (chromium-headless-shell, loopback, gzip)");
row("", "measured", "goal", "before");
row(`first frame, median of ${RUNS} (ms)`, median.toFixed(0), `<= ${GOALS.firstFrameMs}`, `${YARDSTICK.firstFrameMs}`);
for (const [tutor, kb] of sizes)
  row(`start menu + ${tutor} (KB gzipped)`, kb.toFixed(0), `<= ${GOALS.menuAndTutorGzipKB}`, `${YARDSTICK.allFiveGzipKB}`);
// A tutor starts from a quarter of what the page once loaded before its first frame.
row("start menu + all four tutors (KB gzipped)", allFiveKB.toFixed(0), `<= ${(YARDSTICK.allFiveGzipKB / 4).toFixed(0)}`,
    `${YARDSTICK.allFiveGzipKB}`);
