#include "core/keyboard.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "core/backend.h"
#include "core/text.h"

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

// Only inside the line already read: a number never runs across a line end.
int peek_at(std::size_t offset) {
    std::size_t at = handed_out + offset;
    return at < line_buffer.size() ? static_cast<unsigned char>(line_buffer[at]) : -1;
}

int digit_value(int ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return 99;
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
    std::size_t length = 0;
    bool negative = false;
    if (peek_at(0) == '+' || peek_at(0) == '-') {
        negative = peek_at(0) == '-';
        length = 1;
    }
    if (digit_value(peek_at(length)) > 9) return;  // not a number: everything stays pending
    int base = 10;
    if (peek_at(length) == '0') {
        if ((peek_at(length + 1) == 'x' || peek_at(length + 1) == 'X') && digit_value(peek_at(length + 2)) < 16) {
            base = 16;
            length += 2;
        } else {
            base = 8;
        }
    }
    std::uint32_t value = 0;
    while (digit_value(peek_at(length)) < base) {
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit_value(peek_at(length)));
        ++length;
    }
    handed_out += length;
    if (negative) value = 0u - value;
    variable = static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFFu));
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
