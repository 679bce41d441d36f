// One column on the scratch pad, and the borrow it teaches when the bottom
// digit is the larger: 1 is taken from the next higher place of the top number
// that is not 0, and every 0 on the way becomes 9.
#pragma once

#include <cstdint>

#include "shell/board.h"
#include "shell/place_digits.h"

namespace subtraction {

using shell::Place;

inline constexpr std::int16_t NOT_BORROWED = 888;

// The board's row above the top number holds the top digits a borrow changed.
inline constexpr int BORROW_ROW = shell::CARRY_ROW;

// One marker per place that can lend or be crossed: the top digit before a
// borrow changed it (9 for a crossed 0), or NOT_BORROWED.
struct BorrowMarks {
    std::int16_t tens = NOT_BORROWED, hundreds = NOT_BORROWED, thousands = NOT_BORROWED;
};

// A place a borrow changed shows its current top digit on the board's row 2.
bool has_borrowed(const BorrowMarks& marks, Place place);

struct SubtractionLesson;

// Works top - bottom of one column on the scratch pad, borrowing when bottom is
// the larger, and returns the column difference. next_top: the current top digit
// of the next higher place (0 for the thousands); column: 1 ones .. 4 thousands.
// A borrow changes the lesson's top digits and marks.
std::int16_t scratch_pad_subtract(SubtractionLesson& lesson, std::int16_t top, std::int16_t bottom,
                                  std::int16_t next_top, std::int16_t column);

}  // namespace subtraction
