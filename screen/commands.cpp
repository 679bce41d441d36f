/*
 * Runs one DOS-style command line: run_command splits off the verb, looks it up in a table of
 * built-ins and hands the trimmed rest to the function found. A verb not in the table goes to
 * run_drive_or_program, and the error message is printed if that declines too. Commands write
 * through the CommandOutput they are given, here the console.
 */
#include "screen/commands.h"

#include <cctype>
#include <string>

#include "screen/disk_commands.h"
#include "screen/keyboard.h"
#include "screen/virtual_screen.h"

namespace {

class ConsoleOutput : public CommandOutput {
public:
    void write(std::string_view bytes) override { console_write(bytes); }
};

std::string upper(std::string_view text) {
    std::string result(text);
    // The cast matters for characters above 127: toupper is undefined for negative values.
    for (char& ch : result) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return result;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

void clear_console(std::string_view, CommandOutput&) {
    clear_screen(CLEAR_WHOLE_SCREEN);
    virtual_screen().console_cursor = {1, 1};
}

void wait_for_key(std::string_view, CommandOutput& out) {
    out.write("Press any key to continue . . .");
    read_key();
    out.write("\n");
}

// Verbs must be in upper case here, because run_command compares them exactly after raising the
// typed one: "md" finds MD.
const BuiltinCommand BUILTINS[] = {
    {"CLS", clear_console},
    {"PAUSE", wait_for_key},
    {"MD", make_directory_command},
    {"MKDIR", make_directory_command},
    {"CD", change_directory_command},
    {"CHDIR", change_directory_command},
    {"COPY", copy_command},
};

}  // namespace

void run_command(std::string_view line) {
    ConsoleOutput console;
    std::string_view command = trim(line);
    std::size_t verb_end = 0;
    while (verb_end < command.size() && !std::isspace(static_cast<unsigned char>(command[verb_end]))) ++verb_end;
    std::string verb = upper(command.substr(0, verb_end));
    std::string_view arguments = trim(command.substr(verb_end));
    for (const BuiltinCommand& builtin : BUILTINS) {
        if (verb == builtin.verb) {
            builtin.run(arguments, console);
            return;
        }
    }
    if (run_drive_or_program(verb, arguments, console)) return;
    // A blank line has an empty verb and gets no message.
    if (!verb.empty()) console.write("Bad command or file name\n");
}
