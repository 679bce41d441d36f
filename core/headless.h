// Headless backend, used when standard input is not a terminal: no terminal
// control at all. Before every read from standard input, and once at the end,
// a frame of the screen goes to standard output:
//   @frame N REASON      (N from 1; REASON key, line or end)
//   @frame N key ROW COL (a key for the board's cell at screen ROW, COL: step mode)
//   25 lines of 80 characters: the screen's characters
//   25 lines of 80 characters: each cell's text colour as one hex digit, '.' for a space
// Input is read one byte at a time, never ahead of what has been handed out,
// so a program started later by the command interpreter finds the rest.
#pragma once

#include <string>

#include "core/backend.h"
#include "core/virtual_screen.h"

std::string format_frame(const VirtualScreen& screen, int number, FrameReason reason);

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(VirtualScreen& screen, int input_fd = 0, int output_fd = 1)
        : Backend(screen), input_(input_fd), output_(output_fd) {}
    void show(FrameReason reason) override;
    int next_key() override;
    std::string next_line() override;

private:
    int read_byte();
    int input_, output_;
    int frames_ = 0;
};
