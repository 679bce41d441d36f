/*
 * Reads a program's arguments from left to right against its ProgramUsage and sorts them into
 * flags and operands. Help, version and errors are printed on the spot by small functions whose
 * return value becomes the exit status, and a set status ends the reading. The caller therefore
 * has to look at exit_status before it uses the two lists.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "app/version.h"
#include "core/text.h"
#include "core/words.h"

namespace {

// What every program of the product heeds, at the end of each help.
const char* const COMMON_HELP = N_(
    "QUORVIK_DISPLAY (window, terminal or headless) chooses the display,\n"
    "QUORVIK_PRINTER names a file that takes the printer's output.\n"
    "See quorvik-plus(6).\n");

int show_help(const ProgramUsage& usage) {
    // The synopsis gets its leading space only when it is not empty; it is dereferenced here, so
    // it must not be null.
    std::printf(_("Usage: %s [--help] [--version]%s%s\n%s%s"), usage.name, *usage.synopsis ? " " : "",
                usage.synopsis, translated(usage.about), translated(COMMON_HELP));
    return 0;
}

int show_version(const ProgramUsage& usage) {
    std::printf("%s (Quorvik Plus) %s\n", usage.name, QUORVIK_VERSION);
    return 0;
}

}  // namespace

int command_line_error(const ProgramUsage& usage, const std::string& problem) {
    std::fprintf(stderr, _("%s: %s (see %s --help)\n"), usage.name, problem.c_str(), usage.name);
    return 2;
}

CommandLine read_command_line(int argc, char** argv, const ProgramUsage& usage) {
    CommandLine line;
    bool options_end = false;
    for (int i = 1; i < argc && !line.exit_status; ++i) {
        std::string_view argument = argv[i];
        // Only the first -- is swallowed; after it, a second -- or a --help counts as an operand.
        if (!options_end && argument == "--") {
            options_end = true;
        } else if (!options_end && argument == "--help") {
            line.exit_status = show_help(usage);
        } else if (!options_end && argument == "--version") {
            line.exit_status = show_version(usage);
        } else if (!options_end && std::find(usage.flags.begin(), usage.flags.end(), argument) != usage.flags.end()) {
            line.flags.emplace_back(argument);
        } else if (!options_end && argument.size() > 1 && argument[0] == '-') {
            // A lone - is too short to get here and counts as an operand.
            line.exit_status = command_line_error(usage, format_text(_("unknown option %s"), argv[i]));
        } else if (line.operands.size() == usage.most_operands) {
            line.exit_status = command_line_error(usage, format_text(_("unexpected argument %s"), argv[i]));
        } else {
            line.operands.emplace_back(argument);
        }
    }
    return line;
}
