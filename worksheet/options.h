// The command line of quorvik-worksheet: which worksheet, and where it goes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pupil/sheet.h"

namespace worksheet {

enum class PaperChoice { SYSTEM, A4, LETTER };

struct Options {
    std::string tutor;       // addition, subtraction, multiplication or division
    int test_number = 0;     // as the tutors read the one typed
    std::string test_number_note;  // which test number was read, when not the digits typed
    std::string output;      // the PDF file; empty with --print
    bool answers = false;    // add the answer key page
    PaperChoice paper = PaperChoice::SYSTEM;
    bool print = false;      // one job to the printer instead of a file
    std::string printer;     // with --print: lp's destination; empty for the default printer
    int copies = 1;          // with --print
    bool force = false;      // an existing output file may be replaced
    // --level, --generator, --skill, --for-error: what the sheet is (the test
    // number's own sheet when none is given)
    pupil::SheetKind sheet;
    std::string for_pupil;   // --for-pupil: the sheet at the pupil's level and place on the path
    bool help = false;
    bool version = false;
};

// Reads the arguments (without the program name). On a bad argument the
// result is empty and `error` holds the one line that says what is wrong.
std::optional<Options> parse_options(const std::vector<std::string>& arguments, std::string& error);

// The file a sheet goes to without -o: TUTOR-TEST_NUMBER[-SKILL][-ERROR][-answers].pdf.
std::string default_output(const Options& options, const pupil::SheetKind& sheet);

// What --help prints.
extern const char* const HELP_TEXT;
// What --version prints.
extern const char* const VERSION_TEXT;

}  // namespace worksheet
