/*
 * Runs the shared tutor program with subtraction as its subject.
 */
#include "subtraction/subtraction.h"
#include "shell/tutor_program.h"

int main(int argc, char** argv) { return run_tutor_program(argc, argv, subtraction::SUBTRACTION_TUTOR); }
