// The words in the language asked for. qps, the pseudo-language the build
// makes, has every letter's case swapped outside the format directives, so
// that a sentence left in English shows.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "support/command_run.h"

namespace {

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

CommandRun help_of(const std::string& program, const std::map<std::string, std::string>& environment) {
    return run_command_line({std::string(QUORVIK_BIN_DIR) + "/" + program, "--help"}, "", environment);
}

// A variable set to "" is unset.
struct Setting {
    const char* what;
    std::map<std::string, std::string> environment;
};

const Setting QPS_WHATEVER_THE_LOCALE[] = {
    {"no locale at all", {{"LANGUAGE", "qps"}, {"LANG", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}},
    {"LANG=C", {{"LANGUAGE", "qps"}, {"LANG", "C"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}},
    {"LANG=C.UTF-8", {{"LANGUAGE", "qps"}, {"LANG", "C.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}},
    {"LC_ALL=C", {{"LANGUAGE", "qps"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C"}, {"LC_MESSAGES", ""}}},
    {"LC_MESSAGES=POSIX", {{"LANGUAGE", "qps"}, {"LANG", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", "POSIX"}}},
    {"a locale not installed", {{"LANGUAGE", "qps"}, {"LANG", "xx_YY.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}},
};

TEST(Words, LanguageQpsIsFoundWhateverTheLocale) {
    for (const Setting& setting : QPS_WHATEVER_THE_LOCALE) {
        CommandRun run = help_of("addition", setting.environment);
        EXPECT_EQ(run.status, 0) << setting.what;
        // The program's name is an argument of the sentence, not a word of it.
        EXPECT_EQ(first_line(run.out), "uSAGE: addition [--HELP] [--VERSION]") << setting.what;
    }
}

const Setting ENGLISH[] = {
    {"no LANGUAGE", {{"LANGUAGE", ""}, {"LANG", "C"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}},
    {"a language without a catalogue", {{"LANGUAGE", "xx"}, {"LANG", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}},
    {"qps named in LANG only", {{"LANGUAGE", ""}, {"LANG", "qps"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}},
};

TEST(Words, WithoutACatalogueTheWordsAreEnglish) {
    for (const Setting& setting : ENGLISH) {
        CommandRun run = help_of("addition", setting.environment);
        EXPECT_EQ(first_line(run.out), "Usage: addition [--help] [--version]") << setting.what;
    }
}

}  // namespace
