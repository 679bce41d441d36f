"use strict";
// The teacher's page on the school's server (/teacher): signed in with name
// and password, each of the teacher's classes with its code, its link and
// the link's QR code, its pupils (added, imported from a list, forgotten
// after a question), the report as quorvik-report prints it, the named
// errors, and the downloads.
(() => {
  const { _, P_, format } = QuorvikWords;
  const said = document.getElementById("said");
  const signInForm = document.getElementById("sign-in");
  const signedIn = document.getElementById("signed-in");
  const classes = document.getElementById("classes");
  const forgetDialog = document.getElementById("forget-dialog");

  function element(tag, properties = {}, ...children) {
    const made = Object.assign(document.createElement(tag), properties);
    made.append(...children);
    return made;
  }

  const NOT_REACHED = _("The school's server does not answer. Try again in a moment.");

  async function ask(url, options = {}) {
    try {
      return await fetch(url, { credentials: "same-origin", ...options });
    } catch {
      return null;
    }
  }

  const post = (url, body) =>
    ask(url, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });

  // What went wrong, for the line under the form; null when nothing did.
  function trouble(response) {
    if (!response) return NOT_REACHED;
    if (response.ok) return null;
    if (response.status === 401) return _("Signed out: sign in again.");
    if (response.status === 429) return _("Too many tries. Wait ten minutes, then try again.");
    if (response.status === 503) return NOT_REACHED;
    return format(_("The school's server refused it (%d)."), response.status);
  }

  function showSignedIn(shown) {
    signInForm.hidden = shown;
    signedIn.hidden = !shown;
  }

  signInForm.addEventListener("submit", async (event) => {
    event.preventDefault();
    const password = document.getElementById("teacher-password");
    const response = await post("/api/teacher/sign-in",
                                { teacher: document.getElementById("teacher-name").value, password: password.value });
    password.value = "";
    if (response && response.status === 401) {
      said.textContent = _("That name and password do not sign in.");
      return;
    }
    const wrong = trouble(response);
    said.textContent = wrong ?? "";
    if (!wrong) await showClasses();
  });

  document.getElementById("sign-out").addEventListener("click", async () => {
    await ask("/api/sign-out", { method: "POST" });
    classes.replaceChildren();
    showSignedIn(false);
    said.textContent = _("Signed out.");
    document.getElementById("teacher-name").focus();
  });

  // "Forget NAME?" answered: true when the teacher chose to forget.
  function confirmForget(name) {
    document.getElementById("forget-question").textContent = format(
      _("Forget %1$s? %1$s's name and every answer %1$s gave are deleted from the records for good."), name);
    return new Promise((resolve) => {
      forgetDialog.addEventListener("close", () => resolve(forgetDialog.returnValue === "forget"), { once: true });
      forgetDialog.returnValue = "";
      forgetDialog.showModal();
    });
  }

  function pupilList(schoolClass, tell) {
    const list = element("ul", { className: "pupils" });
    for (const name of schoolClass.pupils) {
      const forget = element("button", { type: "button" }, _("Forget"));
      forget.setAttribute("aria-label", format(_("Forget %s"), name));
      forget.addEventListener("click", async () => {
        if (!(await confirmForget(name))) {
          forget.focus();
          return;
        }
        const response = await post(`/api/class/${encodeURIComponent(schoolClass.code)}/forget`, { pupil: name });
        const wrong = trouble(response);
        if (wrong) return tell(wrong);
        const { answers } = await response.json();
        await showClasses(format(P_("%s is forgotten, with %d answer.", "%s is forgotten, with %d answers.", answers), name,
                                 answers), schoolClass.code);
      });
      list.append(element("li", {}, element("span", {}, name), forget));
    }
    return list;
  }

  // Names typed one a line, or read from a file of one name a line.
  function addingPupils(schoolClass, tell) {
    const id = `add-${schoolClass.code}`, fileId = `import-${schoolClass.code}`;
    const names = element("textarea", { id });
    const file = element("input", { id: fileId, type: "file", accept: ".txt,.csv,text/plain" });
    const form = element("form", {},
                         element("label", { htmlFor: id }, _("Add pupils, one name a line")), names,
                         element("div", {}, element("button", { type: "submit" }, _("Add"))),
                         element("label", { htmlFor: fileId }, _("Import a list of names, one a line")), file);
    async function add(text) {
      const pupils = text.split(/\r?\n/).map((line) => line.trim()).filter((line) => line);
      if (!pupils.length) return;
      const response = await post(`/api/class/${encodeURIComponent(schoolClass.code)}/pupils`, { pupils });
      const wrong = trouble(response);
      if (wrong) return tell(wrong);
      const { added } = await response.json();
      await showClasses(format(P_("%d pupil added to %s.", "%d pupils added to %s.", added), added, schoolClass.name),
                        schoolClass.code);
    }
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      add(names.value);
    });
    file.addEventListener("change", async () => {
      if (file.files.length) await add(await file.files[0].text());
    });
    return form;
  }

  async function classSection(schoolClass) {
    const code = encodeURIComponent(schoolClass.code);
    const headingId = `class-${schoolClass.code}`;
    const classSaid = element("p", { className: "said", role: "status" });
    const tell = (text) => { classSaid.textContent = text; };
    const section = element("section", { id: `section-${schoolClass.code}` });
    section.setAttribute("aria-labelledby", headingId);
    section.append(
      element("h2", { id: headingId }, format(_("Class %s"), schoolClass.name)),
      element("p", {}, _("Code: "), element("span", { className: "code" }, schoolClass.code)),
      element("p", {}, _("The pupils' link: "), element("a", { href: schoolClass.link }, schoolClass.link)),
      element("img", { className: "qr", src: `/api/class/${code}/qr.svg`,
                       alt: format(_("QR code of the link %s"), schoolClass.link) }),
      classSaid,
      element("h3", {}, _("Pupils")),
      schoolClass.pupils.length ? pupilList(schoolClass, tell) : element("p", {}, _("No pupils yet.")),
      addingPupils(schoolClass, tell));
    const report = await ask(`/api/class/${code}/report`);
    if (report && report.ok) {
      const { table, errors } = await report.json();
      const shown = (text, none) => (text ? element("pre", { tabIndex: 0 }, text) : element("p", {}, none));
      section.append(element("h3", {}, _("Report")), shown(table, _("No answers are recorded yet.")),
                     element("h3", {}, _("Named errors")), shown(errors, _("No errors are named.")));
    }
    return section;
  }

  // Every class of the teacher's, anew; `told` goes under the class `code`.
  async function showClasses(told = "", code = "") {
    const response = await ask("/api/teacher/classes");
    const wrong = trouble(response);
    if (wrong) {
      if (response && response.status === 401) showSignedIn(false);
      said.textContent = wrong;
      return;
    }
    const found = await response.json();
    const sections = await Promise.all(found.map(classSection));
    classes.replaceChildren(...(sections.length ? sections : [element("p", {}, _("You have no classes yet."))]));
    showSignedIn(true);
    said.textContent = "";
    const section = code && document.getElementById(`section-${code}`);
    if (section && told) {
      section.querySelector(".said").textContent = told;
      section.querySelector("h2").tabIndex = -1;
      section.querySelector("h2").focus();
    }
    await showSkills();
  }

  async function showSkills() {
    const body = document.getElementById("skills");
    if (body.children.length) return;
    const response = await ask("/api/skills");
    if (!response || !response.ok) return;
    for (const skill of await response.json()) {
      const row = element("tr");
      for (const value of [skill.operation, skill.step, skill.skill, skill.level, skill.name])
        row.append(element("td", {}, String(value)));
      body.append(row);
    }
  }

  // Signed in already (the session's cookie): the classes at once.
  (async () => {
    const hello = await ask("/api/hello");
    const who = hello && hello.ok ? await hello.json().catch(() => ({})) : {};
    if (who.teacher) await showClasses();
    else document.getElementById("teacher-name").focus();
  })();
})();
