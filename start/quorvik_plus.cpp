// quorvik-plus: the one command on PATH. It starts ZORUR, the start menu, or
// the tutor named, from the product's program directory, in place of itself.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/command_line.h"
#include "host/child_program.h"
#include "start/product_screen.h"

namespace {

const ProgramUsage QUORVIK_PLUS_USAGE = {
    "quorvik-plus", "[--window] [TUTOR]", 1,
    "Quorvik Plus, arithmetic tutors for school children. Without TUTOR it shows the\n"
    "start menu; TUTOR (addition, subtraction, multiplication or division) starts that\n"
    "tutor directly. --window opens a window of its own, as QUORVIK_DISPLAY=window does.\n",
    {"--window"}};

// Installed, the programs live in the package's own directory beside bin/;
// in the build they stand beside this program.
std::string program_directory() {
    std::string own = own_directory();
    std::string installed = own + "/" + QUORVIK_PROGRAMS_FROM_BIN;
    return access((installed + "/ZORUR").c_str(), X_OK) == 0 ? installed : own;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line = read_command_line(argc, argv, QUORVIK_PLUS_USAGE);
    if (line.exit_status) return *line.exit_status;
    std::string program = "ZORUR";
    if (!line.operands.empty()) {
        program.clear();
        for (const TutorEntry& tutor : TUTORS)
            if (line.operands[0] == tutor.program) program = tutor.program;
        if (program.empty())
            return command_line_error(QUORVIK_PLUS_USAGE, "no tutor named " + line.operands[0] +
                                                              " (addition, subtraction, multiplication or division)");
    }
    if (!line.flags.empty()) setenv("QUORVIK_DISPLAY", "window", 1);
    std::string path = program_directory() + "/" + program;
    execl(path.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::fprintf(stderr, "quorvik-plus: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
}
