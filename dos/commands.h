// The small built-in command interpreter that run_command hands its lines to.
#pragma once

#include <string_view>

// Runs one command line and waits for it to end; the result is not reported.
// An unknown verb gets "Bad command or file name".
void run_command(std::string_view line);
