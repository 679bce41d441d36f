// A tutor program's whole entry: its command line, the pupil's records when
// they are asked for, then the tutor, reading its lessons aloud if asked.
#pragma once

#include "shell/tutor.h"

int run_tutor_program(int argc, char** argv, const shell::Tutor& tutor);
