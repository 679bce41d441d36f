"use strict";
// The page on the school's server (quorvik-server): `GET /api/hello` answers
// there in JSON, and nowhere else. A device nobody has signed in on asks for
// the class code (`/?class=CODE` fills it in), shows the class's pupils as
// large buttons, and the one tapped is signed in on this device until "Sign
// out" or 30 days; the tutors then keep that pupil's records on the server.
window.QuorvikSchool = (() => {
  const { _, format } = QuorvikWords;
  const SIGNED_IN = "quorvik-plus-pupil";
  const SESSION_DAYS = 30;
  const NO_ANSWER_MS = 5000;
  const NOT_REACHED = _("The school's server does not answer. Try again in a moment.");
  const TOO_MANY = _("Too many tries. Wait ten minutes, then try again.");

  const ask = (...args) => QuorvikRecords.ask(...args);
  const post = (url, body) =>
    ask(url, { method: "POST", headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body) });

  // The pupil signed in on this device, while the sign-in lasts.
  function remembered() {
    try {
      const pupil = JSON.parse(localStorage.getItem(SIGNED_IN));
      if (pupil && Date.now() - pupil.since < SESSION_DAYS * 86400000) return pupil;
    } catch {}
    return null;
  }

  // "server" when the school's server answered, "gone" when nothing answered, null on any other server.
  async function whereAmI() {
    try {
      const response = await ask("/api/hello");
      if (!response.ok || !/^application\/json\b/.test(response.headers.get("Content-Type") ?? "")) return null;
      await response.json();
      return "server";
    } catch (error) {
      return error instanceof SyntaxError ? null : "gone";
    }
  }

  function element(tag, properties = {}, ...children) {
    const made = Object.assign(document.createElement(tag), properties);
    made.append(...children);
    return made;
  }

  // The class code, then the class's names: resolves with the pupil tapped, once the server has signed it in.
  function signIn(query) {
    return new Promise((resolve) => {
      const code = element("input", { id: "class-code", type: "text", autocomplete: "off", spellcheck: false,
                                      autocapitalize: "characters", required: true, maxLength: 32 });
      const form = element("form", { id: "class-form" },
                           element("label", { htmlFor: "class-code" }, _("Class code")), code,
                           element("button", { type: "submit" }, _("Show the class")));
      const said = element("p", { id: "class-said", role: "status" });
      const names = element("div", { id: "pupils", role: "group" });
      const heading = element("h1", {}, _("Quorvik Plus"));
      const section = element("main", { id: "school" }, heading, form, said, names);
      // The tutors' page behind is out of reach, for the eye, the keys and screen readers alike.
      const behind = [...document.body.children];
      for (const part of behind) part.inert = true;
      document.body.append(section);

      async function showClass(typed) {
        const classCode = typed.trim().toUpperCase();  // tablets capitalise
        if (!classCode) return;
        said.textContent = "";
        names.replaceChildren();
        let response;
        try {
          response = await ask(`/api/class/${encodeURIComponent(classCode)}/pupils`);
        } catch {
          said.textContent = NOT_REACHED;
          return;
        }
        if (response.status === 404) said.textContent = format(_("No class has the code %s."), classCode);
        else if (response.status === 429) said.textContent = TOO_MANY;
        if (!response.ok) {
          if (!said.textContent) said.textContent = NOT_REACHED;
          return;
        }
        const pupils = await response.json();
        names.setAttribute("aria-labelledby", "pupils-heading");
        names.append(element("h2", { id: "pupils-heading" }, _("Who is learning today?")));
        for (const name of pupils) {
          const button = element("button", { type: "button", className: "pupil" }, name);
          button.addEventListener("click", () => choose(classCode, name));
          names.append(button);
        }
        names.querySelector("button")?.focus();
      }

      async function choose(classCode, name) {
        let response;
        try {
          response = await post("/api/pupil/sign-in", { class: classCode, pupil: name });
        } catch {
          response = null;
        }
        if (!response || !response.ok) {
          said.textContent = response?.status === 429 ? TOO_MANY
                                                      : NOT_REACHED;
          return;
        }
        const pupil = { class: classCode, name, since: Date.now() };
        localStorage.setItem(SIGNED_IN, JSON.stringify(pupil));
        section.remove();
        for (const part of behind) part.inert = false;
        resolve(pupil);
      }

      form.addEventListener("submit", (event) => {
        event.preventDefault();
        showClass(code.value);
      });
      // The link the teacher hands out.
      const given = query.get("class");
      if (given) {
        code.value = given.trim().toUpperCase();
        showClass(given);
      } else {
        code.focus();
      }
    });
  }

  function signOut() {
    localStorage.removeItem(SIGNED_IN);
    post("/api/sign-out").catch(() => {}).finally(() => location.assign("/"));
  }

  // null away from the school's server: the page is as on any web server. Else the pupil signed in (asked for
  // first when nobody is) and its records; "Sign out" goes beside the switches in `bar`.
  async function join(query, bar) {
    if (location.protocol === "file:") return null;
    const where = await whereAmI();
    let pupil = remembered();
    // Signed in before here, and the server gone for now: the answers wait in the outbox.
    if (where === null || (where === "gone" && !pupil)) return null;
    if (!pupil) pupil = await signIn(query);
    const out = element("button", { type: "button", id: "sign-out" }, _("Sign out"));
    out.addEventListener("click", signOut);
    const who = element("span", { id: "signed-in" }, pupil.name);
    const said = element("span", { id: "outbox-said", role: "status" });
    bar.append(who, out, said);
    const tell = (text) => {
      said.textContent = text;
      window.dispatchEvent(new Event("resize"));  // the switches may take another line
    };
    const records = QuorvikRecords.forSchool(pupil, tell, () => {
      localStorage.removeItem(SIGNED_IN);
      tell(_("The school's server has signed you out: sign in again and the answers waiting go with you."));
    });
    window.dispatchEvent(new Event("resize"));
    return { pupil, records };
  }

  return { join };
})();
