"use strict";
// The pupil's records in the web edition: on when the page names a pupil
// (?pupil=Ana) or asks for records (?records=1, and the tutor asks who is
// learning). The tutors' follower (records/page_records.cpp) hands each row
// here and waits until the browser has written it (IndexedDB) before the
// verdict shows. "Export records" gives them as the CSV file that
// `quorvik-report import FILE` reads.
window.QuorvikRecords = (() => {
  const { _, P_, format } = QuorvikWords;
  const DATABASE = "quorvik-plus-records";
  const VERSION = 2;
  const ANSWERS = "answers", WORKSHEETS = "worksheets", PUPILS = "pupils", STUCK = "stuck";
  // The export's header row, as quorvik-report writes and reads it (report/answers_csv.cpp).
  const COLUMNS = [
    "pupil", "tutor", "test_number", "question_number", "top", "bottom", "attempt", "answer", "remainder", "right",
    "lesson", "lessons_before", "lesson_pauses", "lesson_finished", "seconds", "answered_at", "source", "extra", "drill",
    "steps",
  ];

  // Why the browser did not do it, in a few words.
  function reason(error) {
    if (typeof error === "string") return error;
    if (!error) return _("the browser gave no reason");
    if (error.name === "QuotaExceededError") return _("the browser's storage for this page is full");
    return format(_("the browser refused to keep them (%s)"), error.message || error.name);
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

  // What the tutor asks (records/page_records.cpp), done by one of the operations: [a positive number when
  // done, ""] or [0, why not].
  function performer(operations) {
    return async (operation, fields) => {
      try {
        const result = await operations[operation](JSON.parse(fields));
        return [Number(result) || 1, ""];
      } catch (error) {
        return [0, reason(error)];
      }
    };
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      if (typeof indexedDB === "undefined" || !indexedDB) {
        reject(_("this browser keeps no IndexedDB"));
        return;
      }
      const request = indexedDB.open(DATABASE, VERSION);
      request.onupgradeneeded = (event) => {
        const database = request.result;
        // In the order they were given: the key counts up.
        if (event.oldVersion < 1) {
          database.createObjectStore(ANSWERS, { autoIncrement: true });
          database.createObjectStore(WORKSHEETS, { autoIncrement: true });
          database.createObjectStore(PUPILS, { keyPath: "name" });
        }
        // Version 2: the drills a pupil was found stuck in.
        if (event.oldVersion < 2) database.createObjectStore(STUCK, { autoIncrement: true });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // The rows a query asks for; a condition of null is none.
  function picked(rows, { pupil, since, tutor }, time) {
    return rows.filter((row) => (pupil === null || row.pupil === pupil) && (tutor === null || row.tutor === tutor) &&
                                (since === null || row[time] >= since));
  }

  // A text cell a spreadsheet would take for a formula (=, +, -, @ first, after any
  // quotes) gets one ' before it, as spreadsheets mark text, and as quorvik-report
  // writes it and its import takes it off; a number never.
  const FORMULA_LIKE = /^'*[=+\-@]/, NUMBER = /^[+-]?\d+(\.\d+)?$/;
  function csvField(value) {
    if (typeof value === "boolean") return value ? "1" : "0";
    if (typeof value === "number") return String(value);
    let text = String(value ?? "");
    if (FORMULA_LIKE.test(text) && !NUMBER.test(text)) text = "'" + text;
    return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
  }

  function csvRow(row) {
    return COLUMNS.map((column) => (column === "seconds" ? row.seconds.toFixed(3) : csvField(row[column]))).join(",")
      + "\r\n";
  }

  // The page's part: `button` exports, `bar` is where a word to the user goes,
  // `pupil` gives the pupil named in the page ("" for none) when a tutor starts.
  function forPage(search, button, bar, pupil) {
    const asked = () => pupil() !== "" || search.get("records") === "1";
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
        opening.catch((error) => say(format(_("Quorvik Plus keeps no records in this browser: %s. Records are off."),
                                            reason(error))));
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
      record_stuck: (row) => written(database, [STUCK], (t) => done(t.objectStore(STUCK).add(row))),
      // The pupil's earlier answers, in the order they were given; the tutor reads them with found().
      answers: async (query) => { found = picked(await allAnswers(), query, "answered_at"); },
      stuck: async (query) => {
        found = picked(await done(database.transaction(STUCK, "readonly").objectStore(STUCK).getAll()), query, "stuck_at");
      },
    };
    let found = [];

    const perform = performer(operations);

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
        say(format(_("No records to export: %s."), reason(error)));
        return;
      }
      if (!csv.count) {
        say(_("No records are kept in this browser yet."));
        return;
      }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([csv.text], { type: "text/csv" }));
      link.download = `quorvik-records-${new Date().toISOString().slice(0, 10)}.csv`;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      say(format(P_("Exported %d answer to %s (for quorvik-report import).",
                    "Exported %d answers to %s (for quorvik-report import).", csv.count), csv.count, link.download));
    });

    return { asked, pupil, perform, found: () => found };
  }

  // On the school's server: the signed-in pupil's answers go to the server,
  // each kept first in the browser's outbox with an id of its own, so that an
  // answer given while the server cannot be reached is sent when it answers
  // again, and one sent twice is kept once. `said` is the line beside the
  // screen that tells how many answers wait, `signedOut` is told when the
  // server no longer knows the pupil's session.
  const OUTBOX = "quorvik-plus-outbox";
  const WAITING = "waiting", KEPT = "kept";
  const NO_ANSWER_MS = 5000, TRY_AGAIN_MS = 5000, SENT_AT_ONCE = 100;
  // Sent as the server takes them: the typed texts as strings, every other column a number, no pupil (the
  // session names it).
  const TEXT_COLUMNS = ["tutor", "answer", "remainder", "answered_at", "source", "drill"];

  function openOutbox() {
    return new Promise((resolve, reject) => {
      if (typeof indexedDB === "undefined" || !indexedDB) {
        reject(_("this browser keeps no IndexedDB"));
        return;
      }
      const request = indexedDB.open(OUTBOX, 1);
      request.onupgradeneeded = () => {
        const database = request.result;
        // In the order they were given; `held` while the answer's lesson goes on.
        database.createObjectStore(WAITING, { keyPath: "key", autoIncrement: true });
        // The pupil's answers the server gave last, for the coach and the path while it cannot be reached.
        database.createObjectStore(KEPT, { keyPath: "pupil" });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function sentForm(row, id) {
    const sent = { id };
    for (const column of COLUMNS) {
      // The session names the pupil; the cells tried on the board stay in the browser's export.
      if (column === "pupil" || column === "steps") continue;
      const value = row[column];
      sent[column] = TEXT_COLUMNS.includes(column) ? String(value ?? "") : value === null ? null : Number(value);
    }
    return sent;
  }

  // An id no other answer of any device has.
  function newId() {
    const bytes = crypto.getRandomValues(new Uint8Array(16));
    return [...bytes].map((byte) => byte.toString(16).padStart(2, "0")).join("");
  }

  // fetch, given up after NO_ANSWER_MS.
  async function ask(url, options = {}) {
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), NO_ANSWER_MS);
    try {
      return await fetch(url, { ...options, credentials: "same-origin", signal: stop.signal });
    } finally {
      clearTimeout(timer);
    }
  }

  function forSchool(pupil, said, signedOut) {
    // Rows of another pupil signed in before on this device wait for that pupil's next sign-in.
    const owner = pupil.class + "/" + pupil.name;
    let database = null, opening = null;
    let refused = 0, reachable = true, sending = null, again = false, retry = null;

    const waitingRows = () => new Promise((resolve, reject) => {
      const request = database.transaction(WAITING, "readonly").objectStore(WAITING).getAll();
      request.onsuccess = () => resolve(request.result.filter((entry) => entry.owner === owner));
      request.onerror = () => reject(request.error);
    });

    async function tell() {
      const waiting = (await waitingRows()).filter((entry) => !entry.held).length;
      const parts = [];
      if (waiting) parts.push(format(P_("%d answer waits for the school's server.",
                                        "%d answers wait for the school's server.", waiting), waiting));
      if (refused) parts.push(format(P_("%d answer was refused by the school's server.",
                                        "%d answers were refused by the school's server.", refused), refused));
      said(parts.join(" "));
      clearTimeout(retry);
      if (waiting) retry = setTimeout(send, TRY_AGAIN_MS);
    }

    // The answers of the outbox that are not held, at most SENT_AT_ONCE a request; those the
    // server kept or refused leave the outbox. True when the server answered.
    async function sendOnce() {
      const ready = (await waitingRows()).filter((entry) => !entry.held);
      for (let at = 0; at < ready.length; at += SENT_AT_ONCE) {
        const batch = ready.slice(at, at + SENT_AT_ONCE);
        let response;
        try {
          response = await ask("/api/answers", {
            method: "POST", headers: { "Content-Type": "application/json" },
            body: JSON.stringify(batch.map((entry) => sentForm(entry.row, entry.id))),
          });
        } catch {
          return false;
        }
        if (response.status === 401) {
          signedOut();
          return false;
        }
        let gone = [];
        if (response.status === 400 && batch.length === 1) {
          // Not an answer the server can read: it would never be kept.
          gone = batch;
          ++refused;
        } else if (response.status === 400) {
          // One of them the server cannot read: each alone, so that it does not hold back the others.
          return sendAlone(batch);
        } else if (response.ok) {
          const answer = await response.json();
          const ids = new Set([...answer.kept, ...answer.refused.map((refusal) => refusal.id)]);
          refused += answer.refused.length;
          gone = batch.filter((entry) => ids.has(entry.id));
        } else {
          return false;  // 503 and the like: the answers wait
        }
        await written(database, [WAITING], (t) => Promise.all(gone.map((entry) => done(t.objectStore(WAITING).delete(entry.key)))));
      }
      return true;
    }

    async function sendAlone(batch) {
      for (const entry of batch) {
        let response;
        try {
          response = await ask("/api/answers", {
            method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify([sentForm(entry.row, entry.id)]),
          });
        } catch {
          return false;
        }
        if (!response.ok && response.status !== 400) return false;
        if (response.status === 400) ++refused;
        else refused += (await response.json()).refused.length;
        await written(database, [WAITING], (t) => done(t.objectStore(WAITING).delete(entry.key)));
      }
      return true;
    }

    // One sending at a time; an answer given meanwhile goes with the next.
    function send() {
      if (sending) {
        again = true;
        return sending;
      }
      sending = (async () => {
        do {
          again = false;
          reachable = await sendOnce().catch(() => false);
        } while (again && reachable);
        sending = null;
        await tell();
      })();
      return sending;
    }
    addEventListener("online", () => send());

    function open() {
      if (!opening) {
        opening = openOutbox().then(async (opened) => {
          database = opened;
          opened.onversionchange = () => opened.close();
          // A lesson the page was closed in: its answer goes as it was.
          const held = (await waitingRows()).filter((entry) => entry.held);
          await written(database, [WAITING], (t) => Promise.all(held.map((entry) => done(t.objectStore(WAITING).put({ ...entry, held: false })))));
          send();
        });
        opening.catch((error) => said(format(
          _("Quorvik Plus cannot keep answers for the school's server in this browser: %s. Records are off."),
          reason(error))));
      }
      return opening;
    }

    // The row goes into the outbox, then to the server; its verdict shows once the server has kept it, or
    // at once when the server could not be reached (the answer waits in the outbox).
    async function keep(row) {
      const entry = { owner, id: newId(), row: { ...row, pupil: pupil.name }, held: Boolean(row.lesson) };
      const key = await written(database, [WAITING], (t) => done(t.objectStore(WAITING).add(entry)));
      if (entry.held) return key;  // sent once its lesson's outcome is known
      if (reachable) await send();
      else await tell();
      return key;
    }

    const operations = {
      open: () => open(),
      add_pupil: () => 1,
      record_answer: (row) => keep(row),
      record_lesson_outcome: async ({ id, lesson_pauses, lesson_finished }) => {
        await written(database, [WAITING], async (t) => {
          const waiting = t.objectStore(WAITING);
          const entry = await done(waiting.get(id));
          if (entry) await done(waiting.put({ ...entry, held: false, row: { ...entry.row, lesson_pauses, lesson_finished } }));
        });
        if (reachable) await send();
        else await tell();
      },
      // The server keeps no worksheets of the page's.
      record_worksheet: () => 1,
      record_stuck: () => 1,
      stuck: () => { found = []; },
      // The pupil's answers on the server (any device's), then those still in the outbox.
      answers: async ({ since, tutor }) => {
        let kept = null;
        try {
          const response = await ask("/api/answers");
          if (response.ok) kept = await response.json();
          if (response.status === 401) signedOut();
        } catch {}
        if (kept) await written(database, [KEPT], (t) => done(t.objectStore(KEPT).put({ pupil: owner, rows: kept })));
        else kept = (await done(database.transaction(KEPT, "readonly").objectStore(KEPT).get(owner)))?.rows ?? [];
        const onServer = new Set(kept.map((row) => row.id));
        const rows = [...kept, ...(await waitingRows()).filter((entry) => !onServer.has(entry.id)).map((entry) => entry.row)];
        found = rows.map((row) => ({ ...row, pupil: pupil.name }))
          .filter((row) => (tutor === null || row.tutor === tutor) && (since === null || row.answered_at >= since));
      },
    };
    let found = [];

    const perform = performer(operations);
    return { asked: () => true, pupil: () => pupil.name, perform, found: () => found };
  }

  return { forPage, forSchool, ask };
})();
