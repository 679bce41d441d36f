// Reading a division lesson back from its screens: the board's cells, the
// message window's sentences, and the pauses that showed a given sentence.
#pragma once

#include <string>
#include <vector>

#include "division/division.h"
#include "support/session.h"

inline constexpr int MESSAGE_ROWS = 7;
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

inline std::string message_row(const VirtualScreen& screen, int row) {
    std::string text = window_text(screen, shell::MESSAGE_WINDOW, row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The message window's rows run together, as out_text wraps them.
inline std::string message(const VirtualScreen& screen) {
    std::string text;
    for (int row = 1; row <= MESSAGE_ROWS; ++row) text += window_text(screen, shell::MESSAGE_WINDOW, row);
    return text;
}

inline bool says(const VirtualScreen& screen, const std::string& text) {
    return message(screen).find(text) != std::string::npos;
}

inline std::string scratch_row(const VirtualScreen& screen, int row) {
    std::string text = window_text(screen, shell::SCRATCH_PAD_WINDOW, row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The pauses that waited while the message window's first row began with `start`.
inline std::vector<const VirtualScreen*> waits_opening_with(const LessonRun& run, const std::string& start) {
    std::vector<const VirtualScreen*> found;
    for (const VirtualScreen* screen : run.waits)
        if (window_text(*screen, shell::MESSAGE_WINDOW, 1).rfind(start, 0) == 0) found.push_back(screen);
    return found;
}

// The pauses that waited while the message window held `text` anywhere.
inline std::vector<const VirtualScreen*> waits_saying(const LessonRun& run, const std::string& text) {
    std::vector<const VirtualScreen*> found;
    for (const VirtualScreen* screen : run.waits)
        if (says(*screen, text)) found.push_back(screen);
    return found;
}

// Whether the texts were said in this order (texts shown at the same pause count in any order).
inline bool said_in_order(const LessonRun& run, const std::vector<std::string>& texts) {
    std::size_t next = 0;
    for (const VirtualScreen* screen : run.waits)
        while (next < texts.size() && says(*screen, texts[next])) ++next;
    return next == texts.size();
}

// The quotient row as place digits: one character per board column 12, 14, 16, 18.
inline std::string quotient_digits(const VirtualScreen& screen) {
    std::string digits;
    for (int column = 12; column <= 18; column += 2) digits += board_char(screen, 1, column);
    return digits;
}
