"use strict";
// The pupil's records in the web edition: on when the page names a pupil
// (?pupil=Ana) or asks for records (?records=1, and the tutor asks who is
// learning). The tutors' follower (records/page_records.cpp) hands each row
// here and waits until the browser has written it (IndexedDB) before the
// verdict shows. "Export records" gives them as the CSV file that
// `quorvik-report import FILE` reads.
window.QuorvikRecords = (() => {
  const DATABASE = "quorvik-plus-records";
  const VERSION = 1;
  const ANSWERS = "answers", WORKSHEETS = "worksheets", PUPILS = "pupils";
  // The export's header row, as quorvik-report writes and reads it (report/answers_csv.cpp).
  const COLUMNS = [
    "pupil", "tutor", "test_number", "question_number", "top", "bottom", "attempt", "answer", "remainder", "right",
    "lesson", "lessons_before", "lesson_pauses", "lesson_finished", "seconds", "answered_at", "source", "extra", "drill",
  ];

  // Why the browser did not do it, in a few words.
  function reason(error) {
    if (typeof error === "string") return error;
    if (!error) return "the browser gave no reason";
    if (error.name === "QuotaExceededError") return "the browser's storage for this page is full";
    return `the browser refused to keep them (${error.message || error.name})`;
  }

  // Resolves with the request's result, or rejects with why not.
  function done(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // Resolves with the last request's result once the transaction is on disk.
  function written(database, stores, work) {
    return new Promise((resolve, reject) => {
      const transaction = database.transaction(stores, "readwrite", { durability: "strict" });
      let result;
      Promise.resolve(work(transaction)).then((value) => { result = value; }, () => {});
      transaction.oncomplete = () => resolve(result);
      transaction.onabort = () => reject(transaction.error);
      transaction.onerror = () => reject(transaction.error);
    });
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      if (typeof indexedDB === "undefined" || !indexedDB) {
        reject("this browser keeps no IndexedDB");
        return;
      }
      const request = indexedDB.open(DATABASE, VERSION);
      request.onupgradeneeded = () => {
        const database = request.result;
        // In the order they were given: the key counts up.
        database.createObjectStore(ANSWERS, { autoIncrement: true });
        database.createObjectStore(WORKSHEETS, { autoIncrement: true });
        database.createObjectStore(PUPILS, { keyPath: "name" });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function csvField(value) {
    if (typeof value === "boolean") return value ? "1" : "0";
    if (typeof value === "number") return String(value);
    const text = String(value ?? "");
    return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
  }

  function csvRow(row) {
    return COLUMNS.map((column) => (column === "seconds" ? row.seconds.toFixed(3) : csvField(row[column]))).join(",")
      + "\r\n";
  }

  // The page's part: `button` exports, `bar` is where a word to the user goes.
  function forPage(search, button, bar) {
    const pupil = search.get("pupil") ?? "";
    const asked = pupil !== "" || search.get("records") === "1";
    let database = null;
    let opening = null;

    // One line beside the switches, for the eye and for screen readers.
    let said = null;
    function say(text) {
      if (!said) {
        said = document.createElement("span");
        said.id = "records-said";
        said.setAttribute("role", "status");
        said.style.whiteSpace = "normal";
        bar.append(said);
      }
      said.textContent = text;
      // The switches may take another line now: the picture is fitted below them again.
      window.dispatchEvent(new Event("resize"));
    }

    // Once for the page: every tutor started after shares the answer.
    function open() {
      if (!opening) {
        opening = openDatabase().then((opened) => {
          database = opened;
          // Another page of the product asking for a newer store: this one lets go.
          opened.onversionchange = () => opened.close();
        });
        opening.catch((error) => say(`Quorvik Plus keeps no records in this browser: ${reason(error)}. Records are off.`));
      }
      return opening;
    }

    const operations = {
      open: () => open(),
      add_pupil: ({ name }) => written(database, [PUPILS], (t) => done(t.objectStore(PUPILS).put({ name }))),
      record_answer: (row) => written(database, [ANSWERS], (t) => done(t.objectStore(ANSWERS).add(row))),
      record_lesson_outcome: ({ id, lesson_pauses, lesson_finished }) =>
        written(database, [ANSWERS], async (t) => {
          const answers = t.objectStore(ANSWERS);
          const row = await done(answers.get(id));
          await done(answers.put({ ...row, lesson_pauses, lesson_finished }, id));
        }),
      record_worksheet: (row) => written(database, [WORKSHEETS], (t) => done(t.objectStore(WORKSHEETS).add(row))),
      // The pupil's earlier answers, in the order they were given; the tutor reads them with found().
      answers: async ({ pupil: name, since, tutor }) => {
        found = (await allAnswers()).filter((row) => (name === null || row.pupil === name) &&
                                                     (tutor === null || row.tutor === tutor) &&
                                                     (since === null || row.answered_at >= since));
      },
    };
    let found = [];

    // What the tutor asks (records/page_records.cpp): [a positive number when done, ""] or [0, why not].
    async function perform(operation, fields) {
      try {
        const result = await operations[operation](JSON.parse(fields));
        return [Number(result) || 1, ""];
      } catch (error) {
        return [0, reason(error)];
      }
    }

    // Every answer kept, in the order given.
    const allAnswers = () => done(database.transaction(ANSWERS, "readonly").objectStore(ANSWERS).getAll());

    async function answersCsv() {
      await open();
      const rows = await allAnswers();
      return { count: rows.length, text: COLUMNS.join(",") + "\r\n" + rows.map(csvRow).join("") };
    }

    button.addEventListener("click", async () => {
      button.blur();  // keys go on to the tutor
      let csv;
      try {
        csv = await answersCsv();
      } catch (error) {
        say(`No records to export: ${reason(error)}.`);
        return;
      }
      if (!csv.count) {
        say("No records are kept in this browser yet.");
        return;
      }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([csv.text], { type: "text/csv" }));
      link.download = `quorvik-records-${new Date().toISOString().slice(0, 10)}.csv`;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      say(`Exported ${csv.count} ${csv.count === 1 ? "answer" : "answers"} to ${link.download} (for quorvik-report import).`);
    });

    return { asked: () => asked, pupil: () => pupil, perform, found: () => found };
  }

  return { forPage };
})();
