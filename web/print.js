// The page's worksheets. A tutor's P or H hands the page the text the printer
// would get; it is read back into its twenty problems and set out as the PDF
// worksheet is: a title with the tutor and the test number, lines for the
// name and the date, five rows of four problems in large figures, each with
// room under its rule for what the child writes (a row for each partial
// product and their sum in long multiplication), and with the "answer key"
// box ticked the teacher's page after it. print.css lays it out for paper.
"use strict";
window.QuorvikPrint = (() => {
  const { _, N_, format } = QuorvikWords;
  // Each tutor's titles of the sheet and of its key, its answer, and the place
  // columns of its widest answer (999 + 999, 999 - 0, 999 X 999).
  const TUTORS = {
    "+": { title: N_("Addition worksheet"), keyTitle: N_("Addition answer key"), answer: (top, bottom) => [top + bottom],
           places: 4 },
    "-": { title: N_("Subtraction worksheet"), keyTitle: N_("Subtraction answer key"),
           answer: (top, bottom) => [top - bottom], places: 4 },
    X: { title: N_("Multiplication worksheet"), keyTitle: N_("Multiplication answer key"),
         answer: (top, bottom) => [top * bottom], places: 6 },
    ")": { title: N_("Division worksheet"), keyTitle: N_("Division answer key"),
           answer: (dividend, divisor) => [Math.trunc(dividend / divisor), dividend % divisor], places: 4 },
  };
  // The first line the tutors print on a sheet, on the standard printer and
  // on the laser printer, in the language they print in: the test number is
  // its first number.
  const HEADINGS = [N_("NAME:____________________________           TEST # %d   SKILL %d\n\n"),
                    N_("NAME:____________________________             TEST # %d   SKILL %d\n\n")];
  const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  const TEST_NUMBER = HEADINGS.map((heading) => new RegExp(
    escaped(_(heading).split("\n")[0].trim()).replace("%d", "(-?\\d+)").replaceAll("%d", "-?\\d+")));
  const PER_ROW = 4;

  // The test number and the problems of a printed worksheet, in order; null
  // for a text that is no worksheet.
  function readWorksheet(text) {
    const lines = text.replace(/\r/g, "").split("\n");
    const test = TEST_NUMBER.map((heading) => heading.exec(lines[0] || "")).find(Boolean);
    if (!test) return null;
    const problems = [];
    let sign = null;
    for (let i = 0; i < lines.length; ++i) {
      const divisions = [...lines[i].matchAll(/(\d+)\. +(\d+) \) +(\d+)/g)];
      if (divisions.length) {
        sign = ")";
        for (const [, number, divisor, dividend] of divisions)
          problems.push({ number: +number, top: +dividend, bottom: +divisor });
        continue;
      }
      const tops = [...lines[i].matchAll(/(\d+)\. +(\d+)/g)];
      const bottoms = [...(lines[i + 1] || "").matchAll(/(?:^| )([X+-]) +(\d+)/g)];
      if (!tops.length || bottoms.length !== tops.length) continue;
      sign = bottoms[0][1];
      tops.forEach(([, number, top], k) => problems.push({ number: +number, top: +top, bottom: +bottoms[k][2] }));
      ++i;
    }
    return sign && problems.length ? { test: +test[1], sign, problems } : null;
  }

  function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
  }

  // The rows a child writes under the rule: in long multiplication one per
  // digit of the bottom number and, with more than one, their sum.
  function writtenRows(sign, bottom) {
    const digits = String(bottom).length;
    return sign === "X" && digits > 1 ? digits + 1 : 1;
  }

  function columnProblem(sheet, problem, key) {
    const item = element("div", "problem columns");
    item.style.setProperty("--places", TUTORS[sheet.sign].places);
    item.append(element("span", "label", problem.number + "."), element("span", "top", problem.top),
                element("span", "sign", sheet.sign), element("span", "bottom", problem.bottom));
    const rows = writtenRows(sheet.sign, problem.bottom);
    for (let row = 1; row <= rows; ++row) {
      const written = element("span", row > 1 && row === rows ? "written sum" : "written");
      if (key && row === rows) written.append(element("span", "answer", TUTORS[sheet.sign].answer(problem.top, problem.bottom)[0]));
      item.append(written);
    }
    return item;
  }

  function divisionProblem(problem, key) {
    const item = element("div", "problem division");
    const [quotient, remainder] = TUTORS[")"].answer(problem.top, problem.bottom);
    const above = element("span", "quotient"), beside = element("span", "remainder");
    if (key) {
      above.append(element("span", "answer", quotient));
      beside.append(element("span", "answer", "R=" + remainder));
    }
    item.append(element("span", "label", problem.number + "."), above, beside, element("span", "divisor", problem.bottom),
                element("span", "dividend", problem.top));
    return item;
  }

  // The sheet, or its key: a table, so that a second page of long
  // multiplication repeats the heading as the PDF's does.
  function page(sheet, key) {
    const table = element("table", key ? "sheet key" : "sheet");
    const head = element("thead"), body = element("tbody");
    const cell = (parent) => {
      const row = element("tr"), data = element("td");
      row.append(data);
      parent.append(row);
      return data;
    };
    const heading = cell(head);
    const title = element("header");
    const tutor = TUTORS[sheet.sign];
    title.append(element("h1", "", _(key ? tutor.keyTitle : tutor.title)),
                 element("p", "test", format(_("Test number %d"), sheet.test)));
    heading.append(title);
    if (key) {
      heading.append(element("p", "teacher", _("TEACHER'S PAGE: ANSWERS")));
    } else {
      const lines = element("p", "name-date");
      lines.append(element("span", "", _("Name")), element("span", "blank"), element("span", "", _("Date")),
                   element("span", "blank"));
      heading.append(lines);
    }
    for (let first = 0; first < sheet.problems.length; first += PER_ROW) {
      const row = element("div", "row");
      for (const problem of sheet.problems.slice(first, first + PER_ROW))
        row.append(sheet.sign === ")" ? divisionProblem(problem, key) : columnProblem(sheet, problem, key));
      cell(body).append(row);
    }
    table.append(head, body);
    return table;
  }

  let box = null;

  // Puts the worksheet of the printed text into the sheet's element, with
  // the key when the box is ticked; a text that is no worksheet is printed as it is.
  function setOut(target, text) {
    const sheet = readWorksheet(text);
    target.replaceChildren();
    if (!sheet) {
      target.append(element("pre", "plain", text.replace(/\r/g, "")));
      return;
    }
    target.append(page(sheet, false));
    if (box && box.checked) target.append(page(sheet, true));
  }

  // The "Worksheet" button and its "answer key" box, after `before`: the
  // button has the tutor at its menu print, as P does.
  function addControls(before, { frame, press }) {
    const button = element("button", "", _("Worksheet"));
    button.type = "button";
    button.id = "print-worksheet";
    const label = element("label");
    label.id = "answer-key";
    box = element("input");
    box.type = "checkbox";
    label.append(box, " " + _("answer key"));
    before.after(button, label);
    const atTutorsMenu = (text) => !!text && /^@frame \d+ key\n/.test(text) && /\(P\) - /i.test(text);
    const update = (text) => {
      button.disabled = !atTutorsMenu(text);
      button.title = button.disabled ? _("A tutor prints its worksheet from its menu") : _("Print this tutor's worksheet");
    };
    update(frame());
    document.addEventListener("quorvik-frame", (event) => update(event.detail));
    button.addEventListener("click", () => {
      button.blur();  // keys go on to the tutor
      if (atTutorsMenu(frame())) press("P");
    });
    box.addEventListener("change", () => box.blur());
  }

  return { readWorksheet, setOut, addControls };
})();
