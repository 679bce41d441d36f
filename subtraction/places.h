// The places of a column problem, ones first, and where their digits stand
// on the board.
#pragma once

#include <cstdint>

#include "screen/virtual_screen.h"
#include "shell/place_digits.h"

enum Place { ONES, TENS, HUNDREDS, THOUSANDS };

// Board rows: top digits a borrow changed, the top number, the bottom number, the answer.
inline constexpr int BORROW_ROW = 2;
inline constexpr int TOP_ROW = 3;
inline constexpr int BOTTOM_ROW = 4;
inline constexpr int ANSWER_ROW = 6;

inline int board_column(Place place) { return COLUMN_UNIT * (9 - place); }

// The top digits as the borrows so far have left them.
inline std::int16_t& top_digit(Place place) {
    switch (place) {
        case ONES: return place_digits.top_ones;
        case TENS: return place_digits.top_tens;
        case HUNDREDS: return place_digits.top_hundreds;
        case THOUSANDS: break;
    }
    return place_digits.top_thousands;
}

inline std::int16_t bottom_digit(Place place) {
    switch (place) {
        case ONES: return place_digits.bottom_ones;
        case TENS: return place_digits.bottom_tens;
        case HUNDREDS: return place_digits.bottom_hundreds;
        case THOUSANDS: break;
    }
    return place_digits.bottom_thousands;
}
