// The words in the language asked for. qps, the pseudo-language the build
// makes, has every letter's case swapped outside the format directives, so
// that a sentence left in English shows.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/command_run.h"
#include "support/session.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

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


// --- Every screen in qps ---------------------------------------------------

// A file's name the sentence is given, not a word of it.
const char* const NAMES[] = {"printer-output.txt"};

// What a run showed and printed, line by line: each frame's rows, then the
// printer's pages. A program it starts from where it copied it to (the
// installer's welcome) runs away from build/bin and its catalogues: its frames,
// numbered from 1 again, are left out.
std::vector<std::string> shown_lines(const ProgramRun& run, const fs::path& directory) {
    std::vector<std::string> lines;
    int next = 1;
    for (const Frame& frame : run.frames) {
        if (frame.number != next) continue;
        ++next;
        for (int row = 1; row <= 25; ++row) {
            std::string line = frame.row_text(row);
            for (const char* name : NAMES)
                if (auto at = line.find(name); at != std::string::npos) line.replace(at, std::strlen(name), std::strlen(name), ' ');
            lines.push_back("frame " + std::to_string(frame.number) + "|" + line);
        }
    }
    std::ifstream printed(directory / "printer-output.txt");
    for (std::string line; std::getline(printed, line);) lines.push_back("printer|" + line);
    return lines;
}

// A word of an English line (two letters or more: a sign such as X or the R=
// of a remainder is no word) found again, letter for letter, at its place in
// the same line under qps is a sentence left unmarked.
std::vector<std::string> words_left_in_english(const std::vector<std::string>& english,
                                               const std::vector<std::string>& qps) {
    std::vector<std::string> left;
    for (std::size_t i = 0; i < english.size() && i < qps.size(); ++i) {
        const std::string& shown = english[i];
        for (std::size_t at = shown.find('|') + 1; at < shown.size();) {
            if (!std::isalpha(static_cast<unsigned char>(shown[at]))) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < shown.size() && std::isalpha(static_cast<unsigned char>(shown[end]))) ++end;
            if (end - at >= 2 && qps[i].compare(at, end - at, shown, at, end - at) == 0) {
                left.push_back(shown);
                break;
            }
            at = end;
        }
    }
    return left;
}

struct Screens {
    const char* what;
    const char* program;
    std::string input;
    std::map<std::string, std::string> environment;
    bool from_a_diskette = false;  // run where QUORVIK.EXE is, drive C a folder of its own
};

// RETURNs enough for any lesson of test number 1, then what the input ends with.
std::string lesson_then(const std::string& after) { return std::string(80, '\n') + after; }

const Screens EVERY_SCREEN[] = {
    {"the start menu", "ZORUR", "Q", {}},
    {"the welcome", "QUORVIK.EXE", "x", {}},
    // 491 + 41 first: its lesson to its end, then the right answer and a wrong one.
    {"an addition lesson", "addition", "1\n\nG2\n9999\n" + lesson_then("532\n\n0\n\nQ"), {}},
    {"a subtraction lesson", "subtraction", "1\n\nG2\n9999\n" + lesson_then("Q"), {}},
    {"a multiplication lesson", "multiplication", "1\n\nG2\n9999\n" + lesson_then("Q"), {}},
    {"a division lesson", "division", "1\n\nG2\n9999\n" + lesson_then("Q"), {}},
    // 432 is 491 + 41 without its carry: the coach says why, and marks the lesson's step.
    {"the coach's sentence", "addition", "1\n\nG2\n432\n\n432\n\n9999\n" + lesson_then("Q"),
     {{"QUORVIK_COACH", "1"}}},
    {"the score", "addition", "1\n\nG0\n\n\nQ", {{"QUORVIK_LEVEL", "1"}}},
    // A printer that cannot be written: the sheets land in printer-output.txt, and the menu says so.
    {"the worksheets", "addition", "1\n\nP\nH\nQ", {{"QUORVIK_PRINTER", "/nonexistent/printer"}}},
    // Welcome, drive, space, the copy, the product's welcome, done.
    {"the installer", "installer", "CC\nY\nxx", {}, true},
    {"the installer's end", "installer", "Q", {}, true},
};

TEST(Words, EveryScreenUnderQpsHasNoWordLeftInEnglish) {
    for (const Screens& screens : EVERY_SCREEN) {
        std::vector<std::string> lines[2];
        int status[2] = {};
        for (int run = 0; run < 2; ++run) {
            TemporaryDirectory work, drive_c;
            auto environment = screens.environment;
            if (screens.from_a_diskette) {
                fs::copy_file(fs::path(QUORVIK_BIN_DIR) / "QUORVIK.EXE", work / "QUORVIK.EXE");
                environment["QUORVIK_DRIVE_C"] = drive_c.string();
            }
            environment["HOME"] = work.string();
            environment["LANGUAGE"] = run == 0 ? "" : "qps";
            ProgramRun shown = run_headless(screens.program, screens.input, environment, work.string());
            ASSERT_GT(shown.frames.size(), 1u) << screens.what << shown.error_output;
            lines[run] = shown_lines(shown, work.path());
            status[run] = shown.exit_status;
        }
        EXPECT_EQ(lines[1].size(), lines[0].size()) << screens.what;
        EXPECT_EQ(status[1], status[0]) << screens.what;
        for (const std::string& left : words_left_in_english(lines[0], lines[1]))
            ADD_FAILURE() << screens.what << ": " << left;
    }
}

// The PDF worksheet and its answer key, as poppler reads their words back.
TEST(Words, ThePdfWorksheetUnderQpsHasNoWordLeftInEnglish) {
    std::vector<std::string> lines[2];
    for (int run = 0; run < 2; ++run) {
        TemporaryDirectory work;
        // cairo's fontconfig keeps what it loaded to the end, as the worksheets' own tests allow.
        std::map<std::string, std::string> environment{
            {"LANGUAGE", run == 0 ? "" : "qps"},
            {"QUORVIK_PUPIL", ""},
            {"LSAN_OPTIONS", "suppressions=" QUORVIK_TESTS_SOURCE_DIR "/worksheet/font_leaks.supp:print_suppressions=0"}};
        CommandRun made = run_command_line({std::string(QUORVIK_BIN_DIR) + "/quorvik-worksheet", "division", "7",
                                            "--answers", "-o", (work / "sheet.pdf").string()},
                                           "", environment);
        ASSERT_EQ(made.status, 0) << made.err;
        CommandRun text = run_command_line({"pdftotext", "-layout", (work / "sheet.pdf").string(), "-"});
        ASSERT_EQ(text.status, 0) << text.err;
        std::istringstream read(text.out);
        for (std::string line; std::getline(read, line);) lines[run].push_back("pdf|" + line);
    }
    ASSERT_GT(lines[0].size(), 10u);
    EXPECT_EQ(lines[1].size(), lines[0].size());
    for (const std::string& left : words_left_in_english(lines[0], lines[1])) ADD_FAILURE() << left;
}

// --- The teachers' programs under qps ----------------------------------------

struct Message {
    const char* what;
    const char* program;
    std::vector<std::string> arguments;  // @FILE@: a file holding `file`
    std::string input;
    std::vector<std::string> typed;  // echoed as the teacher typed them: not words of a sentence
    std::string file;
    std::map<std::string, std::string> environment = {};
    bool error_output_only = false;  // a tutor's frames are the screens' test
};

const Message TEACHERS_MESSAGES[] = {
    {"the server's help", "quorvik-server", {"--help"}, "", {}, ""},
    {"a server option it does not take", "quorvik-server", {"--9"}, "", {}, ""},
    {"a server command without its date", "quorvik-server", {"forget-before", "2027"}, "", {}, ""},
    {"the report's help", "quorvik-report", {"--help"}, "", {}, ""},
    {"a line that names no operation", "quorvik-report", {"diagnose"}, "9 1 2 3\n", {}, ""},
    {"a line without its answer", "quorvik-report", {"diagnose"}, "addition 1 2\n", {"addition"}, ""},
    {"a quotient that is not a whole number", "quorvik-report", {"diagnose"}, "division 81 9 x 0\n", {"division"}, ""},
    {"a bottom number of 1000", "quorvik-report", {"diagnose"}, "addition 999 1000 1999\n", {"addition"}, ""},
    {"a divisor of 0", "quorvik-report", {"diagnose"}, "division 81 0 9 0\n", {"division"}, ""},
    {"a file that is no export of records", "quorvik-report", {"import", "@FILE@"}, "", {}, "1,2\n"},
    {"an export with a row that is not one", "quorvik-report", {"import", "@FILE@"}, "", {},
     "pupil,tutor,test_number,question_number,top,bottom,attempt,answer,remainder,right,lesson,lessons_before,"
     "lesson_pauses,lesson_finished,seconds,answered_at,source,extra,drill\n1,2\n"},
    // The store's reasons.
    {"records at no absolute path", "quorvik-report", {"--records", "r.sqlite"}, "", {"r.sqlite"}, ""},
    {"a records file that is none", "quorvik-report", {"--records", "@FILE@"}, "", {}, "1,2\n"},
    // The window's module, which says why it cannot open.
    {"a window without a display", "addition", {}, "", {}, "",
     {{"QUORVIK_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"QUORVIK_RECORDS", ""}}, true},
};

TEST(Words, TheTeachersProgramsUnderQpsSayNothingInEnglish) {
    for (const Message& message : TEACHERS_MESSAGES) {
        std::vector<std::string> lines[2];
        int status[2] = {};
        for (int run = 0; run < 2; ++run) {
            TemporaryDirectory work;
            std::vector<std::string> command{std::string(QUORVIK_BIN_DIR) + "/" + message.program};
            std::vector<std::string> typed = message.typed;
            for (std::string argument : message.arguments) {
                if (argument == "@FILE@") {
                    argument = (work / "answers.csv").string();
                    std::ofstream(argument) << message.file;
                    typed.push_back(argument);
                }
                command.push_back(argument);
            }
            auto environment = message.environment;
            environment.insert({{"LANGUAGE", run == 0 ? "" : "qps"}, {"HOME", work.string()},
                                {"QUORVIK_RECORDS", (work / "r.sqlite").string()}});
            CommandRun said = run_command_line(command, message.input, environment);
            if (message.error_output_only) said.out.clear();
            for (auto [where, text] : {std::pair{"out|", said.out}, std::pair{"err|", said.err}}) {
                for (const std::string& word : typed)
                    for (std::size_t at; (at = text.find(word)) != std::string::npos;) text.replace(at, word.size(), word.size(), ' ');
                std::istringstream read(text);
                for (std::string line; std::getline(read, line);) lines[run].push_back(where + line);
            }
            status[run] = said.status;
        }
        ASSERT_FALSE(lines[0].empty()) << message.what;
        EXPECT_EQ(lines[1].size(), lines[0].size()) << message.what;
        EXPECT_EQ(status[1], status[0]) << message.what;
        for (const std::string& left : words_left_in_english(lines[0], lines[1]))
            ADD_FAILURE() << message.what << ": " << left;
    }
}

}  // namespace
