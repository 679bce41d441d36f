// The page for a child who cannot see the canvas: what the accessibility tree
// (DevTools' Accessibility.getFullAXTree, as a screen reader gets it) holds at
// each wait of a lesson, the whole screen as text on demand, and keys that
// still reach the tutor while that text has focus.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, sharedBrowser, waitForFrames, nativeSession, inputAtEachWait, typeInto } from "./browser.mjs";

const held = sharedBrowser();
const skip = held.skip;

// The live region's text as the tree holds it, and whether it is announced politely.
async function liveRegion(page) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const region = nodes.find((node) => node.role?.value === "status");
  assert.ok(region, "a status region in the tree");
  const texts = [];
  const walk = (node) => {
    if (node.role?.value === "StaticText" && node.name?.value) texts.push(node.name.value);
    for (const id of node.childIds ?? []) walk(byId.get(id));
  };
  walk(region);
  const live = region.properties?.find((property) => property.name === "live")?.value.value;
  return { text: texts.join("\n"), live };
}

// Test number 1: 491 + 41 answered wrong (530), worked with 9999 to its end, answered right.
const INPUT = `1\n\nG1\nx530\n\n9999\n${"\n".repeat(40)}532\n\n`;

// What the tree holds at the wait whose native frame shows the text.
const TOLD_AT = [
  { shown: "Enter test number from 1 to 32000", told: "Enter test number from 1 to 32000" },
  { shown: "Press Enter to continue", told: "Skill Level set to 3. Press Enter to continue." },
  { shown: "(G) - Start Addition Program", told: "G: Start Addition Program. P: Print a 20 Question Worksheet" },
  { shown: "Press any key to continue", told: "ANSWER THE FOLLOWING ADDITION PROBLEMS. Press any key to continue." },
  { shown: "WRONG---TRY AGAIN", told: "Wrong, try again. Press RETURN." },
  { shown: "end of tutor", told: "end of tutor" },
  { shown: "CORRECT", told: "Correct. Press RETURN." },
];
const LESSON_TOLD = [
  "491 plus 41",
  "1 plus 1 equals 2",
  "the ones digit of the bottom number, 1, is highlighted",
  "the ones digit of the top number, 1, and the ones digit of the bottom number, 1, are highlighted",
  "the hundreds digit of the top number, 4, and the hundreds digit of the bottom number, 0, are highlighted",
  "This is the answer.",
];

test("at each wait the tree holds what the screen asks, the problem, the sentence, the digits highlighted and the verdict",
     { skip }, async () => {
  const native = nativeSession("addition", INPUT);
  const page = await openPage(held.browser, "?tutor=addition");
  const typed = inputAtEachWait(native.frames, INPUT);
  const toldOverall = [];
  for (let i = 0; i < native.frames.length - 1; ++i) {
    assert.equal(await waitForFrames(page, i + 1), native.frames[i], `frame ${i + 1}`);
    const { text, live } = await liveRegion(page);
    assert.equal(live, "polite");
    assert.notEqual(text, "", `frame ${i + 1}: something told`);
    const screen = native.frames[i].split("\n").slice(1, 26).join("\n");
    for (const { shown, told } of TOLD_AT)
      if (screen.includes(shown)) assert.ok(text.includes(told), `frame ${i + 1}, showing ${shown}: ${text}`);
    toldOverall.push(text);
    await typeInto(page, typed[i]);
  }
  let from = 0;
  for (const told of LESSON_TOLD) {
    const at = toldOverall.findIndex((text, i) => i >= from && text.includes(told));
    assert.ok(at >= 0, `told, in order: ${told}`);
    from = at;
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the whole screen as text on demand, and keys reach the tutor while it has focus", { skip }, async () => {
  const input = "1\n\nG";
  const native = nativeSession("addition", input);
  const page = await openPage(held.browser, "?tutor=addition");
  await waitForFrames(page, 1);
  await typeInto(page, "1\n");
  const skill = await waitForFrames(page, 2);
  await page.click("#show-text");
  const focused = await page.evaluate(() => ({ id: document.activeElement.id, text: document.activeElement.textContent }));
  assert.equal(focused.id, "screen-text");
  const rows = skill.split("\n").slice(1, 26).map((row) => row.trimEnd());
  assert.equal(focused.text, rows.join("\n").trimEnd(), "the 80 x 25 screen, row by row");
  await typeInto(page, "\n");
  assert.equal(await waitForFrames(page, 3), native.frames[2], "RETURN typed on the text reached the tutor");
  assert.equal(await page.evaluate(() => document.activeElement.id), "screen-text");
  await page.close();
});

// The canvas's own pixels in the bottom two pixel rows of a cell (of 16), as [r, g, b] each.
async function cellBottom(page, row, column) {
  return page.evaluate((r, c) => {
    const data = document.getElementById("screen").getContext("2d").getImageData(c * 8, r * 16 + 14, 8, 2).data;
    const pixels = [];
    for (let i = 0; i < data.length; i += 4) pixels.push([data[i], data[i + 1], data[i + 2]].join());
    return [...new Set(pixels)];
  }, row, column);
}

test("a digit highlighted by colour alone is underlined too when more contrast is asked for, or switched on", { skip }, async () => {
  const native = nativeSession("addition", INPUT);
  const typed = inputAtEachWait(native.frames, INPUT);
  // A wait with the top and the bottom digit of a column highlighted (the typing cursor may stand under one).
  const cellsIn = (frame) => frame.split("\n").slice(26, 51).flatMap((line, row) =>
    [...line].flatMap((colour, column) => (colour === "5" ? [[row, column]] : [])));
  const wait = native.frames.findIndex((frame) => cellsIn(frame).length === 2);
  const MAGENTA = "170,0,170";
  for (const { name, contrast, switched, underlined } of [
    { name: "as drawn natively", contrast: "no-preference", switched: false, underlined: false },
    { name: "more contrast asked for", contrast: "more", switched: false, underlined: true },
    { name: "the switch on", contrast: "no-preference", switched: true, underlined: true },
  ]) {
    const page = await openPage(held.browser, "?tutor=addition");
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-contrast", value: contrast }] });
    if (switched) await page.click("#underline-highlights");
    for (let i = 0; i < wait; ++i) {
      await waitForFrames(page, i + 1);
      await typeInto(page, typed[i]);
    }
    assert.equal(await waitForFrames(page, wait + 1), native.frames[wait]);
    for (const [row, column] of cellsIn(native.frames[wait])) {
      const bottom = await cellBottom(page, row, column);
      if (underlined) assert.deepEqual(bottom, [MAGENTA], `${name}: row ${row + 1}, column ${column + 1}`);
      else assert.ok(!bottom.includes(MAGENTA), `${name}: row ${row + 1}, column ${column + 1}`);
    }
    await page.close();
  }
});
