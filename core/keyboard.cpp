#include "core/keyboard.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/backend.h"
#include "core/number_reading.h"

void Keyboard::fill_line_buffer() {
    backend_.show(FrameReason::LINE);
    line_buffer_ = backend_.next_line() + "\n";
    backend_.key_arrived();  // the child has moved on
    handed_out_ = 0;
}

int Keyboard::peek_char() {
    if (handed_out_ >= line_buffer_.size()) fill_line_buffer();
    return static_cast<unsigned char>(line_buffer_[handed_out_]);
}

// Inside the line already read only; -1 past its end.
int Keyboard::peek_at(std::size_t offset) const {
    std::size_t at = handed_out_ + offset;
    return at < line_buffer_.size() ? static_cast<unsigned char>(line_buffer_[at]) : -1;
}

int Keyboard::read_key() {
    backend_.show(FrameReason::KEY);
    int key = backend_.next_key();
    backend_.key_arrived();
    return key;
}

int Keyboard::read_char() {
    int ch = peek_char();
    ++handed_out_;
    return ch;
}

void Keyboard::pass_line_end() {
    while (read_char() != '\n') {
    }
}

void Keyboard::drop_rest_of_line() {
    while (peek_at(0) != -1 && peek_at(0) != '\n') ++handed_out_;
}

void Keyboard::read_number(std::int16_t& variable) {
    while (std::isspace(peek_char())) ++handed_out_;
    // Only inside the line already read: a number never runs across a line end.
    auto read = read_number_at(std::string_view(line_buffer_).substr(handed_out_));
    if (!read) return;  // not a number: everything stays pending
    handed_out_ += read->length;
    variable = read->value;
}

std::optional<std::int32_t> Keyboard::read_decimal_answer() {
    std::string typed;
    return read_decimal_answer(typed);
}

std::optional<std::int32_t> Keyboard::read_decimal_answer(std::string& typed) {
    while (std::isspace(peek_char())) ++handed_out_;
    std::size_t start = handed_out_;
    if (peek_char() == '-' || peek_char() == '+') ++handed_out_;
    while (std::isdigit(peek_char())) ++handed_out_;
    // Whatever else is on the line belongs to no later question.
    drop_rest_of_line();
    typed = line_buffer_.substr(start, handed_out_ - start);
    return decimal_answer(typed);
}

bool Keyboard::stopped_by_ctrl_c() {
    if (!ctrl_c_typed_) ctrl_c_typed_ = backend_.show_while_busy();
    return ctrl_c_typed_;
}

int Keyboard::pending_characters() const { return static_cast<int>(line_buffer_.size() - handed_out_); }
