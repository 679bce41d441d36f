// What every command of quorvik-report says on its way out: its faults on
// standard error, its help and its report on standard output.
#include <cstdio>
#include <string>
#include <vector>

#include "core/words.h"
#include "report/commands.h"

namespace report {

int fail(const std::string& message, int status) {
    std::fprintf(stderr, _("quorvik-report: %s\n"), message.c_str());
    return status;
}

int bad_arguments(const std::string& message) { return fail(message + _(" (see quorvik-report --help)"), BAD_INPUT); }

bool asked_for_help(const std::vector<std::string>& arguments, const char* help) {
    for (const std::string& argument : arguments)
        if (argument == "--help") {
            std::fputs(translated(help), stdout);
            return true;
        }
    return false;
}

int printed(const std::string& out) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? DONE : fail(_("the report could not be written"), FAILED);
}

}  // namespace report
