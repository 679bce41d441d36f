// The canvas as a learner sees it: a screenshot of the page checked cell by
// cell against the frame, with the console font's glyphs and the EGA palette.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, sharedBrowser, waitForFrames, typeInto } from "./browser.mjs";
import { decodePng, readConsoleFont } from "./pictures.mjs";

const EGA = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0], [170, 170, 170],
  [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255], [255, 255, 85],
  [255, 255, 255],
];
const FONTS = "/usr/share/consolefonts";
const CURSOR_ROWS = 2;  // an underline in the cell's last glyph rows

const CASES = [
  {
    name: "the start menu: 8 x 14 cells, black background",
    query: "",
    input: [],
    font: "Lat15-VGA14.psf.gz", rowRepeat: 1, background: [0, 0, 0],
  },
  {
    // Midway through 491 ÷ 65: digits in green and magenta, a sentence, the
    // scratch pad. The tutors set the background value 6: red 6 of 63.
    name: "a division lesson: 8 x 8 cells drawn twice, the tutors' background",
    query: "?tutor=division",
    input: ["1\n", "\n", "G", "2\n", "x", "1\n", "20\n", "\n", "9999\n", "\n", "\n", "\n", "\n", "\n", "\n"],
    font: "Lat15-VGA8.psf.gz", rowRepeat: 2, background: [Math.round((6 * 255) / 63), 0, 0],
  },
];

const held = sharedBrowser();
const skip = held.skip;

// The canvas's cells that differ from the frame's text and colours, each with
// the glyph rows that differ.
async function cellsUnlikeFrame(page, frame, { font, rowRepeat, background }) {
  const lines = frame.split("\n");
  const text = lines.slice(1, 26), colors = lines.slice(26, 51);
  const canvas = await page.$("#screen");
  const shot = decodePng(await canvas.screenshot());
  const cellHeight = font.height * rowRepeat;
  const scale = shot.width / 640;
  assert.ok(Number.isInteger(scale) && scale >= 1, `whole-number scale, not ${scale}`);
  assert.equal(shot.height, 25 * cellHeight * scale);
  const wrongCells = [];
  for (let r = 0; r < 25; ++r)
    for (let c = 0; c < 80; ++c) {
      const ink = colors[r][c] === "." ? background : EGA[parseInt(colors[r][c], 16)];
      const wrongRows = new Set();
      for (let y = 0; y < cellHeight; ++y)
        for (let x = 0; x < 8; ++x) {
          const glyphRow = Math.floor(y / rowRepeat);
          const expected = font.lit(text[r][c], x, glyphRow) ? ink : background;
          const px = (c * 8 + x) * scale + (scale >> 1), py = (r * cellHeight + y) * scale + (scale >> 1);
          if (shot.pixel(px, py).join() !== expected.join()) wrongRows.add(glyphRow);
        }
      if (wrongRows.size) wrongCells.push({ row: r + 1, column: c + 1, rows: [...wrongRows] });
    }
  return wrongCells;
}

for (const { name, query, input, font: fontFile, rowRepeat, background } of CASES) {
  test(name, { skip }, async () => {
    const font = readConsoleFont(`${FONTS}/${fontFile}`);
    const page = await openPage(held.browser, query);
    for (let i = 0; i < input.length; ++i) {
      await waitForFrames(page, i + 1);
      await typeInto(page, input[i]);
    }
    const frame = await waitForFrames(page, input.length + 1);
    const wrongCells = await cellsUnlikeFrame(page, frame, { font, rowRepeat, background });
    // Only the typing cursor may differ from the frame, and only in its underline.
    const cursor = wrongCells.filter((cell) => cell.rows.every((row) => row >= font.height - CURSOR_ROWS));
    assert.ok(cursor.length <= 1 && cursor.length === wrongCells.length,
              `cells unlike the frame: ${JSON.stringify(wrongCells.slice(0, 5))}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

// A 1366 x 768 laptop's browser leaves a 1366 x 657 viewport: no whole scale
// of 2 fits, and the picture takes the largest fraction that does, each of its
// pixels whole screen pixels of its own colour, none blended with a neighbour.
test("a laptop's viewport: the picture half again as large, and sharp", { skip }, async () => {
  const page = await openPage(held.browser, "?tutor=division", { viewport: { width: 1366, height: 657 } });
  const frame = await waitForFrames(page, 1);
  const canvas = await page.$("#screen");
  const box = await canvas.boundingBox();
  assert.ok(box.width >= 1.5 * 640, `${box.width} wide`);
  assert.ok(box.width <= 1366 && box.y + box.height <= 657, "on the page");
  const shot = decodePng(await canvas.screenshot());
  const colours = new Set(frame.split("\n").slice(26, 51).join("").replace(/\./g, "").split("")
    .map((digit) => EGA[parseInt(digit, 16)].join()));
  colours.add("0,0,0");  // the background until a problem is drawn, and the page's around the picture
  const blended = new Set();
  for (let y = 0; y < shot.height; ++y)
    for (let x = 0; x < shot.width; ++x) {
      const pixel = shot.pixel(x, y).join();
      if (!colours.has(pixel)) blended.add(pixel);
    }
  assert.deepEqual([...blended], [], "only the picture's own colours");
  await page.close();
});

// The typing cursor blinks from the last key typed: shown for the first half
// second, hidden for the next, shown again; on a page clock the test moves.
test("the typing cursor blinks on the page's clock, shown first", { skip }, async () => {
  const page = await openPage(held.browser, "?tutor=division", {
    before: () => {
      let now = 0;
      Object.defineProperty(performance, "now", { value: () => now });
      window.setPageClock = (milliseconds) => { now = milliseconds; };
    },
  });
  // The test number asked for, on black, before the tutor's background.
  const asked = { font: readConsoleFont(`${FONTS}/Lat15-VGA8.psf.gz`), rowRepeat: 2, background: [0, 0, 0] };
  const frame = await waitForFrames(page, 1);
  const phases = [[0, true], [499, true], [500, false], [999, false], [1000, true], [1750, false]];
  for (const [milliseconds, shown] of phases) {
    await page.evaluate((t) => window.setPageClock(t), milliseconds);
    // The page looks at its clock again within a blink's half second; the
    // clock stands still meanwhile, so the picture it draws then stays.
    let unlike, cursor;
    const enough = Date.now() + 5000;
    do {
      await new Promise((resolve) => setTimeout(resolve, 100));
      unlike = await cellsUnlikeFrame(page, frame, asked);
      cursor = unlike.filter((cell) => cell.rows.every((row) => row >= asked.font.height - CURSOR_ROWS));
    } while (cursor.length !== (shown ? 1 : 0) && Date.now() < enough);
    assert.equal(cursor.length, unlike.length, `only the cursor unlike the frame: ${JSON.stringify(unlike.slice(0, 3))}`);
    assert.equal(cursor.length, shown ? 1 : 0, `the cursor at ${milliseconds} ms`);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});
