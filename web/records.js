// The pupil's records in the web edition: the tutors hand over each answer as
// a row of the records' export (CSV, with the header they give), kept in the
// browser's IndexedDB; "Export records" saves them all as one file for
// `quorvik-report import`.
(() => {
  "use strict";
  const DATABASE = "quorvik-records";
  const ROWS = "answers";
  const opened = new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open(DATABASE, 1);
    } catch (error) {
      resolve(null);  // no IndexedDB here: the rows of this visit are kept in memory
      return;
    }
    request.onupgradeneeded = () => request.result.createObjectStore(ROWS);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => resolve(null);
  });
  const unsaved = new Map();  // rows of this visit not yet in the database, by key
  let last = 0;

  // A key no row had before, in the order the rows come: they export in that order.
  function newKey() {
    last = Math.max(last + 1, Date.now() * 1000);
    return last;
  }

  async function allRows() {
    const db = await opened;
    const rows = new Map();
    if (db) {
      await new Promise((resolve) => {
        const cursor = db.transaction(ROWS).objectStore(ROWS).openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) return resolve();
          rows.set(at.key, at.value);
          at.continue();
        };
        cursor.onerror = () => resolve();
      });
    }
    for (const [key, row] of unsaved) rows.set(key, row);
    return [...rows.entries()].sort((a, b) => a[0] - b[0]).map(([, row]) => row);
  }

  // The export's header, as the tutors last gave it: kept for a visit without a pupil.
  const HEADER = "quorvik-records-header";
  let header = "";
  try {
    header = localStorage.getItem(HEADER) || "";
  } catch (error) {
    header = "";
  }

  window.quorvikRecords = {
    get header() {
      return header;
    },
    set header(text) {
      header = text;
      try {
        localStorage.setItem(HEADER, text);
      } catch (error) {
        // kept for this visit only
      }
    },
    // A row kept under its key (0: a new row); the key is given back.
    keep(key, row) {
      if (!key) key = newKey();
      unsaved.set(key, row);
      opened.then((db) => {
        if (!db) return;
        const written = db.transaction(ROWS, "readwrite");
        written.objectStore(ROWS).put(row, key);
        written.oncomplete = () => {
          if (unsaved.get(key) === row) unsaved.delete(key);
        };
      });
      return key;
    },
    // Every row kept, as the export's text.
    async csv() {
      const rows = await allRows();
      return rows.length ? header + rows.join("") : "";
    },
    async save() {
      const text = await this.csv();
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], { type: "text/csv" }));
      link.download = "quorvik-records.csv";
      document.body.append(link);
      link.click();
      link.remove();
    },
  };

  document.addEventListener("DOMContentLoaded", () => {
    const button = document.getElementById("export-records");
    if (button) button.addEventListener("click", () => window.quorvikRecords.save());
  });
})();
