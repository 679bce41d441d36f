// quorvik-server's commands: serving, and setting up teachers, classes and
// their pupils in the same store from the command line.
#pragma once

#include <string>
#include <vector>

namespace server {

inline constexpr int DONE = 0;
inline constexpr int FAILED = 1;
inline constexpr int BAD_INPUT = 2;

// The program's whole command line, less its name; the exit status.
int run_command_line(const std::vector<std::string>& arguments);

}  // namespace server
