#include "shell/place_digits.h"

PlaceDigits place_digits{};

namespace {

struct Counts {
    std::int16_t thousands = 0, hundreds = 0, tens = 0, ones = 0;
};

// Counted by taking off whole thousands, hundreds, tens and ones; a negative
// value takes nothing off.
Counts count_places(std::int16_t value) {
    Counts counts;
    int w = value;
    if (w < 0) return counts;
    counts.thousands = static_cast<std::int16_t>(w / 1000);
    w %= 1000;
    counts.hundreds = static_cast<std::int16_t>(w / 100);
    w %= 100;
    counts.tens = static_cast<std::int16_t>(w / 10);
    counts.ones = static_cast<std::int16_t>(w % 10);
    return counts;
}

}  // namespace

void split_place_digits(std::int16_t top, std::int16_t bottom) {
    Counts t = count_places(top), b = count_places(bottom);
    place_digits = {t.thousands, t.hundreds, t.tens, t.ones, b.thousands, b.hundreds, b.tens, b.ones};
}

std::int16_t ones_digit(std::int16_t n) { return count_places(n).ones; }
std::int16_t tens_digit(std::int16_t n) { return count_places(n).tens; }
std::int16_t hundreds_digit(std::int16_t n) { return count_places(n).hundreds; }
std::int16_t thousands_digit(std::int16_t n) { return count_places(n).thousands; }
