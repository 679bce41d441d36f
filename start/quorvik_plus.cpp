// quorvik-plus: the one command on PATH. It starts ZORUR, the start menu, or
// the tutor named, from the product's program directory, in place of itself.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "core/text.h"
#include "core/words.h"
#include "host/child_program.h"
#include "start/product_screen.h"

namespace {

const ProgramUsage QUORVIK_PLUS_USAGE = {
    "quorvik-plus", "[--window] [--level N] [--pupil NAME] [--no-path] [--steps] [TUTOR]", 1,
    N_("Quorvik Plus, arithmetic tutors for school children. Without TUTOR it shows the\n"
    "start menu; TUTOR (addition, subtraction, multiplication or division) starts that\n"
    "tutor directly. --window opens a window of its own, as QUORVIK_DISPLAY=window does.\n"
    "--level N poses the problems of level N, as QUORVIK_LEVEL=N does: 1 the one-digit\n"
    "facts, 2 two-digit numbers, 3 (the tutors' own) numbers up to 999; --level path,\n"
    "with --pupil, lets the pupil's path through the skills choose the problems.\n"
    "--pupil NAME keeps that pupil's records (see quorvik-report), as QUORVIK_PUPIL=NAME does;\n"
    "with no level asked for, the pupil's path chooses the problems. --no-path keeps the\n"
    "records alone, with the test number's own problems, as QUORVIK_PATH=0 does.\n"
    "--steps has every problem worked on the board digit by digit, each digit checked\n"
    "as it is typed, as QUORVIK_STEPS=1 does.\n"),
    {"--window", "--no-path", "--steps"}};

// OPTION VALUE or OPTION=VALUE, taken out of the arguments: the value, ""
// when the option is not given; false when it is given without a value.
bool take_option(std::vector<char*>& arguments, const std::string& option, std::string& value) {
    // Starts past the program's own name and scans up to a "--", behind which everything is left
    // for the command line reader. The option may be repeated: each one is taken out, and the last
    // value stands.
    for (auto at = arguments.begin() + 1; at != arguments.end(); ++at) {
        std::string argument = *at;
        if (argument == "--") break;
        if (argument == option) {
            // An empty argument counts as no value. Whatever else follows is taken as the value,
            // even if it begins with a dash.
            if (at + 1 == arguments.end() || !**(at + 1)) return false;
            value = *(at + 1);
            at = arguments.erase(at, at + 2);
        } else if (argument.rfind(option + "=", 0) == 0) {
            // "--level=2" leaves "2" after the seven characters of the name and the equals sign;
            // "--levels" matches neither form and stays among the arguments.
            value = argument.substr(option.size() + 1);
            if (value.empty()) return false;
            at = arguments.erase(at);
        } else {
            continue;
        }
        // After an erase the iterator already stands on the next argument, so it steps back for
        // the loop's own step. With "--level 2 addition" the erase leaves it on "addition", which
        // would be skipped without this. It can't fall before the first element, as the scan
        // begins one past it.
        --at;
    }
    return true;
}

// --level N or --level=N, taken out of the arguments: the level, "" when none
// is given, or the error.
bool take_level(std::vector<char*>& arguments, std::string& level, std::string& error) {
    if (!take_option(arguments, "--level", level)) {
        error = _("--level needs a level: 1, 2, 3 or path");
        return false;
    }
    // An empty level means the option was not given and is accepted; main then leaves
    // QUORVIK_LEVEL as it is.
    if (!level.empty() && level != "1" && level != "2" && level != "3" && level != "path") {
        error = format_text(_("level \"%s\" is not 1, 2, 3 or path"), level.c_str());
        return false;
    }
    return true;
}

// Installed, the programs live in the package's own directory beside bin/;
// in the build they stand beside this program.
std::string program_directory() {
    std::string own = own_directory();
    std::string installed = own + "/" + QUORVIK_PROGRAMS_FROM_BIN;
    // ZORUR stands for the whole set: if it is executable in the installed directory, the tutors
    // are started from there too.
    return access((installed + "/ZORUR").c_str(), X_OK) == 0 ? installed : own;
}

}  // namespace

int main(int argc, char** argv) {
    start_words();
    std::vector<char*> arguments(argv, argv + argc);
    std::string level, error;
    // The options with values come out first, because the usage handed to read_command_line lists
    // just the flags. It then gets the shortened vector and its new size, not argc and argv.
    if (!take_level(arguments, level, error)) return command_line_error(QUORVIK_PLUS_USAGE, error);
    std::string pupil;
    if (!take_option(arguments, "--pupil", pupil))
        return command_line_error(QUORVIK_PLUS_USAGE, _("--pupil needs the pupil's name"));
    CommandLine line = read_command_line(static_cast<int>(arguments.size()), arguments.data(), QUORVIK_PLUS_USAGE);
    if (line.exit_status) return *line.exit_status;
    std::string program = "ZORUR";
    // Without an operand the start menu stays chosen. With one, the name is cleared so that still
    // being empty after the loop means no tutor matched; the comparison is exact, so "Addition" is
    // refused.
    if (!line.operands.empty()) {
        program.clear();
        for (const TutorEntry& tutor : TUTORS)
            if (line.operands[0] == tutor.operation.name) program = tutor.operation.name;
        if (program.empty())
            return command_line_error(
                QUORVIK_PLUS_USAGE,
                format_text(_("no tutor named %s (addition, subtraction, multiplication or division)"),
                            line.operands[0].c_str()));
    }
    // The choices travel in the environment, which the started program inherits; its argument list
    // holds nothing but its name. The final 1 lets an option override a value already set.
    for (const std::string& flag : line.flags) {
        if (flag == "--window") setenv("QUORVIK_DISPLAY", "window", 1);
        if (flag == "--no-path") setenv("QUORVIK_PATH", "0", 1);
        if (flag == "--steps") setenv("QUORVIK_STEPS", "1", 1);
    }
    if (!level.empty()) setenv("QUORVIK_LEVEL", level.c_str(), 1);
    if (!pupil.empty()) setenv("QUORVIK_PUPIL", pupil.c_str(), 1);
    std::string path = program_directory() + "/" + program;
    // On success this does not return, as the new program replaces this one, so the lines below
    // run only on failure.
    execl(path.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::fprintf(stderr, _("quorvik-plus: cannot start %s: %s\n"), path.c_str(), std::strerror(errno));
    return 1;
}
