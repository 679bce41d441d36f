#include "multiplication/multiplication.h"
#include "shell/usage.h"

int main(int argc, char** argv) {
    if (auto status = answer_tutor_command_line(argc, argv, MULTIPLICATION_TUTOR)) return *status;
    return run_tutor(MULTIPLICATION_TUTOR);
}
