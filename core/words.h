// The words the programs show, print and speak. Each sentence is written in
// English where it is used and marked, so that xgettext gathers it into the
// template po/quorvik-plus.pot; at run time it is looked up in the catalogue
// of the language in use, and stays English where there is none.
#pragma once

#include <string>

// The sentence in the language in use. "" stays "" (gettext would give the
// catalogue's header for it).
const char* translated(const char* english) __attribute__((format_arg(1)));
// The one of the two that goes with the number: in English `one` for 1 and
// `many` otherwise.
const char* translated(const char* one, const char* many, unsigned long number)
    __attribute__((format_arg(1), format_arg(2)));

// A sentence looked up where it is used.
#define _(english) translated(english)
// A sentence marked where it is kept (a table, a constant) and looked up with
// translated() where it is used.
#define N_(english) english
// A sentence with a number in it, in the form the number asks for.
#define P_(one, many, number) translated(one, many, number)
// Its two forms kept where they are written, looked up with translated(one,
// many, number) where the number is known.
#define NP_(one, many) one, many

// The language of the catalogue in use ("de", "qps"), "" for English: the
// voice speaks it.
std::string catalogue_language();

// The messages' language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), and where the catalogues are. Only the messages: numbers, the
// terminal's bytes and everything else stay in the C locale. Where the
// environment gives the C locale and LANGUAGE is set, the messages take
// C.UTF-8, for gettext reads LANGUAGE in no C locale but that one.
void start_words();
