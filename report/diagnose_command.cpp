// quorvik-report diagnose: the errors that a pupil's answers show, one line
// each: OPERATION, the error's id, how many problems were answered its way,
// and the latest of them.
#include <cstdio>
#include <iostream>

#include "report/answer_lines.h"
#include "report/commands.h"

namespace report {

namespace {

const char* const DIAGNOSE_HELP =
    "Usage: quorvik-report diagnose < ANSWERS\n"
    "\n"
    "Reads a pupil's answers, oldest first, one a line:\n"
    "  OPERATION TOP BOTTOM ANSWER [REMAINDER]\n"
    "(\"subtraction 503 147 456\", \"division 612 6 12 0\": a remainder in division\n"
    "only), and prints one line for each systematic error they show:\n"
    "  OPERATION<TAB>ERROR<TAB>MATCHING ANSWERS<TAB>AN EXAMPLE PROBLEM AND ANSWER\n"
    "Nothing is printed when they show none.\n"
    "\n"
    "Exit status: 0 done, 1 the answers could not be read, 2 a bad line or argument.\n";

}  // namespace

int diagnose_command(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            std::fputs(DIAGNOSE_HELP, stdout);
            return DONE;
        }
    }
    if (!arguments.empty()) return bad_arguments("diagnose: unexpected argument " + arguments[0]);
    std::ios::sync_with_stdio(false);
    std::string error;
    auto answers = read_answer_lines(std::cin, error);
    if (!answers) return fail(error, std::cin.bad() ? FAILED : BAD_INPUT);
    std::string out;
    for (const diagnosis::Finding& finding : diagnosis::diagnose(*answers)) {
        const diagnosis::ErrorEntry& error_entry = diagnosis::entry(finding.id);
        out += std::string(diagnosis::operation_name(error_entry.operation)) + "\t" + std::string(error_entry.name) +
               "\t" + std::to_string(finding.matching) + "\t" + problem_and_answer(finding.example) + "\n";
    }
    std::fputs(out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? DONE : fail("the report could not be written", FAILED);
}

}  // namespace report
