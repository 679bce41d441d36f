// The typing of one line: echo at the screen's console cursor, Backspace erases the
// last character, RETURN ends the line and moves the cursor to the next row.
#pragma once

#include <functional>
#include <string>

#include "core/virtual_screen.h"

inline constexpr int NO_MORE_INPUT = -1;

// next_byte gives the typed bytes ('\n' for RETURN) or NO_MORE_INPUT;
// key_arrived is told of each one as it comes.
// End of input before anything was typed throws InputEnded; a last line
// without its line end is handed out as a line.
std::string edit_line(VirtualScreen& screen, const std::function<int()>& next_byte,
                      const std::function<void()>& key_arrived = {});
