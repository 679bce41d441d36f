#include "subtraction/subtraction.h"
#include "shell/usage.h"

int main(int argc, char** argv) {
    if (auto status = answer_tutor_command_line(argc, argv, SUBTRACTION_TUTOR)) return *status;
    return run_tutor(SUBTRACTION_TUTOR);
}
