#include "app/program.h"
#include "multiplication/multiplication.h"
#include "shell/usage.h"

int main(int argc, char** argv) {
    if (auto status = shell::answer_tutor_command_line(argc, argv, multiplication::MULTIPLICATION_TUTOR)) return *status;
    return shell::run_tutor(multiplication::MULTIPLICATION_TUTOR, run_speaking_program);
}
