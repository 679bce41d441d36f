// A program's entry: picks the backend for standard input, runs the body, and
// restores the terminal on every way out (the end, end of input, Ctrl-C,
// SIGTERM, SIGHUP).
#pragma once

#include <functional>

#include "core/virtual_screen.h"

// The body is handed the program's screen, the one the backend shows.
using ProgramBody = std::function<void(VirtualScreen& screen)>;

int run_program(ProgramBody body);
// The same, for a program that reads its lessons aloud: the voice asked for
// is started first, stops whenever a key arrives, and ends with the program.
int run_speaking_program(ProgramBody body);

// The status the program ends with from now on, however it ends: the input
// running out or a stop signal does not change it. Unset, the program ends
// with 0, or 128 and the number of the signal that stopped it.
void set_exit_status(int status);
