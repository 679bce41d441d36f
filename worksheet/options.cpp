#include "worksheet/options.h"

#include <charconv>
#include <string>

#include "worksheet/operations.h"

namespace worksheet {

const char* const HELP_TEXT =
    "Usage: quorvik-worksheet [--help] [--version] TUTOR TEST_NUMBER [-o FILE.pdf] [--answers]\n"
    "                         [--paper a4|letter] [--print] [--force] [--level N]\n"
    "\n"
    "Makes the 20-question worksheet of a Quorvik Plus tutor as a PDF page to print:\n"
    "the same problems, in the same order, as the tutor poses for that test number.\n"
    "\n"
    "  TUTOR            addition, subtraction, multiplication or division\n"
    "  TEST_NUMBER      the test number typed in the tutor, 1 to 32000\n"
    "  -o FILE.pdf      the file to write (default: TUTOR-TEST_NUMBER.pdf here)\n"
    "  --answers        add the answer key, a second page for the teacher\n"
    "  --paper a4|letter\n"
    "                   the paper size (default: the system's paper, else A4)\n"
    "  --print          send the PDF to the default printer (lp) as one job\n"
    "                   instead of writing a file\n"
    "  --force          replace FILE.pdf if it exists (otherwise it is kept)\n"
    "  --level N        the problems of level N, as the tutors pose them with\n"
    "                   QUORVIK_LEVEL=N: 1 one-digit facts, 2 two-digit numbers,\n"
    "                   3 (the default) numbers up to 999\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 done, 1 the file could not be written or printed, 2 bad arguments.\n";

const char* const VERSION_TEXT = "quorvik-worksheet (Quorvik Plus) " QUORVIK_VERSION "\n";

namespace {

constexpr int LOWEST_TEST_NUMBER = 1;
constexpr int HIGHEST_TEST_NUMBER = 32000;

bool read_test_number(const std::string& text, int& number) {
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, number);
    return failure == std::errc() && stop == end && number >= LOWEST_TEST_NUMBER && number <= HIGHEST_TEST_NUMBER;
}

}  // namespace

std::optional<Options> parse_options(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    std::vector<std::string> operands;
    bool output_given = false, paper_given = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "--version") {
            (argument == "--help" ? options.help : options.version) = true;
            return options;
        }
        if (argument == "-o" || argument == "--paper") {
            if (i + 1 == arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            const std::string& value = arguments[++i];
            bool& given = argument == "-o" ? output_given : paper_given;
            if (given) {
                error = argument + " is given twice";
                return std::nullopt;
            }
            given = true;
            if (argument == "-o") {
                if (value.empty()) {
                    error = "-o needs a file name";
                    return std::nullopt;
                }
                options.output = value;
            } else if (value == "a4") {
                options.paper = PaperChoice::A4;
            } else if (value == "letter") {
                options.paper = PaperChoice::LETTER;
            } else {
                error = "paper \"" + value + "\" is not a4 or letter";
                return std::nullopt;
            }
        } else if (argument == "--level" || argument.rfind("--level=", 0) == 0) {
            if (argument == "--level" && i + 1 == arguments.size()) {
                error = "--level needs a value";
                return std::nullopt;
            }
            std::string value = argument == "--level" ? arguments[++i] : argument.substr(8);
            if (options.level) {
                error = "--level is given twice";
                return std::nullopt;
            }
            if (value != "1" && value != "2" && value != "3") {
                error = "level \"" + value + "\" is not 1, 2 or 3";
                return std::nullopt;
            }
            options.level = value[0] - '0';
        } else if (argument == "--answers") {
            options.answers = true;
        } else if (argument == "--print") {
            options.print = true;
        } else if (argument == "--force") {
            options.force = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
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
    if (!read_test_number(operands[1], options.test_number)) {
        error = "test number \"" + operands[1] + "\" is not a whole number from 1 to 32000";
        return std::nullopt;
    }
    if (options.print && output_given) {
        error = "--print sends the worksheet to the printer: it takes no -o";
        return std::nullopt;
    }
    if (!options.print && !output_given) options.output = options.tutor + "-" + std::to_string(options.test_number) + ".pdf";
    return options;
}

}  // namespace worksheet
