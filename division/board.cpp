// Where the lesson writes on the division board: one column per place of
// the dividend, and three rows (product, line, remainder) per subtraction.
#include "division/lesson.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace {
constexpr int DIVIDEND_ROW = 3;
}

int place_column(Place p) { return COLUMN_UNIT * (6 + p); }

Place next_place(Place p) { return static_cast<Place>(p + 1); }

std::int16_t dividend_digit(Place p) {
    const PlaceDigits& d = place_digits;
    const std::int16_t digits[PLACE_COUNT] = {d.top_thousands, d.top_hundreds, d.top_tens, d.top_ones};
    return digits[p];
}

// The digit stays highlighted until it is put again in the normal colour.
void highlight_dividend_digit(Place p) { highlight(BOARD_WINDOW, DIVIDEND_ROW, place_column(p), dividend_digit(p)); }

int work_row(int k) { return 3 + 3 * k; }

void write_by_digit_rule(int row, Place p, std::int16_t number) {
    const std::int16_t digits[PLACE_COUNT] = {thousands_digit(number), hundreds_digit(number), tens_digit(number),
                                              ones_digit(number)};
    bool written = false;
    for (int i = 0; i < PLACE_COUNT; ++i) {
        written = written || digits[i] != 0 || i == ONES;
        if (written) put(BOARD_WINDOW, row, place_column(p) - COLUMN_UNIT * (ONES - i), digits[i]);
    }
}

std::int16_t number_up_to(const std::int16_t digits[PLACE_COUNT], Place p) {
    std::int16_t shifted[PLACE_COUNT] = {0, 0, 0, 0};
    for (int i = 0; i <= p; ++i) shifted[ONES - p + i] = digits[i];
    return compose_number(shifted[0], shifted[1], shifted[2], shifted[3]);
}
