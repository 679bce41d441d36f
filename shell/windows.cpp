#include "shell/windows.h"


#include "screen/keyboard.h"
#include "shell/tutor.h"

namespace {

struct Geometry {
    TextWindow number, board, scratch_pad, message;
};

constexpr Geometry COLUMN_GEOMETRY{
    {4, 9 * COLUMN_UNIT, 6, 11 * COLUMN_UNIT},
    {3, 14 * COLUMN_UNIT, 15, 25 * COLUMN_UNIT},
    {7, 28 * COLUMN_UNIT, 16, 34 * COLUMN_UNIT},
    {18, 1 * COLUMN_UNIT, 24, 37 * COLUMN_UNIT},
};

constexpr Geometry DIVISION_GEOMETRY{
    {4, 9 * COLUMN_UNIT, 6, 11 * COLUMN_UNIT},
    {2, 12 * COLUMN_UNIT, 18, 27 * COLUMN_UNIT},
    {5, 28 * COLUMN_UNIT, 18, 39 * COLUMN_UNIT},
    {19, 1 * COLUMN_UNIT, 25, 37 * COLUMN_UNIT},
};

bool is_current(Window window) { return virtual_screen().window == window_area(window); }

void write_pieces(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) out_text(piece);
}

}  // namespace

TextWindow window_area(Window window) {
    const Geometry& g = current_tutor().board == BoardKind::DIVISION ? DIVISION_GEOMETRY : COLUMN_GEOMETRY;
    switch (window) {
        case Window::NUMBER: return g.number;
        case Window::BOARD: return g.board;
        case Window::SCRATCH_PAD: return g.scratch_pad;
        case Window::MESSAGE: return g.message;
    }
    return g.board;
}

std::string digit_text(int value) { return format_text("%d", value); }

void make_current(Window window) {
    TextWindow area = window_area(window);
    set_text_window(area.top, area.left, area.bottom, area.right);
}

void put(Window window, int row, int column, std::string_view text) {
    make_current(window);
    set_text_position(row, column);
    out_text(text);
}

void put(Window window, int row, int column, int number) { put(window, row, column, digit_text(number)); }

void highlight(Window window, int row, int column, std::string_view text) {
    int kept = set_text_color(HIGHLIGHT_TEXT_COLOR);
    put(window, row, column, text);
    set_text_color(kept);
}

void highlight(Window window, int row, int column, int number) { highlight(window, row, column, digit_text(number)); }

void clear_window(Window window) {
    make_current(window);
    clear_screen(CLEAR_WINDOW);
}

void say(std::initializer_list<std::string_view> pieces) {
    clear_window(MESSAGE_WINDOW);
    write_pieces(pieces);
}

void say_without_clearing(std::initializer_list<std::string_view> pieces) {
    make_current(MESSAGE_WINDOW);
    write_pieces(pieces);
}

void say_more(std::string_view piece) {
    if (!is_current(MESSAGE_WINDOW)) make_current(MESSAGE_WINDOW);
    out_text(piece);
}

void say_on_line(int line, std::string_view piece) {
    if (!is_current(MESSAGE_WINDOW)) make_current(MESSAGE_WINDOW);
    set_text_position(line, 1);
    out_text(piece);
}

void pause_lesson() { read_char(); }
