// The commands of quorvik-report, each a function of its arguments (those
// after the command's name) that returns the program's exit status.
#pragma once

#include <string>
#include <vector>

namespace report {

inline constexpr int DONE = 0;
inline constexpr int FAILED = 1;
inline constexpr int BAD_INPUT = 2;

struct Command {
    const char* name;
    const char* synopsis;  // the command's line of the program's --help
    int (*run)(const std::vector<std::string>& arguments);
};

// Every command, in the order --help lists them.
const std::vector<Command>& commands();

// A one-line message on standard error, "quorvik-report: MESSAGE", and the status.
int fail(const std::string& message, int status);
// The same for a bad command line, pointing at --help; the status is BAD_INPUT.
int bad_arguments(const std::string& message);
// --help among the arguments: the command's help printed, and true.
bool asked_for_help(const std::vector<std::string>& arguments, const char* help);
// The report on standard output; DONE, or FAILED said when it could not be written.
int printed(const std::string& out);

int diagnose_command(const std::vector<std::string>& arguments);
int errors_command(const std::vector<std::string>& arguments);
int skills_command(const std::vector<std::string>& arguments);
// The records' commands (records_commands.cpp); table_command is the one without a name.
int table_command(const std::vector<std::string>& arguments);
int enter_command(const std::vector<std::string>& arguments);
int forget_command(const std::vector<std::string>& arguments);
int alerts_command(const std::vector<std::string>& arguments);
int import_command(const std::vector<std::string>& arguments);
int setup_command(const std::vector<std::string>& arguments);

}  // namespace report
