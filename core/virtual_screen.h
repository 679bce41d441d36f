// The 80 x 25 text screen held in memory: the single truth of what is shown.
// Everything the programs draw lands here; a backend only shows it.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLUMNS = 80;

// Digit positions on the tutor screens lie every COLUMN_UNIT text columns.
inline constexpr int COLUMN_UNIT = 2;

struct Cell {
    char character = ' ';
    std::uint8_t color = 0;
};

struct TextWindow {
    int top = 1, left = 1, bottom = SCREEN_ROWS, right = SCREEN_COLUMNS;
    bool operator==(const TextWindow&) const = default;
};

struct ScreenPosition {
    int row = 1, column = 1;  // screen coordinates, from 1
    bool operator==(const ScreenPosition&) const = default;
};

// Two positions instead of one shared cursor: the text position is where
// out_text writes, the console cursor is where write_console and the echo of
// typed input go. Setting the window, setting the position and both clears
// put both on the same cell; writing moves only its own. This keeps the
// verdict rows under the typed answer and lets a sentence go on after a
// pause whose RETURN was echoed elsewhere.
struct VirtualScreen {
    Cell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    long background = 0;
    TextWindow window;
    ScreenPosition text_position;   // column may be right + 1: wraps on the next character
    ScreenPosition console_cursor;  // column may be 81: wraps on the next character
    int text_color = 15;
    int video_mode = -1;
    int active_page = 0;
    int visual_page = 0;
    // The cell a key wait writes in (step mode's board), NO_KEY_CELL for none:
    // the frame says where, and the cursor stands there.
    ScreenPosition key_cell{.row = 0, .column = 0};
    std::uint64_t changes = 0;      // bumped on every change, so backends redraw only then

    const Cell& at(int row, int column) const { return cells[row - 1][column - 1]; }
    // The characters of one screen row, columns from..to inclusive.
    std::string row_text(int row, int from = 1, int to = SCREEN_COLUMNS) const;

    // What the programs write with, on this screen.
    // Always taken: a screen held in memory shows every mode.
    bool set_video_mode(int mode);
    void set_text_window(int top, int left, int bottom, int right);
    void set_text_position(int row, int column);
    void out_text(std::string_view text);
    void clear(int area);
    int set_text_color(int color);
    long set_background_color(long color);
    void write_console(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void write_console_arguments(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    void console_write(std::string_view text);
    void console_erase_back();

private:
    void touch() { ++changes; }
    void fill(int top, int left, int bottom, int right);
    void scroll_up(int top, int left, int bottom, int right);
    void home_both();
    void write_confined(ScreenPosition& pos, std::string_view text, const TextWindow& area);
};


inline constexpr ScreenPosition NO_KEY_CELL{.row = 0, .column = 0};
inline bool waits_at_cell(const VirtualScreen& screen) { return screen.key_cell.row > 0; }

inline constexpr int CLEAR_WHOLE_SCREEN = 0;
inline constexpr int CLEAR_WINDOW = 2;

// The character a cell shows for a byte: printable ASCII as it is, anything else '?'.
char shown_character(unsigned char byte);
