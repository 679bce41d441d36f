// Where a command writes: the console, or a device or file it was redirected to.
#pragma once

#include <string_view>

class CommandOutput {
public:
    virtual ~CommandOutput() = default;
    virtual void write(std::string_view bytes) = 0;
};
