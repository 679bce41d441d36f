#include "core/keyboard.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/backend.h"
#include "core/number_reading.h"

namespace {

void (*arrived_hook)() = nullptr;
std::string line_buffer;
std::size_t handed_out = 0;
bool ctrl_c_typed = false;

void fill_line_buffer() {
    backend().show(FrameReason::LINE);
    line_buffer = backend().next_line() + "\n";
    key_arrived();  // the child has moved on
    handed_out = 0;
}

int peek_char() {
    if (handed_out >= line_buffer.size()) fill_line_buffer();
    return static_cast<unsigned char>(line_buffer[handed_out]);
}

// Inside the line already read only; -1 past its end.
int peek_at(std::size_t offset) {
    std::size_t at = handed_out + offset;
    return at < line_buffer.size() ? static_cast<unsigned char>(line_buffer[at]) : -1;
}

}  // namespace

int read_key() {
    backend().show(FrameReason::KEY);
    int key = backend().next_key();
    key_arrived();
    return key;
}

void set_key_arrived_hook(void (*hook)()) { arrived_hook = hook; }

void key_arrived() {
    if (arrived_hook) arrived_hook();
}

int read_char() {
    int ch = peek_char();
    ++handed_out;
    return ch;
}

void pass_line_end() {
    while (read_char() != '\n') {
    }
}

void drop_rest_of_line() {
    while (peek_at(0) != -1 && peek_at(0) != '\n') ++handed_out;
}

void read_number(std::int16_t& variable) {
    while (std::isspace(peek_char())) ++handed_out;
    // Only inside the line already read: a number never runs across a line end.
    auto read = read_number_at(std::string_view(line_buffer).substr(handed_out));
    if (!read) return;  // not a number: everything stays pending
    handed_out += read->length;
    variable = read->value;
}

std::optional<std::int32_t> read_decimal_answer() {
    std::string typed;
    return read_decimal_answer(typed);
}

std::optional<std::int32_t> read_decimal_answer(std::string& typed) {
    while (std::isspace(peek_char())) ++handed_out;
    std::size_t start = handed_out;
    if (peek_char() == '-' || peek_char() == '+') ++handed_out;
    while (std::isdigit(peek_char())) ++handed_out;
    // Whatever else is on the line belongs to no later question.
    drop_rest_of_line();
    typed = line_buffer.substr(start, handed_out - start);
    return decimal_answer(typed);
}

bool stopped_by_ctrl_c() {
    if (!ctrl_c_typed) ctrl_c_typed = backend().show_while_busy();
    return ctrl_c_typed;
}

void reset_keyboard() {
    line_buffer.clear();
    handed_out = 0;
    ctrl_c_typed = false;
}

int pending_characters() { return static_cast<int>(line_buffer.size() - handed_out); }
