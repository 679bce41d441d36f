/*
 * Keeps the text screen as a grid of cells and turns text into cell changes. Window text and
 * console text go through one confined writer; they differ only in the position it advances and
 * the rectangle it wraps and scrolls in, the text window for one and the whole screen for the
 * other. Rows and columns count from 1, so the grid is indexed with one less. Changes to cells or
 * background advance the change counter, which tells a backend that a redraw is due.
 */
#include "core/virtual_screen.h"

#include "core/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

int clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

void VirtualScreen::fill(int top, int left, int bottom, int right) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) cells[r - 1][c - 1] = Cell{};
    touch();
}

void VirtualScreen::scroll_up(int top, int left, int bottom, int right) {
    // Rows are copied from the top down, so each one is read before it is overwritten.
    for (int r = top; r < bottom; ++r)
        for (int c = left; c <= right; ++c) cells[r - 1][c - 1] = cells[r][c - 1];
    for (int c = left; c <= right; ++c) cells[bottom - 1][c - 1] = Cell{};
    touch();
}

void VirtualScreen::home_both() {
    text_position = {window.top, window.left};
    console_cursor = text_position;
}

// Writes text at pos, confined to the rectangle; wraps at its right edge and
// scrolls it below its last row.
void VirtualScreen::write_confined(ScreenPosition& pos, std::string_view text, const TextWindow& area) {
    for (char ch : text) {
        if (ch == '\r') {
            pos.column = area.left;
            continue;
        }
        // A full row wraps only when another character comes. With the right edge at 80 and the
        // column at 81, a line end moves down one row, not two, because both cases share this
        // step.
        if (ch == '\n' || pos.column > area.right) {
            pos.column = area.left;
            if (++pos.row > area.bottom) {
                scroll_up(area.top, area.left, area.bottom, area.right);
                pos.row = area.bottom;
            }
            if (ch == '\n') continue;
        }
        Cell& cell = cells[pos.row - 1][pos.column - 1];
        cell.character = shown_character(static_cast<unsigned char>(ch));
        cell.color = static_cast<std::uint8_t>(text_color);
        ++pos.column;
        touch();
    }
}

std::string VirtualScreen::row_text(int row, int from, int to) const {
    std::string text;
    for (int c = from; c <= to; ++c) text += at(row, c).character;
    return text;
}

char shown_character(unsigned char byte) { return (byte >= 32 && byte < 127) ? static_cast<char>(byte) : '?'; }

bool VirtualScreen::set_video_mode(int mode) {
    // The assignment below resets the counter with everything else; going on from the kept value
    // lets a backend that compares counts see the change.
    std::uint64_t kept = changes;
    *this = VirtualScreen{};
    changes = kept + 1;
    video_mode = mode;
    return true;
}

void VirtualScreen::set_text_window(int top, int left, int bottom, int right) {
    if (top > bottom) std::swap(top, bottom);
    if (left > right) std::swap(left, right);
    window = {clamp(top, 1, SCREEN_ROWS), clamp(left, 1, SCREEN_COLUMNS), clamp(bottom, 1, SCREEN_ROWS),
              clamp(right, 1, SCREEN_COLUMNS)};
    home_both();
}

void VirtualScreen::set_text_position(int row, int column) {
    const TextWindow& w = window;
    // Row and column count from the window's corner: with the window's top at 5, row 3 is screen
    // row 7.
    text_position = {clamp(w.top + row - 1, w.top, w.bottom), clamp(w.left + column - 1, w.left, w.right)};
    console_cursor = text_position;
}

void VirtualScreen::out_text(std::string_view text) { write_confined(text_position, text, window); }

void VirtualScreen::clear(int area) {
    if (area == CLEAR_WINDOW)
        fill(window.top, window.left, window.bottom, window.right);
    else
        fill(1, 1, SCREEN_ROWS, SCREEN_COLUMNS);
    home_both();
}

int VirtualScreen::set_text_color(int color) {
    int previous = text_color;
    // Only the low four bits count, so 17 becomes 1; cells already written keep their color.
    text_color = color & 15;
    return previous;
}

long VirtualScreen::set_background_color(long color) {
    long previous = background;
    background = color;
    touch();
    return previous;
}

void VirtualScreen::console_write(std::string_view text) { write_confined(console_cursor, text, TextWindow{}); }

void VirtualScreen::console_erase_back() {
    ScreenPosition& pos = console_cursor;
    if (pos.column <= 1) {
        // A typed line that wrapped: its character before stands at the end of the row above.
        if (pos.row <= 1) return;
        --pos.row;
        // One past the edge, so that the common step back below lands on column 80.
        pos.column = SCREEN_COLUMNS + 1;
    }
    --pos.column;
    cells[pos.row - 1][pos.column - 1] = Cell{};
    touch();
}

void VirtualScreen::write_console_arguments(const char* format, va_list args) {
    console_write(format_arguments(format, args));
}

void VirtualScreen::write_console(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write_console_arguments(format, args);
    va_end(args);
}
