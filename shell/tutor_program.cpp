/*
 * Runs a tutor unless its command line settles the exit status first, and holds the records object
 * until the tutor has returned.
 */
#include "shell/tutor_program.h"

#include "app/program.h"
#include "core/words.h"
#include "shell/pupil_records.h"
#include "shell/usage.h"

int run_tutor_program(int argc, char** argv, const shell::Tutor& tutor) {
    start_words();
    if (auto status = shell::answer_tutor_command_line(argc, argv, tutor)) return *status;
    auto records = shell::start_records_if_asked();
    return shell::run_tutor(tutor, run_speaking_program, records.get());
}
