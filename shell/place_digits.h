// The place-value digits of the problem on the board, and the digit
// operations that split any other number a lesson computes.
#pragma once

#include <cstdint>

struct PlaceDigits {
    std::int16_t top_thousands, top_hundreds, top_tens, top_ones;
    std::int16_t bottom_thousands, bottom_hundreds, bottom_tens, bottom_ones;
};

extern PlaceDigits place_digits;

void split_place_digits(std::int16_t top, std::int16_t bottom);

// For n >= 0: n mod 10, (n div 10) mod 10, (n div 100) mod 10, n div 1000
// (not reduced to one digit). For n < 0 each gives 0.
std::int16_t ones_digit(std::int16_t n);
std::int16_t tens_digit(std::int16_t n);
std::int16_t hundreds_digit(std::int16_t n);
std::int16_t thousands_digit(std::int16_t n);
