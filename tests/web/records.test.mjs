// The pupil's records in the page: each answer of a drill kept in the browser
// before its verdict shows, "Export records" read by the real quorvik-report
// into SQLite, the same rows as the native tutor keeps; no pupil, nothing kept.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  launch, openPage, sharedBrowser, waitForFrames, nativeSession, inputAtEachWait, typeInto, frameReason, framesFollowing,
  NATIVE_BIN,
} from "./browser.mjs";

const RETURNS = "\n".repeat(120);  // every pause of the lesson; the rest waits at the answer prompt
// A drill of two problems: the first wrong, (wrong again,) 9999 and its lesson,
// then right; the second right. Each answer as typed, its lines; and what each
// row holds, in order: question, answer typed, remainder typed, right, a 9999
// that asked for the lesson.
function drill(answers) {
  return `1\n\nG2\n\n${answers.map((lines) => (lines === "9999\n" ? lines + RETURNS : lines + "\n")).join("")}Q`;
}
const DRILLS = {
  addition: {
    answers: ["7\n", "8\n", "9999\n", "532\n", "445\n"],
    rows: [[1, "7", "", false, false], [1, "8", "", false, false], [1, "9999", "", false, true],
           [1, "532", "", true, false], [2, "445", "", true, false]],
  },
  // The quotient and the remainder, each on its line.
  division: {
    answers: ["2\n0\n", "9999\n", "1\n20\n", "7\n36\n"],
    rows: [[1, "2", "0", false, false], [1, "9999", "", false, true], [1, "1", "20", true, false],
           [2, "7", "36", true, false]],
  },
};
const DRILL = drill(DRILLS.addition.answers);
// Any UTF-8, and the CSV's own quote and comma.
const PUPIL = 'Zoë "Z", O\'Brien';
const DATABASE = "quorvik-plus-records";

const held = sharedBrowser();
const skip = held.skip;

function report(...args) {
  const run = spawnSync(path.join(NATIVE_BIN, "quorvik-report"), args, { encoding: "utf8" });
  assert.equal(run.status, 0, `quorvik-report ${args.join(" ")}: ${run.stderr}`);
  return run.stdout;
}

// The rows of quorvik-report --csv, without what differs from run to run (the time, the seconds, the drill's id).
function csvRows(text) {
  const [header, ...rows] = text.trimEnd().split("\r\n");
  const columns = header.split(",");
  const varying = ["seconds", "answered_at", "drill"].map((name) => columns.indexOf(name));
  return rows.map((row) => row.split(/,(?=(?:[^"]*"[^"]*")*[^"]*$)/).filter((_, i) => !varying.includes(i)));
}

async function keptRows(page) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const request = indexedDB.open(name);
    request.onsuccess = () => {
      const database = request.result;
      if (!database.objectStoreNames.contains("answers")) return resolve([]);
      const all = database.transaction("answers").objectStore("answers").getAll();
      all.onsuccess = () => {
        database.close();
        resolve(all.result);
      };
    };
    request.onerror = () => reject(request.error);
  }), DATABASE);
}

async function databases(page) {
  return page.evaluate(async () => (await indexedDB.databases()).map((database) => database.name));
}

// As typeInto, with the keys of letters beyond ASCII (ë) as a keyboard that has them sends them.
async function typeKeys(page, text) {
  for (const ch of text) {
    if (ch.charCodeAt(0) < 0x80) await typeInto(page, ch);
    else await page.evaluate((key) => document.dispatchEvent(new KeyboardEvent("keydown", { key })), ch);
  }
}

// Types the native session into the page, frame by frame; afterAnswer(k, n) at
// frame n, the one that follows the last line of the k-th of the answers.
async function typeSession(page, native, input, { answers = [], afterAnswer } = {}) {
  const typed = inputAtEachWait(native.frames, input);
  let answered = 0;
  for (let i = 0; i < native.frames.length; ++i) {
    const shown = await waitForFrames(page, i + 1);
    assert.equal(shown, native.frames[i], `frame ${i + 1}`);
    if (answered < answers.length && i > 0 && frameReason(native.frames[i - 1]) === "line" &&
        typed[i - 1] === answers[answered].match(/[^\n]*\n$/)[0])
      await afterAnswer(++answered, i + 1);
    await typeKeys(page, typed[i]);
  }
  assert.equal(answered, answers.length, "every answer typed");
}

// Run before the page's scripts: when each row added was on disk, and when each frame came.
function timeWrites() {
  window.rowsWritten = [];
  window.frameTimes = [];
  document.addEventListener("quorvik-frame", () => window.frameTimes.push(performance.now()));
  const add = IDBObjectStore.prototype.add;
  IDBObjectStore.prototype.add = function (...args) {
    if (this.name === "answers")
      this.transaction.addEventListener("complete", () => window.rowsWritten.push(performance.now()));
    return add.apply(this, args);
  };
}

// How many rows were on disk when frame n (from 1) came.
async function rowsWrittenBefore(page, n) {
  return page.evaluate((i) => window.rowsWritten.filter((time) => time <= window.frameTimes[i]).length, n - 1);
}

// The export, downloaded into the folder the page's context downloads to.
async function exportRecords(page, folder) {
  await page.locator("::-p-aria(Export records)").click();
  // Done once the browser has renamed the file and left nothing half written:
  // closing the context amid a download can hang the browser.
  for (;;) {
    const names = fs.readdirSync(folder);
    const done = names.find((name) => name.endsWith(".csv"));
    if (done && !names.some((name) => name.endsWith(".crdownload")) && fs.statSync(path.join(folder, done)).size > 0) {
      await new Promise((resolve) => setTimeout(resolve, 200));
      return path.join(folder, done);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The records alone, over the test number's own lists: the pupil's path is off.
const ASKED = [
  { how: "the pupil named in the page", query: `&pupil=${encodeURIComponent(PUPIL)}&path=0`,
    native: { QUORVIK_PUPIL: PUPIL, QUORVIK_PATH: "0" }, who: "" },
  { how: "the pupil typed at \"Who is learning today?\"", query: "&records=1&path=0", native: { QUORVIK_PATH: "0" }, who: `${PUPIL}\n` },
];
// A name a spreadsheet would take for a formula.
const FORMULA_PUPIL = "=1+1 @Mia";
const KEPT = [
  { tutor: "addition", ...ASKED[0] }, { tutor: "addition", ...ASKED[1] }, { tutor: "division", ...ASKED[0] },
  { tutor: "division", how: "a pupil named as a formula", query: `&pupil=${encodeURIComponent(FORMULA_PUPIL)}&path=0`,
    native: { QUORVIK_PUPIL: FORMULA_PUPIL, QUORVIK_PATH: "0" }, who: "" },
];
// A cell of the CSV as a spreadsheet reads it.
const unquoted = (cell) => (cell.startsWith('"') ? cell.slice(1, -1).replace(/""/g, '"') : cell);

for (const { tutor, how, query, native: environment, who } of KEPT) {
  test(`${tutor}, ${how}: each answer kept before its verdict, exported, imported by quorvik-report as the native tutor keeps it`,
    { skip }, async (t) => {
      const { answers, rows } = DRILLS[tutor];
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), "quorvik-page-records-"));
      const nativeRecords = path.join(folder, "native.sqlite"), imported = path.join(folder, "imported.sqlite");
      const input = who + drill(answers);
      const native = nativeSession(tutor, input, { ...environment, QUORVIK_RECORDS: nativeRecords });
      if (who) assert.match(native.frames[0], /Who is learning today\?/);

      const downloads = fs.mkdtempSync(path.join(folder, "downloads-"));
      // A browser of its own: one that has downloaded can hang when its context closes.
      const own = await launch();
      t.after(() => Promise.race([own.close(), new Promise((resolve) => setTimeout(resolve, 5000))])
        .finally(() => own.process()?.kill("SIGKILL")));
      const context = await own.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath: downloads } });
      const page = await openPage(context, `?tutor=${tutor}${query}`, { before: timeWrites });
      await typeSession(page, native, input, {
        answers,
        afterAnswer: async (count, frame) =>
          assert.equal(await rowsWrittenBefore(page, frame), count, `answer ${count} on disk before the frame after it`),
      });
      const kept = await keptRows(page);
      const pupil = environment.QUORVIK_PUPIL ?? PUPIL;
      assert.deepEqual(kept.map((row) => [row.question_number, row.answer, row.remainder, row.right, row.lesson]), rows);
      assert.ok(kept.every((row) => row.pupil === pupil && row.tutor === tutor && row.source === "drill"));
      const lesson = rows.findIndex((row) => row[4]);
      assert.ok(kept[lesson].lesson_finished && kept[lesson].lesson_pauses > 0, "the lesson followed to its end");
      assert.equal(kept[lesson + 1].lessons_before, 1);

      const file = await exportRecords(page, downloads);
      // No text cell reads as a formula: a ' before it, numbers as they are; the import takes the ' off again.
      const cells = csvRows(fs.readFileSync(file, "utf8")).flat().map(unquoted);
      assert.ok(cells.every((cell) => !/^[=+\-@]/.test(cell) || /^[+-]?\d+(\.\d+)?$/.test(cell)), cells.join(" | "));
      if (/^[=+\-@]/.test(pupil)) assert.ok(cells.includes(`'${pupil}`), "the name marked as text");
      const count = rows.length;
      assert.match(report("import", file, "--records", imported), new RegExp(`^Imported ${count} answers from `));
      const fromPage = csvRows(report("--csv", "--records", imported));
      assert.deepEqual(fromPage, csvRows(report("--csv", "--records", nativeRecords)), "the native tutor's rows");
      assert.equal(fromPage.length, count);
      // Imported again: nothing added twice.
      assert.match(report("import", file, "--records", imported), new RegExp(`^Imported 0 answers .*\\(${count} already there\\)`));
      assert.deepEqual(page.errors, []);
      fs.rmSync(folder, { recursive: true, force: true });
    });
}

// The coach reads the pupil's earlier answers back from the browser: an error
// seen in an earlier run is named sooner, as the native tutor names it.
test("a pupil's earlier answers, kept in the browser, count in the next run", { skip }, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "quorvik-page-records-"));
  const environment = { QUORVIK_PUPIL: "Ben", QUORVIK_RECORDS: path.join(folder, "native.sqlite"), QUORVIK_PATH: "0" };
  // 292 - 153 answered 141: 2 taken from 3. Then 778 - 288 answered 510, the smaller digit from the larger, and the lesson.
  const earlier = "1\n\nG2\n\n450\n\n141\n\n139\n\nQ";
  const next = `1\n\nG3\n\n450\n\n139\n\n510\n\n9999\n${RETURNS}`;
  const marked = (frames) => frames.some((frame) => frame.includes("You wrote"));
  assert.ok(!marked(nativeSession("subtraction", next, { ...environment, QUORVIK_RECORDS: path.join(folder, "fresh.sqlite") }).frames),
            "without the earlier run the lesson marks nothing");
  const nativeEarlier = nativeSession("subtraction", earlier, environment).frames;
  const nativeNext = nativeSession("subtraction", next, environment).frames;
  assert.ok(marked(nativeNext));

  const context = await held.browser.createBrowserContext();
  for (const [input, native] of [[earlier, nativeEarlier], [next, nativeNext]]) {
    const page = await openPage(context, "?tutor=subtraction&pupil=Ben&path=0");
    assert.deepEqual(await framesFollowing(page, native, input), native.slice(0, -1));
    assert.deepEqual(page.errors, []);
    await page.close();
  }
  await context.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

test("no pupil: nothing kept, and the export says so", { skip }, async () => {
  const native = nativeSession("addition", DRILL);
  const context = await held.browser.createBrowserContext();
  const page = await openPage(context, "?tutor=addition");
  await typeSession(page, native, DRILL);
  assert.deepEqual(await databases(page), [], "no store opened");
  await page.locator("::-p-aria(Export records)").click();
  await page.waitForFunction(() => document.getElementById("records-said")?.textContent);
  assert.equal(await page.$eval("#records-said", (said) => said.textContent), "No records are kept in this browser yet.");
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The browser without IndexedDB, or with a store that fills up mid-drill.
const FAULTS = [
  {
    fault: "no IndexedDB: the tutor goes on without records, said once beside the screen",
    before: () => Object.defineProperty(window, "indexedDB", { value: undefined }),
    said: "Quorvik Plus keeps no records in this browser: this browser keeps no IndexedDB. Records are off.",
  },
  {
    fault: "the browser's storage full at the first answer: said once under its verdict, the drill goes on",
    before: () => {
      IDBObjectStore.prototype.add = () => {
        throw new DOMException("full", "QuotaExceededError");
      };
    },
    verdictLine: "Records are off: the browser's storage for this page is full.",
  },
];

for (const { fault, before, said, verdictLine } of FAULTS) {
  test(fault, { skip }, async () => {
    const native = nativeSession("addition", DRILL);
    const context = await held.browser.createBrowserContext();
    // A window narrow enough that the word on records takes a line of its own.
    const page = await openPage(context, `?tutor=addition&pupil=Ana&path=0`, { before, viewport: { width: 900, height: 560 } });
    const typed = inputAtEachWait(native.frames, DRILL);
    const shown = [];
    for (let i = 0; i < native.frames.length; ++i) {
      shown.push(await waitForFrames(page, i + 1));
      if (i === 0 && said) {
        const [saying, picture] = [await (await page.$("#records-said")).boundingBox(), await (await page.$("#screen")).boundingBox()];
        assert.ok(saying.y + saying.height <= picture.y, "the picture leaves it in sight");
      }
      await typeInto(page, typed[i]);
    }
    if (said) {
      assert.deepEqual(shown, native.frames, "every frame as without records");
      assert.deepEqual(await page.$$eval("#records-said", (all) => all.map((element) => element.textContent)), [said]);
    } else {
      // The first verdict tells it, under the verdict, before "Press RETURN"; every other frame as without records.
      const differing = shown.map((frame, i) => i).filter((i) => shown[i] !== native.frames[i]);
      assert.equal(differing.length, 1, "said once");
      assert.match(shown[differing[0]], new RegExp(`\nWRONG---TRY AGAIN {63}\n${verdictLine} *\n[ \n]*Press RETURN`));
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}
