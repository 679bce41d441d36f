/*
 * Ends at once with the command line's status if it gives one, otherwise runs the tutor through
 * run_speaking_program.
 */
#include "addition/addition.h"
#include "app/program.h"
#include "shell/usage.h"

int main(int argc, char** argv) {
    if (auto status = shell::answer_tutor_command_line(argc, argv, addition::ADDITION_TUTOR)) return *status;
    return shell::run_tutor(addition::ADDITION_TUTOR, run_speaking_program);
}
