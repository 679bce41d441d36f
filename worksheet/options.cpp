/*
 * Turns the words of the command line into an Options, or into no result and one line of error.
 * parse_options walks the arguments once: take_value stores the value of an option that has one,
 * flags are set in place, and words that are no option are kept as operands. Only after the walk
 * does it read the tutor and the test number, check which options go together, and let
 * pupil::asked_sheet settle what the sheet is. The first fault found ends the work, and `error`
 * has to come in empty.
 */
#include "worksheet/options.h"

#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "core/number_reading.h"
#include "core/text.h"
#include "core/words.h"
#include "diagnosis/catalogue.h"
#include "worksheet/operations.h"

namespace worksheet {

// N_ is gettext's customary mark for a text that is translated where it is used, not here. The 999
// copies in it are plain text, so a change of MOST_COPIES has to be made here too.
const char* const HELP_TEXT = N_(
    "Usage: quorvik-worksheet [--help] [--version] TUTOR TEST_NUMBER [-o FILE.pdf] [--answers]\n"
    "                         [--paper a4|letter] [--print [--printer NAME] [--copies N]] [--force]\n"
    "                         [--level N] [--generator N] [--skill ID] [--for-error ID | --for-pupil NAME]\n"
    "\n"
    "Makes the 20-question worksheet of a Quorvik Plus tutor as a PDF page to print:\n"
    "the same problems, in the same order, as the tutor poses for that test number.\n"
    "\n"
    "  TUTOR            addition, subtraction, multiplication or division\n"
    "  TEST_NUMBER      the test number typed in the tutor, read as the tutors read\n"
    "                   it: a leading 0 octal (0100 is 64), 0x hexadecimal, the low\n"
    "                   16 bits of a larger one (65535 is -1); 0 and below as typed\n"
    "  -o FILE.pdf      the file to write (default: TUTOR-TEST_NUMBER.pdf here,\n"
    "                   TUTOR-TEST_NUMBER-answers.pdf with --answers)\n"
    "  --answers        add the answer key, pages of its own for the teacher\n"
    "  --paper a4|letter\n"
    "                   the paper size (default: the system's paper, else A4)\n"
    "  --print          send the PDF to the printer (lp) as one job\n"
    "                   instead of writing a file\n"
    "  --printer NAME   with --print: the printer (default: the system's default printer)\n"
    "  --copies N       with --print: the number of copies, 1 to 999 (default: 1)\n"
    "  --force          replace FILE.pdf if it exists (otherwise it is kept)\n"
    "  --level N        the problems of level N, as the tutors pose them with\n"
    "                   QUORVIK_LEVEL=N: 1 one-digit facts, 2 two-digit numbers,\n"
    "                   3 (the default) numbers up to 999\n"
    "  --generator N    with --level 1 or 2: the problems of that version of the\n"
    "                   levels' generator, the one a sheet printed before names\n"
    "                   (1: before the facts of level 1 had few zeros; default 2)\n"
    "  --skill ID       the problems of one skill of the path, at its level (as\n"
    "                   quorvik-report skills lists them, subtraction.borrowing, ...)\n"
    "  --for-error ID   a sheet to practise against a systematic error (as\n"
    "                   quorvik-report names it, sub-borrow-no-decrement, ...):\n"
    "                   at least 12 of its 20 problems show the error; with\n"
    "                   --level or --skill every problem is of that level, and\n"
    "                   those that show the error as many as the level has\n"
    "  --for-pupil NAME the sheet for the pupil at TUTOR, as its records place it:\n"
    "                   at its level and on the skill it is learning, made to show\n"
    "                   the error quorvik-report diagnose names first, when it can\n"
    "                   show at that level\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "A sheet of a level, a skill or an error says what it is at its foot, as\n"
    "quorvik-report enter takes it to have the answers written on it recorded.\n"
    "\n"
    "Exit status: 0 done, 1 the file could not be written or printed, 2 bad arguments.\n");

// QUORVIK_VERSION has to be a string literal, since the compiler joins it to its neighbours.
const char* const VERSION_TEXT = "quorvik-worksheet (Quorvik Plus) " QUORVIK_VERSION "\n";

namespace {

constexpr int MOST_COPIES = 999;
// As lpadmin takes a printer's name.
constexpr std::size_t LONGEST_PRINTER_NAME = 127;

bool read_whole_number(const std::string& text, int& number, int lowest, int highest) {
    const char* end = text.data() + text.size();
    // from_chars reads decimal, skips no blanks and takes no plus sign; empty text and a number
    // too large for an int fail.
    auto [stop, failure] = std::from_chars(text.data(), end, number);
    // The whole text has to be used up, so 12x fails at the x. `number` may have changed even when
    // the result is false: 1000 copies is stored before the range refuses it.
    return failure == std::errc() && stop == end && number >= lowest && number <= highest;
}

// A name lp takes as a printer's and nothing else: no option, no blanks or
// control characters, none of the characters CUPS keeps out of printer names.
bool is_printer_name(const std::string& name) {
    if (name.empty() || name.size() > LONGEST_PRINTER_NAME || name[0] == '-') return false;
    // Unsigned, so that the bytes of an accented UTF-8 letter, which are above 127, do not turn
    // negative and count as below a blank.
    for (unsigned char ch : name)
        if (ch <= ' ' || ch == 127 || std::string_view("/\\?'\"#").find(static_cast<char>(ch)) != std::string_view::npos)
            return false;
    return true;
}

// The options that take a value, and where it goes.
bool take_value(Options& options, pupil::SheetAsked& asked, const std::string& option, const std::string& value,
                std::string& error) {
    // The branches report a bad value through `error` alone, and an empty one at the end means the
    // value was taken. A field may hold a refused value by then, but parse_options returns no
    // options in that case.
    if (option == "-o") {
        if (value.empty()) error = _("-o needs a file name");
        options.output = value;
    } else if (option == "--paper") {
        if (value == "a4")
            options.paper = PaperChoice::A4;
        else if (value == "letter")
            options.paper = PaperChoice::LETTER;
        else
            error = format_text(_("paper \"%s\" is not a4 or letter"), value.c_str());
    } else if (option == "--printer") {
        if (!is_printer_name(value)) error = format_text(_("\"%s\" is not a printer's name"), value.c_str());
        options.printer = value;
    } else if (option == "--copies") {
        if (!read_whole_number(value, options.copies, 1, MOST_COPIES))
            error = format_text(_("copies \"%s\" is not a whole number from 1 to %d"), value.c_str(), MOST_COPIES);
    } else if (option == "--level") {
        // This and the next three are kept as typed; asked_sheet reads them together once the
        // tutor is known.
        asked.level = value;
    } else if (option == "--generator") {
        asked.generator = value;
    } else if (option == "--skill") {
        asked.skill = value;
    } else if (option == "--for-error") {
        asked.error = value;
    } else if (option == "--for-pupil") {
        // An empty name has to be refused: parse_options tells from an empty for_pupil that the
        // option was not given.
        if (value.empty()) error = _("--for-pupil needs the pupil's name");
        options.for_pupil = value;
    }
    return error.empty();
}

}  // namespace

std::string default_output(const Options& options, const pupil::SheetKind& sheet) {
    // The number is the one read, not the digits typed: addition 0100 gives addition-64.pdf, and
    // with --answers addition-64-answers.pdf. A test number of -1 leaves two hyphens,
    // addition--1.pdf.
    std::string name = options.tutor + "-" + std::to_string(options.test_number);
    if (sheet.skill) name += "-" + std::string(sheet.skill->id);
    if (sheet.error) name += "-" + std::string(diagnosis::error_name(*sheet.error));
    return name + (options.answers ? "-answers" : "") + ".pdf";
}

std::optional<Options> parse_options(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    pupil::SheetAsked asked;
    std::vector<std::string> operands;
    // The options with a value seen so far. Besides catching repeats, it tells an option given
    // from one left at its default, which options.copies could not show for --copies 1.
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The first of these ends the reading with success, without a tutor or test number. What
        // stands before it has been checked already, so --copies 0 --help is still an error.
        if (argument == "--help" || argument == "--version") {
            (argument == "--help" ? options.help : options.version) = true;
            return options;
        }
        if (argument == "-o" || argument == "--paper" || argument == "--printer" || argument == "--copies" ||
            argument == "--level" || argument == "--generator" || argument == "--skill" || argument == "--for-error" ||
            argument == "--for-pupil") {
            // Checked before the ++i below, which would otherwise step past the last argument.
            if (i + 1 == arguments.size()) {
                error = format_text(_("%s needs a value"), argument.c_str());
                return std::nullopt;
            }
            if (!given.insert(argument).second) {
                error = format_text(_("%s is given twice"), argument.c_str());
                return std::nullopt;
            }
            // The next word is the value whatever it looks like, so -o --help names a file --help.
            if (!take_value(options, asked, argument, arguments[++i], error)) return std::nullopt;
        } else if (argument == "--answers") {
            options.answers = true;
        } else if (argument == "--print") {
            options.print = true;
        } else if (argument == "--force") {
            options.force = true;
        } else if (argument.size() > 1 && argument[0] == '-' && !read_test_number(argument)) {
            // A word that read_test_number accepts does not get here, so a negative test number
            // becomes an operand; so does a lone hyphen.
            error = format_text(_("unknown option %s"), argument.c_str());
            return std::nullopt;
        } else {
            // Operands may stand anywhere among the options; only their own order counts, the
            // tutor first.
            operands.push_back(argument);
        }
    }
    if (operands.size() < 2) {
        error = _("TUTOR and TEST_NUMBER are needed");
        return std::nullopt;
    }
    if (operands.size() > 2) {
        error = format_text(_("unexpected argument %s"), operands[2].c_str());
        return std::nullopt;
    }
    options.tutor = operands[0];
    // Refusing an unknown tutor here is what lets the result of find_operation be dereferenced
    // further down.
    if (!find_operation(options.tutor)) {
        error = format_text(_("tutor \"%s\" is not addition, subtraction, multiplication or division"),
                            options.tutor.c_str());
        return std::nullopt;
    }
    auto test_number = read_test_number(operands[1]);
    if (!test_number) {
        error = format_text(_("test number \"%s\" is not a number as the tutors read one"), operands[1].c_str());
        return std::nullopt;
    }
    options.test_number = *test_number;
    options.test_number_note = test_number_note(operands[1], *test_number);
    // Which options go together is checked after the walk because they come in any order: --copies
    // 2 --print is as good as --print --copies 2.
    if (options.print && given.count("-o")) {
        error = _("--print sends the worksheet to the printer: it takes no -o");
        return std::nullopt;
    }
    for (const char* option : {"--printer", "--copies"}) {
        if (!options.print && given.count(option)) {
            error = format_text(_("%s goes with --print"), std::string(option).c_str());
            return std::nullopt;
        }
    }
    if (given.count("--for-error") && given.count("--for-pupil")) {
        error = _("--for-error and --for-pupil are one or the other");
        return std::nullopt;
    }
    // asked_sheet is told only that the sheet is for a pupil; the name stays in options.for_pupil.
    asked.for_pupil = !options.for_pupil.empty();
    auto sheet = pupil::asked_sheet(*find_operation(options.tutor), asked, error);
    if (!sheet) return std::nullopt;
    options.sheet = *sheet;
    // The sheet and the sheet with its key are different files; so is a sheet for a skill or an error.
    // With --for-pupil they are known once the records are read.
    if (!options.print && !given.count("-o") && options.for_pupil.empty())
        options.output = default_output(options, options.sheet);
    // The output is still empty here with --print, and with --for-pupil when no -o was given.
    return options;
}

}  // namespace worksheet
