#include "shell/windows.h"


#include "core/keyboard.h"
#include "shell/spoken.h"
#include "shell/tutor.h"

namespace shell {

namespace {

struct Geometry {
    TextWindow number, board, scratch_pad, message;
};

constexpr Geometry COLUMN_GEOMETRY{
    .number = {.top = 4, .left = 9 * COLUMN_UNIT, .bottom = 6, .right = 11 * COLUMN_UNIT},
    .board = {.top = 3, .left = 14 * COLUMN_UNIT, .bottom = 15, .right = 25 * COLUMN_UNIT},
    .scratch_pad = {.top = 7, .left = 28 * COLUMN_UNIT, .bottom = 16, .right = 34 * COLUMN_UNIT},
    .message = {.top = 18, .left = 1 * COLUMN_UNIT, .bottom = 24, .right = 37 * COLUMN_UNIT},
};

constexpr Geometry DIVISION_GEOMETRY{
    .number = {.top = 4, .left = 9 * COLUMN_UNIT, .bottom = 6, .right = 11 * COLUMN_UNIT},
    .board = {.top = 2, .left = 12 * COLUMN_UNIT, .bottom = 18, .right = 27 * COLUMN_UNIT},
    .scratch_pad = {.top = 5, .left = 28 * COLUMN_UNIT, .bottom = 18, .right = 39 * COLUMN_UNIT},
    .message = {.top = 19, .left = 1 * COLUMN_UNIT, .bottom = 25, .right = 37 * COLUMN_UNIT},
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

namespace {
int pauses_taken = 0;
}  // namespace

void pause_lesson() {
    say_message_window_aloud();
    describe_highlighted_digits();
    pass_line_end();
    ++pauses_taken;
}

int lesson_pauses_taken() { return pauses_taken; }

}  // namespace shell
