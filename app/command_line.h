// A program's command line: --help and --version, answered before the screen
// is touched, so that a script or a package tool can ask a program about itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct ProgramUsage {
    const char* name;           // as it is typed: "addition", "ZORUR", "quorvik-plus"
    const char* synopsis;       // after --help and --version in the usage line, "" for none
    std::size_t most_operands;  // how many operands it takes
    const char* about;          // the rest of the help: what it is and does
    std::vector<std::string> flags = {};  // its own options besides --help and --version
};

struct CommandLine {
    std::optional<int> exit_status;     // set when the program ends at once with it
    std::vector<std::string> flags;     // its own options that were given
    std::vector<std::string> operands;  // what is left once the options are read
};

// --help or --version: the text on standard output, exit status 0. An unknown
// option or an operand too many: one line on standard error, exit status 2.
CommandLine read_command_line(int argc, char** argv, const ProgramUsage& usage);

// The one-line error of a bad command line; exit status 2.
int command_line_error(const ProgramUsage& usage, const std::string& problem);
