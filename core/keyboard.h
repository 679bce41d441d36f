// One input stream read in two ways: keys from the keyboard itself, and
// characters and numbers from the line buffer of the standard input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/key.h"

// What read_key gives for a key without a character (arrows, function keys):
// the BIOS read has 0 in the low byte for them, the scan code above it.
inline constexpr int EXTENDED_KEY = key_code(Key::EXTENDED);

class Backend;

// What is typed for one program, read through the backend that shows it.
class Keyboard {
public:
    explicit Keyboard(Backend& backend) : backend_(backend) {}
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The backend it reads from (a program started meanwhile takes its screen).
    Backend& backend() { return backend_; }

    // Waits for one key press, without echo; leaves the line buffer alone.
    // Returns the key's character code, or EXTENDED_KEY.
    int read_key();
    // The next character of the line buffer; reads a whole line (with echo) when it is empty.
    int read_char();
    // A pause for RETURN: hands out the characters up to and with the next line
    // end, reading a line when none is pending. What was typed on it is the
    // pause's, never the next reply's.
    void pass_line_end();
    // Drops what is left of the current line but its line end, which stays pending.
    void drop_rest_of_line();
    // The "%i" conversion: skips white space, then reads the line as
    // read_number_at does (core/number_reading.h). When the input does not begin
    // with a number the variable keeps its value.
    void read_number(std::int16_t& variable);
    // A typed answer: white space skipped (line ends too, so RETURN alone keeps
    // waiting), an optional sign, decimal digits (a leading 0 is only a zero).
    // The rest of the line is dropped, its line end kept pending. None when the
    // line does not begin with a number, or the number is too large to be one.
    std::optional<std::int32_t> read_decimal_answer();
    // The same, and the line as typed from its first non-blank, without its line end.
    std::optional<std::int32_t> read_decimal_answer(std::string& typed);
    // For a command at work that reads nothing (a copy): the screen shows as it
    // stands, and true once Ctrl-C has been typed at it; then it stays true.
    bool stopped_by_ctrl_c();
    // How many characters are waiting in the line buffer.
    int pending_characters() const;

private:
    void fill_line_buffer();
    int peek_char();
    int peek_at(std::size_t offset) const;

    Backend& backend_;
    std::string line_buffer_;
    std::size_t handed_out_ = 0;
    bool ctrl_c_typed_ = false;
};
