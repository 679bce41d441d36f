// quorvik-report: what the tutors found out about a pupil, for the teacher.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/words.h"
#include "report/commands.h"

namespace report {

// The one list behind both print_help and the lookup in main, so a row added here is offered and
// run alike. It is built at the first call and lives until the program ends; the help shows the
// rows in this order.
const std::vector<Command>& commands() {
    // Each synopsis stays untranslated in the table; print_help translates it when printing, after
    // start_words has run.
    static const std::vector<Command> table = {
        {"diagnose", N_("diagnose              the errors answers show: lines on standard input, or --pupil NAME"),
         diagnose_command},
        {"errors", N_("errors                the class: how many pupils each error is named for"), errors_command},
        {"skills", N_("skills [OPERATION]    the path through the skills, each with its id"), skills_command},
        {"enter", N_("enter TUTOR TEST_NUMBER --pupil NAME   a paper worksheet's answers, typed in"), enter_command},
        {"alerts", N_("alerts                which pupil needs help: stuck, an error showing, reviews overdue"),
         alerts_command},
        {"forget", N_("forget --pupil NAME   every record of a pupil deleted"), forget_command},
        {"import", N_("import FILE           an export of records (the web edition's) added to them"), import_command},
        {"setup", N_("setup                 the records made or brought up to date, and a school server's roles"),
         setup_command},
    };
    return table;
}

namespace {

void print_help() {
    std::fputs(_(
        "Usage: quorvik-report [--help] [--version] COMMAND [ARGUMENTS]\n"
        "       quorvik-report [--pupil NAME]... [--since DATE] [--tutor TUTOR] [--csv | -o FILE.pdf]\n"
        "\n"
        "Shows the teacher what the Quorvik Plus tutors found out about a pupil.\n"
        "Without a command: a table for each pupil of the records (QUORVIK_RECORDS,\n"
        "else $XDG_DATA_HOME/quorvik-plus/records.sqlite), or with --csv one row per\n"
        "answer, or with -o a class report as PDF; --pupil keeps to that pupil, and\n"
        "given more than once to those pupils.\n"
        "\n"
        "Commands:\n"),
        stdout);
    for (const Command& command : commands()) std::printf("  %s\n", translated(command.synopsis));
    std::fputs(_(
        "\n"
        "quorvik-report COMMAND --help shows what the command takes.\n"
        "\n"
        "Exit status: 0 done, 1 failed, 2 bad arguments or a bad input line.\n"),
        stdout);
}

}  // namespace

}  // namespace report

int main(int argc, char** argv) {
    // Comes before the first translated text, help and error messages alike.
    start_words();
    // Past a file-size limit a write fails and says so, rather than the signal ending the report.
    std::signal(SIGXFSZ, SIG_IGN);
    using namespace report;
    // The program's own name is dropped, so arguments[0] is the command or the first option.
    // "--csv" goes whole to table_command, while a lone "-", one character long, is looked up as a
    // command and refused as unknown.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // No command, or options first: the table of the records.
    if (arguments.empty() || (arguments[0].size() > 1 && arguments[0][0] == '-' && arguments[0] != "--help" &&
                              arguments[0] != "--version"))
        return table_command(arguments);
    if (arguments[0] == "--help") {
        print_help();
        return DONE;
    }
    // QUORVIK_VERSION has to be a string literal: it is joined to its neighbours when compiled.
    if (arguments[0] == "--version") {
        std::fputs("quorvik-report (Quorvik Plus) " QUORVIK_VERSION "\n", stdout);
        return DONE;
    }
    // The command gets what follows its name: "alerts --csv" runs alerts_command with "--csv"
    // alone. Its return value is the exit status; when no name matches, the loop ends and the
    // bad-arguments message follows.
    for (const Command& command : commands())
        if (arguments[0] == command.name) return command.run({arguments.begin() + 1, arguments.end()});
    return bad_arguments(format_text(_("unknown command \"%s\""), arguments[0].c_str()));
}
