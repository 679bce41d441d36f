// The small built-in command interpreter that run_command hands its lines to.
#pragma once

#include <string_view>

// Where a command writes: the console, or a device or file it was redirected to.
class CommandOutput {
public:
    virtual ~CommandOutput() = default;
    virtual void write(std::string_view bytes) = 0;
};

// One built-in command: its verb in upper case (DOS matches verbs without
// regard to case) and what it does with the rest of the line.
struct BuiltinCommand {
    const char* verb;
    void (*run)(std::string_view arguments, CommandOutput& out);
};

// Runs one command line and waits for it to end; the result is not reported.
// An unknown verb gets "Bad command or file name".
void run_command(std::string_view line);
