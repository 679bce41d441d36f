// The interpreter's disk commands: MD, CD, COPY, the change of drive ("C:")
// and running a program of the current directory by its name.
#pragma once

#include <string_view>

#include "screen/dos/command_output.h"

void make_directory_command(std::string_view arguments, CommandOutput& out);
void change_directory_command(std::string_view arguments, CommandOutput& out);
void copy_command(std::string_view arguments, CommandOutput& out);

// A line that is no built-in command: "X:" makes drive X current, and the
// name of a program file (of the current directory, or with a path; ".EXE"
// and ".COM" may be left out) runs it and waits for it to end. False when
// the word is neither.
bool run_drive_or_program(std::string_view word, std::string_view arguments, CommandOutput& out);
