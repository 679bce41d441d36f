#include "worksheet/options.h"

#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "core/number_reading.h"
#include "diagnosis/catalogue.h"
#include "worksheet/operations.h"

namespace worksheet {

const char* const HELP_TEXT =
    "Usage: quorvik-worksheet [--help] [--version] TUTOR TEST_NUMBER [-o FILE.pdf] [--answers]\n"
    "                         [--paper a4|letter] [--print [--printer NAME] [--copies N]] [--force]\n"
    "                         [--level N] [--for-error ID | --for-pupil NAME]\n"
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
    "  --for-error ID   a sheet to practise against a systematic error (as\n"
    "                   quorvik-report names it, sub-borrow-no-decrement, ...):\n"
    "                   at least 12 of its 20 problems show the error\n"
    "  --for-pupil NAME the same for the error quorvik-report diagnose names in\n"
    "                   the pupil's records at TUTOR\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 done, 1 the file could not be written or printed, 2 bad arguments.\n";

const char* const VERSION_TEXT = "quorvik-worksheet (Quorvik Plus) " QUORVIK_VERSION "\n";

namespace {

constexpr int MOST_COPIES = 999;
// As lpadmin takes a printer's name.
constexpr std::size_t LONGEST_PRINTER_NAME = 127;

bool read_whole_number(const std::string& text, int& number, int lowest, int highest) {
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, number);
    return failure == std::errc() && stop == end && number >= lowest && number <= highest;
}

// A name lp takes as a printer's and nothing else: no option, no blanks or
// control characters, none of the characters CUPS keeps out of printer names.
bool is_printer_name(const std::string& name) {
    if (name.empty() || name.size() > LONGEST_PRINTER_NAME || name[0] == '-') return false;
    for (unsigned char ch : name)
        if (ch <= ' ' || ch == 127 || std::string_view("/\\?'\"#").find(static_cast<char>(ch)) != std::string_view::npos)
            return false;
    return true;
}

// The options that take a value, and where it goes.
bool take_value(Options& options, const std::string& option, const std::string& value, std::string& error) {
    if (option == "-o") {
        if (value.empty()) error = "-o needs a file name";
        options.output = value;
    } else if (option == "--paper") {
        if (value == "a4")
            options.paper = PaperChoice::A4;
        else if (value == "letter")
            options.paper = PaperChoice::LETTER;
        else
            error = "paper \"" + value + "\" is not a4 or letter";
    } else if (option == "--printer") {
        if (!is_printer_name(value)) error = "\"" + value + "\" is not a printer's name";
        options.printer = value;
    } else if (option == "--copies") {
        if (!read_whole_number(value, options.copies, 1, MOST_COPIES))
            error = "copies \"" + value + "\" is not a whole number from 1 to " + std::to_string(MOST_COPIES);
    } else if (option == "--level") {
        if (!read_whole_number(value, options.level, 1, 3)) error = "level \"" + value + "\" is not 1, 2 or 3";
    } else if (option == "--for-error") {
        if (!diagnosis::find_error(value)) error = "no systematic error is named \"" + value + "\"";
        options.for_error = value;
    } else if (option == "--for-pupil") {
        if (value.empty()) error = "--for-pupil needs the pupil's name";
        options.for_pupil = value;
    }
    return error.empty();
}

}  // namespace

std::string default_output(const Options& options, const std::string& error) {
    return options.tutor + "-" + std::to_string(options.test_number) + (error.empty() ? "" : "-" + error) +
           (options.answers ? "-answers" : "") + ".pdf";
}

std::optional<Options> parse_options(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    std::vector<std::string> operands;
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "--version") {
            (argument == "--help" ? options.help : options.version) = true;
            return options;
        }
        if (argument == "-o" || argument == "--paper" || argument == "--printer" || argument == "--copies" ||
            argument == "--level" || argument == "--for-error" || argument == "--for-pupil") {
            if (i + 1 == arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            if (!given.insert(argument).second) {
                error = argument + " is given twice";
                return std::nullopt;
            }
            if (!take_value(options, argument, arguments[++i], error)) return std::nullopt;
        } else if (argument == "--answers") {
            options.answers = true;
        } else if (argument == "--print") {
            options.print = true;
        } else if (argument == "--force") {
            options.force = true;
        } else if (argument.size() > 1 && argument[0] == '-' && !read_test_number(argument)) {
            error = "unknown option " + argument;
            return std::nullopt;
        } else {
            operands.push_back(argument);
        }
    }
    if (operands.size() < 2) {
        error = "TUTOR and TEST_NUMBER are needed";
        return std::nullopt;
    }
    if (operands.size() > 2) {
        error = "unexpected argument " + operands[2];
        return std::nullopt;
    }
    options.tutor = operands[0];
    if (!find_operation(options.tutor)) {
        error = "tutor \"" + options.tutor + "\" is not addition, subtraction, multiplication or division";
        return std::nullopt;
    }
    auto test_number = read_test_number(operands[1]);
    if (!test_number) {
        error = "test number \"" + operands[1] + "\" is not a number as the tutors read one";
        return std::nullopt;
    }
    options.test_number = *test_number;
    options.test_number_note = test_number_note(operands[1], *test_number);
    if (options.print && given.count("-o")) {
        error = "--print sends the worksheet to the printer: it takes no -o";
        return std::nullopt;
    }
    for (const char* option : {"--printer", "--copies"}) {
        if (!options.print && given.count(option)) {
            error = std::string(option) + " goes with --print";
            return std::nullopt;
        }
    }
    if (given.count("--for-error") && given.count("--for-pupil")) {
        error = "--for-error and --for-pupil are one or the other";
        return std::nullopt;
    }
    if (!options.for_error.empty()) {
        auto operation = diagnosis::entry(*diagnosis::find_error(options.for_error)).operation;
        if (diagnosis::operation_name(operation) != options.tutor) {
            error = "the error " + options.for_error + " is one of " + std::string(diagnosis::operation_name(operation)) +
                    ", not of " + options.tutor;
            return std::nullopt;
        }
    }
    // The sheet and the sheet with its key are different files; so is a sheet for an error.
    // With --for-pupil the error is known once the records are read.
    if (!options.print && !given.count("-o") && options.for_pupil.empty())
        options.output = default_output(options, options.for_error);
    return options;
}

}  // namespace worksheet
