// The page's worksheets on paper: P, H and the "Worksheet" button print the
// sheet the PDF worksheet shows (its title, the name and date lines, the
// twenty problems of the native worksheet in five rows of four, in large
// figures), and with the "answer key" box ticked the teacher's page.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, sharedBrowser, waitForFrames, nativeSession, typeInto } from "./browser.mjs";

const held = sharedBrowser();
const skip = held.skip;

const TITLES = { addition: "Addition", subtraction: "Subtraction", multiplication: "Multiplication", division: "Division" };

// The twenty problems the native tutor prints for the test number, as the
// printer text sets them out: division "N. divisor ) dividend", the others
// "N. top" over "sign bottom".
function nativeProblems(tutor, number) {
  const lines = nativeSession(tutor, `${number}\n\nPQ`).printed.split("\n");
  const problems = [];
  for (let i = 0; i < lines.length; ++i) {
    for (const [, label, divisor, dividend] of lines[i].matchAll(/(\d+)\. +(\d+) \) +(\d+)/g))
      problems.push({ label: label + ".", top: dividend, bottom: divisor });
    const bottoms = [...(lines[i + 1] || "").matchAll(/([X+-]) +(\d+)/g)];
    [...lines[i].matchAll(/(\d+)\. +(\d+)(?! \))/g)].forEach(([, label, top], k) => {
      if (bottoms[k]) problems.push({ label: label + ".", top, bottom: bottoms[k][2] });
    });
  }
  return problems;
}

function trueAnswers(tutor, { top, bottom }) {
  const [a, b] = [Number(top), Number(bottom)];
  switch (tutor) {
    case "addition": return [String(a + b)];
    case "subtraction": return [String(a - b)];
    case "multiplication": return [String(a * b)];
    default: return [String(Math.floor(a / b)), "R=" + (a % b)];
  }
}

// The page at the tutor's menu for the test number.
async function atMenu(tutor, number) {
  const page = await openPage(held.browser, `?tutor=${tutor}`);
  await waitForFrames(page, 1);
  await typeInto(page, `${number}\n`);
  await waitForFrames(page, 2);
  await typeInto(page, "\n");
  await waitForFrames(page, 3);
  return page;
}

// What the sheets to print hold, read with print media as the print dialog lays them out.
async function printedSheets(page) {
  await page.emulateMediaType("print");
  return page.evaluate(() => {
    const shown = (selector) => getComputedStyle(document.querySelector(selector)).display !== "none";
    return {
      worksheetShown: shown("#worksheet"),
      screenShown: shown("#screen") || shown("#bar"),
      sheets: [...document.querySelectorAll("#worksheet .sheet")].map((sheet) => ({
        title: sheet.querySelector("h1").textContent,
        test: sheet.querySelector(".test").textContent,
        text: sheet.textContent,
        rows: [...sheet.querySelectorAll(".row")].map((row) => row.querySelectorAll(".problem").length),
        figures: parseFloat(getComputedStyle(sheet.querySelector(".problem .top, .problem .dividend")).fontSize),
        problems: [...sheet.querySelectorAll(".problem")].map((problem) => ({
          label: problem.querySelector(".label").textContent,
          top: problem.querySelector(".top, .dividend").textContent,
          bottom: problem.querySelector(".bottom, .divisor").textContent,
          answers: [...problem.querySelectorAll(".answer")].map((answer) => answer.textContent),
        })),
      })),
    };
  });
}

const POINTS = 96 / 72;  // CSS pixels to a point

for (const [tutor, number] of [["subtraction", 7], ["division", 1], ["multiplication", 32000]]) {
  test(`${tutor}: P and H print the sheet of test number ${number}, the problems of the native worksheet in order`,
       { skip }, async () => {
    const problems = nativeProblems(tutor, number);
    assert.equal(problems.length, 20);
    const page = await atMenu(tutor, number);
    for (const [key, dialogs] of [["P", 1], ["H", 2]]) {
      await typeInto(page, key);
      await page.waitForFunction((n) => window.printDialogs.length >= n, {}, dialogs);
      const printed = await printedSheets(page);
      await page.emulateMediaType("screen");
      assert.ok(printed.worksheetShown && !printed.screenShown, "the paper shows the sheet and nothing of the screen");
      assert.equal(printed.sheets.length, 1, "no teacher's page unless asked for");
      const [sheet] = printed.sheets;
      assert.equal(sheet.title, `${TITLES[tutor]} worksheet`);
      assert.equal(sheet.test, `Test number ${number}`);
      assert.match(sheet.text, /Name.*Date/);
      assert.deepEqual(sheet.rows, [4, 4, 4, 4, 4]);
      assert.deepEqual(sheet.problems, problems.map((problem) => ({ ...problem, answers: [] })));
      assert.ok(sheet.figures >= 16 * POINTS, `figures of ${sheet.figures / POINTS} points are large`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test("the Worksheet button prints the tutor's sheet from its menu, and with the box ticked the answer key",
     { skip }, async () => {
  for (const [tutor, number] of [["division", 3], ["multiplication", 1]]) {
    const problems = nativeProblems(tutor, number);
    const page = await atMenu(tutor, number);
    assert.equal(await page.$eval("#print-worksheet", (button) => button.disabled), false);
    await page.click("#answer-key input");
    await page.click("#print-worksheet");
    await page.waitForFunction(() => window.printDialogs.length >= 1);
    const printed = await printedSheets(page);
    assert.equal(printed.sheets.length, 2);
    const [sheet, key] = printed.sheets;
    assert.equal(key.title, `${TITLES[tutor]} answer key`);
    assert.equal(key.test, `Test number ${number}`);
    assert.match(key.text, /TEACHER'S PAGE: ANSWERS/);
    assert.deepEqual(sheet.problems, problems.map((problem) => ({ ...problem, answers: [] })));
    assert.deepEqual(key.problems, problems.map((problem) => ({ ...problem, answers: trueAnswers(tutor, problem) })));
    // The tutor printed it: its menu is back, and the printer got its worksheet.
    assert.equal((await page.evaluate(() => window.quorvik.printed())).length, 1);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test("the Worksheet button waits for a tutor's menu", { skip }, async () => {
  const page = await openPage(held.browser);
  await waitForFrames(page, 1);  // the start menu
  assert.equal(await page.$eval("#print-worksheet", (button) => button.disabled), true);
  await typeInto(page, "A");
  await waitForFrames(page, 2);  // the test number
  assert.equal(await page.$eval("#print-worksheet", (button) => button.disabled), true);
  await typeInto(page, "1\n");
  await waitForFrames(page, 3);
  await typeInto(page, "\n");
  await waitForFrames(page, 4);
  assert.equal(await page.$eval("#print-worksheet", (button) => button.disabled), false);
  await page.close();
});
