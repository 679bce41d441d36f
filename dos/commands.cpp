/*
 * Turns one line into an action: it splits off a redirection, settles where output goes, separates
 * the verb from its arguments and looks the verb up in a table of function pointers. A line that
 * the table does not claim is offered to run_drive_or_program as a drive change or a program.
 * Table entries share one signature, and small adapters pass on just the parts a command needs.
 */
#include "dos/commands.h"

#include <string>

#include "core/keyboard.h"
#include "core/text.h"
#include "core/virtual_screen.h"
#include "core/words.h"
#include "dos/command_output.h"
#include "dos/disk_commands.h"
#include "dos/text_commands.h"

namespace {

// One built-in command: its verb in upper case (DOS matches verbs without
// regard to case) and what it does with the rest of the line.
struct BuiltinCommand {
    const char* verb;
    void (*run)(VirtualScreen& screen, Keyboard& keyboard, std::string_view arguments, CommandOutput& out);
};

class ConsoleOutput : public CommandOutput {
public:
    explicit ConsoleOutput(VirtualScreen& screen) : screen_(screen) {}
    void write(std::string_view bytes) override { screen_.console_write(bytes); }

private:
    VirtualScreen& screen_;
};

// A command that only writes to its output, wherever that goes.
template <void (*command)(std::string_view, CommandOutput&)>
void writing(VirtualScreen&, Keyboard&, std::string_view arguments, CommandOutput& out) {
    command(arguments, out);
}

void clear_console(VirtualScreen& screen, Keyboard&, std::string_view, CommandOutput&) {
    screen.clear(CLEAR_WHOLE_SCREEN);
    screen.console_cursor = {1, 1};
}

// The prompt goes to the command's output, so under a redirection it lands there while the wait is
// still for a real key.
void wait_for_key(VirtualScreen&, Keyboard& keyboard, std::string_view, CommandOutput& out) {
    out.write(_("Press any key to continue . . ."));
    keyboard.read_key();
    out.write("\n");
}

// COPY watches the keyboard for a Ctrl-C.
void copy_files(VirtualScreen&, Keyboard& keyboard, std::string_view arguments, CommandOutput& out) {
    copy_command(arguments, out, keyboard);
}

const BuiltinCommand BUILTINS[] = {
    {"CLS", clear_console},
    {"PAUSE", wait_for_key},
    {"TYPE", writing<type_file>},
    {"ECHO", writing<echo_text>},
    {"MD", writing<make_directory_command>},
    {"MKDIR", writing<make_directory_command>},
    {"CD", writing<change_directory_command>},
    {"CHDIR", writing<change_directory_command>},
    {"COPY", copy_files},
};

}  // namespace

void run_command(VirtualScreen& screen, Keyboard& keyboard, Printer& printer, std::string_view line) {
    ConsoleOutput console(screen);
    Redirection redirection = split_redirection(line);
    std::unique_ptr<CommandOutput> redirected = open_redirection(redirection, console, printer);
    // This reference may point into redirected, which therefore has to stay alive until the
    // command has run.
    CommandOutput& out = redirected ? *redirected : console;
    std::string_view command = trim_blanks(redirection.command);
    std::string_view typed_verb = first_word(command);
    std::string verb = upper_case(typed_verb);
    // The command was trimmed first, so the length of the typed verb marks where the arguments
    // begin: "cd  klv" leaves "klv".
    std::string_view arguments = trim_blanks(command.substr(typed_verb.size()));
    for (const BuiltinCommand& builtin : BUILTINS) {
        if (verb == builtin.verb) {
            builtin.run(screen, keyboard, arguments, out);
            return;
        }
    }
    // These messages get the console, not the redirected output.
    if (run_drive_or_program(verb, arguments, console, keyboard.backend())) return;
    if (!verb.empty()) console.write(_("Bad command or file name\n"));
}
