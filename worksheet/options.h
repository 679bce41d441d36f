// The command line of quorvik-worksheet: which worksheet, and where it goes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace worksheet {

enum class PaperChoice { SYSTEM, A4, LETTER };

struct Options {
    std::string tutor;       // addition, subtraction, multiplication or division
    int test_number = 0;     // as the tutors read the one typed
    std::string test_number_note;  // which test number was read, when not the digits typed
    std::string output;      // the PDF file; empty with --print
    bool answers = false;    // add the answer key page
    int level = 0;           // --level 1, 2 or 3; 0 when not given (the tutors' own, 3)
    PaperChoice paper = PaperChoice::SYSTEM;
    bool print = false;      // one job to the printer instead of a file
    std::string printer;     // with --print: lp's destination; empty for the default printer
    int copies = 1;          // with --print
    bool force = false;      // an existing output file may be replaced
    std::string for_error;   // --for-error: problems made to show this systematic error
    std::string for_pupil;   // --for-pupil: the same for the error the pupil's records show
    bool help = false;
    bool version = false;
};

// Reads the arguments (without the program name). On a bad argument the
// result is empty and `error` holds the one line that says what is wrong.
std::optional<Options> parse_options(const std::vector<std::string>& arguments, std::string& error);

// The file a sheet goes to without -o: TUTOR-TEST_NUMBER[-ERROR][-answers].pdf.
std::string default_output(const Options& options, const std::string& error);

// What --help prints.
extern const char* const HELP_TEXT;
// What --version prints.
extern const char* const VERSION_TEXT;

}  // namespace worksheet
