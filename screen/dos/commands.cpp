/*
 * Runs one DOS command line. The line is first split from its redirection, which decides where a
 * built-in command's output goes; then its first word, put in upper case, is looked up in a table
 * of handlers. A word that is not in the table is tried as a drive or a program, and only when
 * that is declined does the console get an error message.
 */
#include "screen/dos/commands.h"

#include <cctype>
#include <string>

#include "screen/dos/command_output.h"
#include "screen/dos/disk_commands.h"
#include "screen/keyboard.h"
#include "screen/dos/text_commands.h"
#include "screen/virtual_screen.h"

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

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& ch : result) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return result;
}

// Blanks and line ends only: the form feed of "ECHO \f" is the text itself.
bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

void clear_console(std::string_view, CommandOutput&) {
    clear_screen(CLEAR_WHOLE_SCREEN);
    // Cursor positions count from 1, so this is the top left corner.
    virtual_screen().console_cursor = {1, 1};
}

void wait_for_key(std::string_view, CommandOutput& out) {
    // The prompt follows a redirection, but the key is waited for all the same.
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
    // Null leaves the output with the console. The pointer is held to the end of the function
    // because out refers to what it owns.
    std::unique_ptr<CommandOutput> redirected = open_redirection(redirection, console);
    CommandOutput& out = redirected ? *redirected : console;
    std::string_view command = trim(redirection.command);
    std::size_t verb_end = 0;
    while (verb_end < command.size() && !is_blank(command[verb_end])) ++verb_end;
    // "type a.txt" gives the verb TYPE and the arguments a.txt. A blank line gives an empty verb,
    // which matches no entry and ends without an error message.
    std::string verb = upper(command.substr(0, verb_end));
    std::string_view arguments = trim(command.substr(verb_end));
    for (const BuiltinCommand& builtin : BUILTINS) {
        if (verb == builtin.verb) {
            builtin.run(arguments, out);
            return;
        }
    }
    if (run_drive_or_program(verb, arguments, console)) return;
    if (!verb.empty()) console.write("Bad command or file name\n");
}
