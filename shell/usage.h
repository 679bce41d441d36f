// What a tutor program says about itself for --help and --version.
#pragma once

#include <optional>

#include "shell/tutor.h"

namespace shell {

// Set when the command line ends the program at once (--help, --version, or
// a bad option), with the exit status; unset when the tutor is to run.
std::optional<int> answer_tutor_command_line(int argc, char** argv, const Tutor& tutor);

}  // namespace shell
