// A program's entry: picks the backend for standard input, runs the body, and
// restores the terminal on every way out (the end, end of input, Ctrl-C,
// SIGTERM, SIGHUP).
#pragma once

#include <functional>

#include "core/virtual_screen.h"

class Keyboard;
class Voice;

// The body is handed the program's screen, the one the backend shows, the
// keyboard that reads what is typed at it, and the voice (silent unless the
// program reads aloud and a voice was had).
using ProgramBody = std::function<void(VirtualScreen& screen, Keyboard& keyboard, Voice& voice)>;

int run_program(ProgramBody body);
// The same, for a program that reads its lessons aloud: the voice asked for
// is started first, stops whenever a key arrives, and ends with the program.
int run_speaking_program(ProgramBody body);

// The status the program ends with from now on, however it ends: the input
// running out or a stop signal does not change it. Unset, the program ends
// with 0, or 128 and the number of the signal that stopped it.
void set_exit_status(int status);
