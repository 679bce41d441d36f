// TYPE and ECHO, and the ">" of a command line that sends a command's output
// to the printer (PRN, LPT1) or to a file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dos/command_output.h"

// TYPE NAME: the bytes of the file, unchanged, to the output.
void type_file(std::string_view arguments, CommandOutput& out);
// ECHO TEXT: the text and a line end.
void echo_text(std::string_view arguments, CommandOutput& out);

// A command line split at its ">" (or ">>", which appends to a file).
struct Redirection {
    std::string command;
    std::string target;  // empty: the console
    bool append = false;
};
Redirection split_redirection(std::string_view line);

// Where the redirected output goes; null when it stays on the console. A
// file that cannot be opened gets "File creation error" on the console, and
// the command's output is dropped.
class Printer;
std::unique_ptr<CommandOutput> open_redirection(const Redirection& redirection, CommandOutput& console, Printer& printer);
