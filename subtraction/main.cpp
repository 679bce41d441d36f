#include "app/program.h"
#include "records/pupil_records.h"
#include "shell/usage.h"
#include "subtraction/subtraction.h"

int main(int argc, char** argv) {
    if (auto status = shell::answer_tutor_command_line(argc, argv, subtraction::SUBTRACTION_TUTOR)) return *status;
    auto records = records::start_records_if_asked();
    return shell::run_tutor(subtraction::SUBTRACTION_TUTOR, run_speaking_program, records.get());
}
