/*
 * Runs the shared tutor shell with the multiplication tutor's record.
 */
#include "multiplication/multiplication.h"
#include "shell/tutor_program.h"

int main(int argc, char** argv) { return run_tutor_program(argc, argv, multiplication::MULTIPLICATION_TUTOR); }
