#include "dos/commands.h"

#include <string>

#include "core/keyboard.h"
#include "core/text.h"
#include "core/virtual_screen.h"
#include "dos/command_output.h"
#include "dos/disk_commands.h"
#include "dos/text_commands.h"

namespace {

// One built-in command: its verb in upper case (DOS matches verbs without
// regard to case) and what it does with the rest of the line.
struct BuiltinCommand {
    const char* verb;
    void (*run)(std::string_view arguments, CommandOutput& out);
};

class ConsoleOutput : public CommandOutput {
public:
    void write(std::string_view bytes) override { console_write(bytes); }
};

void clear_console(std::string_view, CommandOutput&) {
    clear_screen(CLEAR_WHOLE_SCREEN);
    virtual_screen().console_cursor = {1, 1};
}

void wait_for_key(std::string_view, CommandOutput& out) {
    out.write("Press any key to continue . . .");
    read_key();
    out.write("\n");
}

const BuiltinCommand BUILTINS[] = {
    {"CLS", clear_console},
    {"PAUSE", wait_for_key},
    {"TYPE", type_file},
    {"ECHO", echo_text},
    {"MD", make_directory_command},
    {"MKDIR", make_directory_command},
    {"CD", change_directory_command},
    {"CHDIR", change_directory_command},
    {"COPY", copy_command},
};

}  // namespace

void run_command(std::string_view line) {
    ConsoleOutput console;
    Redirection redirection = split_redirection(line);
    std::unique_ptr<CommandOutput> redirected = open_redirection(redirection, console);
    CommandOutput& out = redirected ? *redirected : console;
    std::string_view command = trim_blanks(redirection.command);
    std::string_view typed_verb = first_word(command);
    std::string verb = upper_case(typed_verb);
    std::string_view arguments = trim_blanks(command.substr(typed_verb.size()));
    for (const BuiltinCommand& builtin : BUILTINS) {
        if (verb == builtin.verb) {
            builtin.run(arguments, out);
            return;
        }
    }
    if (run_drive_or_program(verb, arguments, console)) return;
    if (!verb.empty()) console.write("Bad command or file name\n");
}
