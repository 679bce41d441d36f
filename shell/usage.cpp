/*
 * Answers a tutor's command line by handing the shared option reader the operation's name and the
 * about text, and passes back only the exit status, unset when the tutor is to run.
 */
#include "shell/usage.h"

#include "app/command_line.h"
#include "core/words.h"

namespace shell {

namespace {

const char* const TUTOR_ABOUT = N_(
    "A Quorvik Plus arithmetic tutor. Type a test number (1 to 32000), then at the menu\n"
    "G starts a drill, P prints a worksheet, H prints it through PRTCR.DAT, Q quits.\n"
    "Answer 9999 to see the problem worked step by step, one RETURN a step.\n");

}  // namespace

std::optional<int> answer_tutor_command_line(int argc, char** argv, const Tutor& tutor) {
    return read_command_line(argc, argv, {tutor.operation.name, "", 0, TUTOR_ABOUT}).exit_status;
}

}  // namespace shell
