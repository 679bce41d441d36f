// The place-value digits of the problem on the board, the places a lesson
// works, and the digit operations that split any other number a lesson computes.
#pragma once

#include <cstdint>

namespace shell {

// The places of a number, ones first. An operand reaches the thousands at
// most; the ten-thousands place only takes a last carry into the answer.
enum Place : std::int16_t { ONES, TENS, HUNDREDS, THOUSANDS, TEN_THOUSANDS };
inline constexpr int PLACE_COUNT = 4;  // the places of an operand

constexpr Place higher_place(Place p) { return static_cast<Place>(p + 1); }
constexpr Place lower_place(Place p) { return static_cast<Place>(p - 1); }

struct PlaceDigits {
    std::int16_t top_thousands, top_hundreds, top_tens, top_ones;
    std::int16_t bottom_thousands, bottom_hundreds, bottom_tens, bottom_ones;

    // The digit at a place of the top or the bottom number (division: dividend
    // and divisor); 0 beyond the thousands.
    std::int16_t top(Place p) const;
    std::int16_t bottom(Place p) const;
    // A borrow takes 1 from a top digit, and a 0 it crosses becomes 9.
    void set_top(Place p, std::int16_t digit);
};

PlaceDigits split_place_digits(std::int16_t top, std::int16_t bottom);

// For n >= 0: n mod 10, (n div 10) mod 10, (n div 100) mod 10, n div 1000
// (not reduced to one digit). For n < 0 each gives 0.
std::int16_t ones_digit(std::int16_t n);
std::int16_t tens_digit(std::int16_t n);
std::int16_t hundreds_digit(std::int16_t n);
std::int16_t thousands_digit(std::int16_t n);

}  // namespace shell
