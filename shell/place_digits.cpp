/*
 * Splits numbers into decimal digits and reads or sets those digits by place. split_place_digits
 * and the single-digit functions all go through count_places, so they agree on the same value. The
 * accessors reach the fields through two tables of member pointers indexed by Place.
 */
#include "shell/place_digits.h"

namespace shell {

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
    // The thousands are not cut to one digit: 12345 gives 12 thousands, 3 hundreds, 4 tens and 5
    // ones.
    counts.thousands = static_cast<std::int16_t>(w / 1000);
    w %= 1000;
    counts.hundreds = static_cast<std::int16_t>(w / 100);
    w %= 100;
    counts.tens = static_cast<std::int16_t>(w / 10);
    counts.ones = static_cast<std::int16_t>(w % 10);
    return counts;
}

using Field = std::int16_t PlaceDigits::*;
// A Place is the index here, so the order must follow its values, ones first.
constexpr Field TOP_FIELDS[PLACE_COUNT] = {&PlaceDigits::top_ones, &PlaceDigits::top_tens, &PlaceDigits::top_hundreds,
                                           &PlaceDigits::top_thousands};
constexpr Field BOTTOM_FIELDS[PLACE_COUNT] = {&PlaceDigits::bottom_ones, &PlaceDigits::bottom_tens,
                                              &PlaceDigits::bottom_hundreds, &PlaceDigits::bottom_thousands};

// Keeps the table index in range: for other places the getters give 0 and set_top does nothing.
bool has_digit(Place p) { return p >= ONES && p < PLACE_COUNT; }

}  // namespace

PlaceDigits split_place_digits(std::int16_t top, std::int16_t bottom) {
    Counts t = count_places(top), b = count_places(bottom);
    // Passed by position, thousands first, the reverse of the tables' order.
    return {t.thousands, t.hundreds, t.tens, t.ones, b.thousands, b.hundreds, b.tens, b.ones};
}

std::int16_t PlaceDigits::top(Place p) const { return has_digit(p) ? this->*TOP_FIELDS[p] : std::int16_t{0}; }
std::int16_t PlaceDigits::bottom(Place p) const { return has_digit(p) ? this->*BOTTOM_FIELDS[p] : std::int16_t{0}; }

void PlaceDigits::set_top(Place p, std::int16_t digit) {
    if (has_digit(p)) this->*TOP_FIELDS[p] = digit;
}

std::int16_t ones_digit(std::int16_t n) { return count_places(n).ones; }
std::int16_t tens_digit(std::int16_t n) { return count_places(n).tens; }
std::int16_t hundreds_digit(std::int16_t n) { return count_places(n).hundreds; }
std::int16_t thousands_digit(std::int16_t n) { return count_places(n).thousands; }

}  // namespace shell
