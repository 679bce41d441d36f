#include "app/program.h"
#include "shell/usage.h"
#include "subtraction/subtraction.h"

int main(int argc, char** argv) {
    if (auto status = shell::answer_tutor_command_line(argc, argv, subtraction::SUBTRACTION_TUTOR)) return *status;
    return shell::run_tutor(subtraction::SUBTRACTION_TUTOR, run_speaking_program);
}
