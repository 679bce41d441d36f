// Reading a division lesson's board back from its screens; its sentences
// and pauses are read as every lesson's are (support/lesson_reader.h).
#pragma once

#include <string>
#include <vector>

#include "division/division.h"
#include "support/lesson_reader.h"

inline constexpr int MESSAGE_COLUMNS = 73;

inline char board_char(const VirtualScreen& screen, int row, int column) {
    return window_cell(screen, shell::BOARD_WINDOW, row, column).character;
}

inline bool board_highlighted(const VirtualScreen& screen, int row, int column) {
    return window_cell(screen, shell::BOARD_WINDOW, row, column).color == shell::HIGHLIGHT_TEXT_COLOR;
}

// Board text from a column, as many characters as `length`.
inline std::string board_text(const VirtualScreen& screen, int row, int column, int length) {
    return window_text(screen, shell::BOARD_WINDOW, row).substr(static_cast<std::size_t>(column - 1),
                                                          static_cast<std::size_t>(length));
}

// The quotient row as place digits: one character per board column 12, 14, 16, 18.
inline std::string quotient_digits(const VirtualScreen& screen) {
    std::string digits;
    for (int column = 12; column <= 18; column += 2) digits += board_char(screen, 1, column);
    return digits;
}
