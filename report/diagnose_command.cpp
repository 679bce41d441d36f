// quorvik-report diagnose: the errors that a pupil's answers show, one line
// each: OPERATION, the error's id, how many problems were answered its way,
// and the latest of them.
#include <cstdio>
#include <istream>

#include "core/standard_input.h"
#include "core/text.h"
#include "core/words.h"
#include "report/answer_lines.h"
#include "report/commands.h"
#include "report/pupil_errors.h"
#include "report/records_commands.h"

namespace report {

namespace {

// N_ only marks the text for translation; asked_for_help translates it when it prints.
const char* const DIAGNOSE_HELP = N_(
    "Usage: quorvik-report diagnose < ANSWERS\n"
    "       quorvik-report diagnose --pupil NAME [--since DATE] [--tutor TUTOR] [--records WHERE]\n"
    "\n"
    "Reads a pupil's answers, oldest first, one a line:\n"
    "  OPERATION TOP BOTTOM ANSWER [REMAINDER]\n"
    "(\"subtraction 503 147 456\", \"division 612 6 12 0\": a remainder in division\n"
    "only), and prints one line for each systematic error they show:\n"
    "  OPERATION<TAB>ERROR<TAB>MATCHING ANSWERS<TAB>AN EXAMPLE PROBLEM AND ANSWER\n"
    "Nothing is printed when they show none. With --pupil the answers are the\n"
    "pupil's records (drill tries, retries and paper answers), since DATE\n"
    "(YYYY-MM-DD) and of one TUTOR when asked.\n"
    "\n"
    "Exit status: 0 done, 1 the answers or records could not be read, 2 a bad line\n"
    "or argument.\n");

const char* const ERRORS_HELP = N_(
    "Usage: quorvik-report errors [--since DATE] [--tutor TUTOR] [--csv] [--records WHERE]\n"
    "\n"
    "The class: for each systematic error named in the records, one line\n"
    "  OPERATION<TAB>ERROR<TAB>PUPILS<TAB>THEIR NAMES\n"
    "With --csv, a row for each pupil and error named, for a spreadsheet (RFC 4180):\n"
    "  pupil,tutor,error,description,problem,answer,right_answer,since\n"
    "\n"
    "Exit status: 0 done, 1 the records could not be read, 2 a bad argument.\n");

}  // namespace

// Diagnoses answers from one of two sources: a pupil's records with --pupil, otherwise lines on
// standard input. Both end in diagnosis_line, so the output has one format, and finding no error
// prints nothing and still counts as success.
int diagnose_command(const std::vector<std::string>& arguments) {
    if (asked_for_help(arguments, DIAGNOSE_HELP)) return DONE;
    RecordsOptions options;
    int status = DONE;
    if (!read_records_options(arguments, options, status)) return status;
    if (!options.rest.empty()) return bad_arguments(format_text(_("diagnose: unexpected argument %s"), options.rest[0].c_str()));
    std::string out;
    if (options.pupils.size() > 1) return bad_arguments(_("diagnose takes one --pupil NAME"));
    if (options.query.pupil) {
        std::vector<records::Answer> rows;
        if (!recorded_answers(options, rows, status)) return status;
        for (const NamedError& e : named_errors(rows, *options.query.pupil)) out += diagnosis_line(e.finding);
        return printed(out);
    }
    // These filters apply to records alone; with standard input they are refused rather than
    // silently ignored.
    if (options.query.since || options.query.tutor) return bad_arguments(_("diagnose: --since and --tutor go with --pupil"));
    std::string error;
    StandardInput input;
    auto answers = read_answer_lines(input.stream(), error);
    // bad() tells a failed read, exit status 1, from input that could not be understood, exit
    // status 2.
    if (!answers) return fail(error, input.stream().bad() ? FAILED : BAD_INPUT);
    for (const diagnosis::Finding& finding : diagnosis::diagnose(*answers)) out += diagnosis_line(finding);
    return printed(out);
}

// Gathers the class's errors one pupil at a time: fold takes the rows of the current pupil, then
// done turns them into named errors and empties it. Only the named errors outlast a pupil, and
// output waits until the reading has succeeded, so a failure midway prints no partial report.
int errors_command(const std::vector<std::string>& arguments) {
    if (asked_for_help(arguments, ERRORS_HELP)) return DONE;
    RecordsOptions options;
    int status = DONE;
    if (!read_records_options(arguments, options, status)) return status;
    bool csv = false;
    // Repeating --csv is harmless; anything else left over stops the command before the records
    // are read for answers.
    for (const std::string& option : options.rest) {
        if (option != "--csv") return bad_arguments(format_text(_("errors: unexpected argument %s"), option.c_str()));
        csv = true;
    }
    if (!options.pupils.empty()) return bad_arguments(_("errors counts the class: for one pupil, diagnose --pupil NAME"));
    ClassErrors named;
    ErrorsFold fold;
    // Has to run after a pupil's last row and before the next pupil's first. Without the reset the
    // next pupil would inherit these answers, and a second run for the same name would replace its
    // earlier list. A pupil without errors gets no entry in named.
    auto done = [&](const std::string& pupil) {
        if (std::vector<NamedError> errors = fold.named(pupil); !errors.empty()) named[pupil] = std::move(errors);
        fold = {};
    };
    if (!each_pupils_answers(options, [&](const records::Answer& row) { fold.add(row); }, done, status)) return status;
    return printed(csv ? class_errors_csv(named) : class_error_lines(named));
}

}  // namespace report
