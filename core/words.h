// The words the programs show, print and speak. Each sentence is written in
// English where it is used and marked, so that xgettext gathers it into the
// template po/quorvik-plus.pot; at run time it is looked up in the catalogue
// of the language in use, and stays English where there is none.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#ifndef __EMSCRIPTEN__
#include <libintl.h>

#include <cerrno>
#endif

// The catalogue's name, as the programs bind it (start_words).
inline constexpr const char* WORDS_DOMAIN = "quorvik-plus";

#ifdef __EMSCRIPTEN__
// The sentence in the language in use. "" stays "" (gettext would give the
// catalogue's header for it).
const char* translated(const char* english) __attribute__((format_arg(1)));
// The one of the two that goes with the number: in English `one` for 1 and
// `many` otherwise.
const char* translated(const char* one, const char* many, unsigned long number)
    __attribute__((format_arg(1), format_arg(2)));
#else
// The same, by the C library's gettext, here in the header: the store and the
// voice's and the window's modules, which link nothing of the project's, say
// their sentences through the catalogue the program has chosen too.
inline const char* translated(const char* english) __attribute__((format_arg(1)));
inline const char* translated(const char* one, const char* many, unsigned long number)
    __attribute__((format_arg(1), format_arg(2)));

inline const char* translated(const char* english) {
    if (!english || !*english) return english;
    int saved = errno;  // a sentence may be looked up between a failure and its report
    const char* words = dgettext(WORDS_DOMAIN, english);
    errno = saved;
    return words;
}

inline const char* translated(const char* one, const char* many, unsigned long number) {
    int saved = errno;
    const char* words = dngettext(WORDS_DOMAIN, one, many, number);
    errno = saved;
    return words;
}
#endif

// The sentence with the values in place of its %s, in order: for the code
// that links nothing of the project's, which has no format_text.
inline std::string words_with(const char* sentence, std::initializer_list<std::string_view> values) {
    std::string text = sentence;
    std::size_t at = 0;
    for (std::string_view value : values) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        at += value.size();
    }
    return text;
}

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
