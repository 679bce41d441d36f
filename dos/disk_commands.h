// The interpreter's disk commands: MD, CD, COPY, the change of drive ("C:")
// and running a program of the current directory by its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/command_output.h"

class Backend;
class Keyboard;

void make_directory_command(std::string_view arguments, CommandOutput& out);
void change_directory_command(std::string_view arguments, CommandOutput& out);
// COPY stops between files, and abandons the file it is copying, once a stop
// signal has come or Ctrl-C has been typed at the keyboard: no part of a
// file is left behind.
void copy_command(std::string_view arguments, CommandOutput& out, Keyboard& keyboard);

// The files a COPY source names: the matching regular files of a directory
// (hidden ones left out, as DOS leaves hidden files out) in name order, or
// the one file. None when the source's drive stands for no directory.
struct CopySource {
    std::string directory;
    std::vector<std::string> names;
};
std::optional<CopySource> copy_source(std::string_view source);

// A line that is no built-in command: "X:" makes drive X current, and the
// name of a program file (of the current directory, or with a path; ".EXE"
// and ".COM" may be left out) runs it and waits for it to end. False when
// the word is neither. The program takes the backend's screen meanwhile.
bool run_drive_or_program(std::string_view word, std::string_view arguments, CommandOutput& out, Backend& backend);
