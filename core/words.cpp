#include "core/words.h"

#ifdef __EMSCRIPTEN__

const char* translated(const char* english) { return english; }

const char* translated(const char* one, const char* many, unsigned long number) {
    return number == 1 ? one : many;
}

void start_words() {}

#else

#include <libintl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* DOMAIN = "quorvik-plus";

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

const char* translated(const char* english) {
    if (!english || !*english) return english;
    int saved = errno;  // a sentence may be looked up between a failure and its report
    const char* words = dgettext(DOMAIN, english);
    errno = saved;
    return words;
}

const char* translated(const char* one, const char* many, unsigned long number) {
    int saved = errno;
    const char* words = dngettext(DOMAIN, one, many, number);
    errno = saved;
    return words;
}

void start_words() {
    std::setlocale(LC_MESSAGES, "");
    const char* language = std::getenv("LANGUAGE");
    if (c_locale(std::setlocale(LC_MESSAGES, nullptr)) && language && *language)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    bindtextdomain(DOMAIN, catalogue_directory().c_str());
}

#endif
