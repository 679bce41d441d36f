// Puts the catalogues into the page's words (web/words.js has
// @QUORVIK_PAGE_CATALOGUES@): of each language's catalogue, as msgfmt made
// it, the sentences of the page's own files, and its Plural-Forms as the
// function that picks a form for a number.
// node page_catalogues.mjs WORDS_JS OUTPUT PAGE_IDS.mo LANGUAGE=CATALOGUE.mo...
import fs from "node:fs";

// A GNU .mo file's messages: id (a plural's forms joined by NUL) to translation.
export function readMo(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const little = view.getUint32(0, true) === 0x950412de;
  if (!little && view.getUint32(0, false) !== 0x950412de) throw new Error("not a GNU .mo file");
  const word = (at) => view.getUint32(at, little);
  const text = new TextDecoder("utf-8");
  const string = (table, i) => text.decode(bytes.subarray(word(table + 8 * i + 4), word(table + 8 * i + 4) + word(table + 8 * i)));
  const messages = new Map();
  for (let i = 0, count = word(8); i < count; ++i) messages.set(string(word(12), i), string(word(16), i));
  return messages;
}

// The catalogue's choice of a plural form as JavaScript: its expression in n
// alone (C's, which JavaScript reads alike), English's without one.
export function pluralFunction(header) {
  const found = /^Plural-Forms:.*\bplural=([^;\n]*)/m.exec(header);
  const expression = found ? found[1].trim() : "n != 1";
  if (!/^[n0-9\s()?:%!=<>&|]+$/.test(expression)) throw new Error(`Plural-Forms this page cannot read: ${expression}`);
  return `(n) => +(${expression})`;
}

// The page's part of a catalogue: `ids` the page's messages, `messages` the language's.
export function pageCatalogue(ids, messages) {
  const words = {};
  for (const id of ids) {
    if (!id) continue;
    const translation = messages.get(id);
    if (!translation) continue;
    const [one] = id.split("\0");
    words[one] = id.includes("\0") ? translation.split("\0") : translation;
  }
  return `{ plural: ${pluralFunction(messages.get("") ?? "")}, words: ${JSON.stringify(words)} }`;
}

export function pageCatalogues(ids, catalogues) {
  const rows = Object.entries(catalogues).map(([language, messages]) => `${JSON.stringify(language)}: ${pageCatalogue(ids, messages)}`);
  return `{${rows.join(", ")}}`;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [source, output, pageIds, ...pairs] = process.argv.slice(2);
  const ids = [...readMo(fs.readFileSync(pageIds)).keys()];
  const catalogues = Object.fromEntries(pairs.map((pair) => {
    const [language, file] = pair.split("=");
    return [language, readMo(fs.readFileSync(file))];
  }));
  const words = fs.readFileSync(source, "utf8");
  if (!words.includes("@QUORVIK_PAGE_CATALOGUES@")) throw new Error(`${source} has no @QUORVIK_PAGE_CATALOGUES@`);
  const made = words.replace("@QUORVIK_PAGE_CATALOGUES@", () => pageCatalogues(ids, catalogues));
  if (!fs.existsSync(output) || fs.readFileSync(output, "utf8") !== made) fs.writeFileSync(output, made);
}
