// The small built-in command interpreter that run_command hands its lines to.
#pragma once

#include <string_view>

// Where a command writes: the console, or a device or file it was redirected to.
class CommandOutput {
public:
    virtual ~CommandOutput() = default;
    virtual void write(std::string_view bytes) = 0;
};

// Runs one command line and waits for it to end; the result is not reported.
void run_command(std::string_view line);
