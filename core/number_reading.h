// The tutors' reading of a typed number, over a text: read_number reads the
// line buffer with it, and the programs that take a test number on their
// command line or in the page's address read it the same way, so that one
// typed test number gives the same problems on screen and on paper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct NumberRead {
    std::int16_t value;
    std::size_t length;  // the characters the number took
};

// The "%i" conversion at the start of the text: an optional sign, 0x
// hexadecimal, a leading 0 octal, else decimal; only the low 16 bits are kept.
// None when the text does not begin with a number.
std::optional<NumberRead> read_number_at(std::string_view text);

// A test number typed whole (blanks around it allowed), as the tutors read
// it: "0100" is 64, "0x40" is 64, "65536" is 0; 0 and negative numbers are
// used as typed. None when the text is not one number.
std::optional<std::int16_t> read_test_number(std::string_view typed);

// "0100 is test number 64, as the tutors read it" when the number read is not
// the one the digits say in decimal; otherwise "".
std::string test_number_note(std::string_view typed, std::int16_t number);

// A typed answer as the tutors read it: blanks before it, an optional sign,
// decimal digits (a leading 0 is only a zero); what follows the digits is not
// read. None when the text does not begin with a number, or the number is too
// large to be one. The drill, the coach, the path and the report read it so.
std::optional<std::int32_t> decimal_answer(std::string_view typed);
