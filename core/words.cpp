#include "core/words.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__

#include <cstdint>

#include "core/catalogues.h"

namespace {

std::uint32_t word_at(const unsigned char* mo, std::uint32_t offset) {
    return mo[offset] | mo[offset + 1] << 8 | mo[offset + 2] << 16 | static_cast<std::uint32_t>(mo[offset + 3]) << 24;
}

// The catalogue LANGUAGE names, the one start_words chose; null for English.
const CompiledCatalogue* catalogue_in_use() {
    const char* language = std::getenv("LANGUAGE");
    if (!language || !*language) return nullptr;
    for (std::size_t i = 0; i < COMPILED_CATALOGUE_COUNT; ++i)
        if (std::strcmp(COMPILED_CATALOGUES[i].language, language) == 0) return &COMPILED_CATALOGUES[i];
    return nullptr;
}

// The translation of the message id (a plural's id is its first form), each
// form after the one before its NUL; null when the catalogue has none.
const char* translation_of(const CompiledCatalogue& catalogue, const char* id, std::uint32_t& length) {
    const unsigned char* mo = catalogue.mo;
    std::uint32_t count = word_at(mo, 8), ids = word_at(mo, 12), translations = word_at(mo, 16);
    std::uint32_t low = 0, high = count;
    while (low < high) {
        std::uint32_t middle = (low + high) / 2;
        int order = std::strcmp(id, reinterpret_cast<const char*>(mo + word_at(mo, ids + 8 * middle + 4)));
        if (order == 0) {
            length = word_at(mo, translations + 8 * middle);
            return reinterpret_cast<const char*>(mo + word_at(mo, translations + 8 * middle + 4));
        }
        if (order < 0) high = middle;
        else low = middle + 1;
    }
    return nullptr;
}

}  // namespace

const char* translated(const char* english) {
    if (!english || !*english) return english;
    const CompiledCatalogue* catalogue = catalogue_in_use();
    std::uint32_t length = 0;
    const char* words = catalogue ? translation_of(*catalogue, english, length) : nullptr;
    return words && *words ? words : english;
}

// The catalogues compiled in so far take English's two forms of a plural.
const char* translated(const char* one, const char* many, unsigned long number) {
    const CompiledCatalogue* catalogue = catalogue_in_use();
    std::uint32_t length = 0;
    const char* words = catalogue ? translation_of(*catalogue, one, length) : nullptr;
    if (!words || !*words) return number == 1 ? one : many;
    if (number == 1) return words;
    std::size_t first = std::strlen(words);
    return first < length ? words + first + 1 : words;
}

std::string catalogue_language() {
    const CompiledCatalogue* catalogue = catalogue_in_use();
    return catalogue ? catalogue->language : "";
}

// The page hands on the languages asked for (?lang=, then the browser's) in
// LANGUAGE, the first first; the first with a catalogue stays there alone, a
// language's own catalogue serving its regions (de for de_CH). English, or
// none of them, leaves LANGUAGE empty: the sentences stay English.
void start_words() {
    const char* asked = std::getenv("LANGUAGE");
    std::string wanted = asked ? asked : "", chosen;
    for (std::size_t at = 0; at <= wanted.size() && chosen.empty();) {
        std::size_t end = wanted.find(':', at);
        if (end == std::string::npos) end = wanted.size();
        std::string language = wanted.substr(at, end - at);
        at = end + 1;
        for (char& c : language)
            if (c == '-') c = '_';
        if (language.compare(0, 2, "en") == 0 && (language.size() == 2 || language[2] == '_')) break;
        for (const std::string& tried : {language, language.substr(0, language.find('_'))})
            for (std::size_t i = 0; i < COMPILED_CATALOGUE_COUNT && chosen.empty() && !tried.empty(); ++i)
                if (tried == COMPILED_CATALOGUES[i].language) chosen = tried;
    }
    setenv("LANGUAGE", chosen.c_str(), 1);
}

#else

#include <libintl.h>
#include <unistd.h>

#include <climits>
#include <clocale>

namespace {

// The value of a field of a catalogue's header ("Language: de\n..."), "" without it.
std::string header_field(const char* header, const char* field) {
    std::string text = header ? header : "";
    std::string name = std::string(field) + ": ";
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (text.compare(at, name.size(), name) == 0) return text.substr(at + name.size(), end - at - name.size());
        at = end + 1;
    }
    return "";
}

bool c_locale(const char* name) { return !name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0; }

// The catalogues beside the program (build/bin/locale), else those of the
// installation it was built for.
std::string catalogue_directory() {
    char program[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
    if (n > 0) {
        std::string beside = std::string(program, static_cast<std::size_t>(n));
        beside = beside.substr(0, beside.rfind('/') + 1) + "locale";
        if (access(beside.c_str(), X_OK) == 0) return beside;
    }
    return QUORVIK_LOCALE_DIRECTORY;
}

}  // namespace

std::string catalogue_language() {
    int saved = errno;
    std::string language = header_field(dgettext(WORDS_DOMAIN, ""), "Language");
    errno = saved;
    return language;
}

void start_words() {
    std::setlocale(LC_MESSAGES, "");
    const char* language = std::getenv("LANGUAGE");
    if (c_locale(std::setlocale(LC_MESSAGES, nullptr)) && language && *language)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    bindtextdomain(WORDS_DOMAIN, catalogue_directory().c_str());
}

#endif
