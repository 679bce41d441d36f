"use strict";
// The page's words, looked up in the catalogue of the language asked for
// (?lang=, then the browser's languages in their order, the first the page
// has a catalogue of; English before it keeps English). The catalogues are
// those of the programs, put in by the build (web/page_catalogues.mjs) with
// only the sentences marked in the page's files and its HTML: _() where a
// sentence is said, P_() for one with a number, in the form the catalogue's
// Plural-Forms gives that number.
window.QuorvikWords = (() => {
  const CATALOGUES = @QUORVIK_PAGE_CATALOGUES@;

  // The language asked for first that has a catalogue (de for de-CH too), "" for English.
  function chosen(asked) {
    for (const tag of asked) {
      const language = String(tag).replace(/-/g, "_");
      if (/^en(_|$)/.test(language)) return "";
      for (const tried of [language, language.split("_")[0]])
        if (tried && Object.hasOwn(CATALOGUES, tried)) return tried;
    }
    return "";
  }
  const query = new URLSearchParams(location.search);
  const language = chosen([query.get("lang"), ...(navigator.languages || [navigator.language])].filter(Boolean));
  const catalogue = language ? CATALOGUES[language] : null;

  const _ = (english) => {
    const words = catalogue && Object.hasOwn(catalogue.words, english) ? catalogue.words[english] : "";
    return typeof words === "string" && words ? words : english;
  };
  const P_ = (one, many, number) => {
    const forms = catalogue && Object.hasOwn(catalogue.words, one) ? catalogue.words[one] : null;
    if (!Array.isArray(forms)) return number === 1 ? one : many;
    return forms[catalogue.plural(number)] || forms[forms.length - 1];
  };
  // The sentence with its values in place of %s and %d (or %1$s, %2$d, in a
  // language's own order); %% is a %.
  function format(text, ...values) {
    let next = 0;
    return text.replace(/%(?:(\d+)\$)?([sd%])/g, (directive, at, kind) =>
      kind === "%" ? "%" : String(values[at ? Number(at) - 1 : next++]));
  }

  // The page's HTML, its text and the attributes read out (aria-label, title,
  // alt, placeholder), each looked up as it is written with its blanks run
  // together.
  const READ_ATTRIBUTES = ["aria-label", "title", "alt", "placeholder"];
  const written = (text) => text.replace(/\s+/g, " ").trim();
  function translateDocument() {
    const root = document.documentElement;
    if (!catalogue) return;
    document.documentElement.lang = language.replace(/_/g, "-");
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, {
      acceptNode: (node) => (node.parentElement.closest("script, style") ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT),
    });
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const english = written(node.data);
      if (!english) continue;
      const [before, after] = [/^\s*/.exec(node.data)[0], /\s*$/.exec(node.data)[0]];
      node.data = before + _(english) + after;
    }
    for (const element of root.querySelectorAll(READ_ATTRIBUTES.map((name) => `[${name}]`).join(",")))
      for (const name of READ_ATTRIBUTES)
        if (element.hasAttribute(name)) element.setAttribute(name, _(written(element.getAttribute(name))));
  }

  // The page's scripts come at the end of its body: its HTML is all there.
  translateDocument();
  return { language, _, P_, N_: (english) => english, format };
})();
