/*
 * Runs the division tutor unless the command line already yields an exit status.
 */
#include "app/program.h"
#include "division/division.h"
#include "shell/usage.h"

int main(int argc, char** argv) {
    // Tests presence, not value: a status of 0 also exits here.
    if (auto status = shell::answer_tutor_command_line(argc, argv, division::DIVISION_TUTOR)) return *status;
    return shell::run_tutor(division::DIVISION_TUTOR, run_speaking_program);
}
