// Where the lesson writes on the division board: one column per place of
// the dividend, and three rows (product, line, remainder) per subtraction.
#include "division/lesson.h"
#include "shell/board.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace division {

using namespace shell;

// The digit stays highlighted until it is put again in the normal colour.
void highlight_dividend_digit(DivisionLesson& lesson, Place p) {
    TutorScreen& screen = lesson.screen;
    screen.highlight(BOARD_WINDOW, DIVISION_PROBLEM_ROW, board_column(p), lesson.dividend_digit(p));
}

int work_row(int k) { return 3 + 3 * k; }

void write_by_digit_rule(TutorScreen& screen, int row, Place p, std::int16_t number) {
    const std::int16_t digits[PLACE_COUNT] = {ones_digit(number), tens_digit(number), hundreds_digit(number),
                                              thousands_digit(number)};
    write_without_leading_zeros(screen, row, board_column(p), digits);
}

std::int16_t number_up_to(const std::int16_t digits[PLACE_COUNT], Place p) {
    std::int16_t shifted[PLACE_COUNT] = {0, 0, 0, 0};
    for (int q = p; q < PLACE_COUNT; ++q) shifted[q - p] = digits[q];
    return compose_number(shifted[THOUSANDS], shifted[HUNDREDS], shifted[TENS], shifted[ONES]);
}

}  // namespace division
