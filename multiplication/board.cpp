// The multiplication board: the partial products as the lesson writes them,
// and the closing addition that turns them into the answer.
#include <string>

#include "core/words.h"
#include "multiplication/lesson.h"
#include "shell/board.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace multiplication {

using namespace shell;

namespace {

constexpr const char* RULE = "--------------------";  // twenty "-"
// Board column 18, 16, ..., 2 of the answer is column index 0, 1, ..., 8.
constexpr int ANSWER_COLUMNS = 9;

constexpr const char* ONE_ROW_ANSWER = N_("This is the answer to the problem");
constexpr const char* ADD_THEM = N_("Now, we can just add the partial products to get our answer.");
constexpr const char* THE_ANSWER_WILL_BE = N_("The answer will be-----");

void draw_second_rule(MultiplicationLesson& lesson) {
    lesson.board.answer_row = static_cast<std::int16_t>(lesson.bottom_columns + 7);
    lesson.screen.put(BOARD_WINDOW, lesson.board.answer_row - 1, 1, RULE);
}

// Column i adds every cell (r, j) with r + j = i, plus the carry from its right.
void add_columns(MultiplicationLesson& lesson) {
    MultiplicationBoard& b = lesson.board;
    for (int i = 0; i < ANSWER_COLUMNS; ++i) b.column_sums[i] = b.column_carries[i] = b.answer_digits[i] = 0;
    b.column_sums[0] = b.answer_digits[0] = lesson.cell(1, 0);
    for (int i = 1; i < ANSWER_COLUMNS - 1; ++i) {
        int sum = b.column_carries[i - 1];
        for (int r = 1; r <= 4; ++r)
            if (int j = i + 1 - r; j >= 0 && j <= 4) sum += lesson.cell(r, j);
        b.column_sums[i] = static_cast<std::int16_t>(sum);
        b.answer_digits[i] = ones_digit(b.column_sums[i]);
        b.column_carries[i] = tens_digit(b.column_sums[i]);
    }
    b.answer_digits[ANSWER_COLUMNS - 1] = b.column_carries[ANSWER_COLUMNS - 2];
}

// Leading zeros stay off the board; the ones digit is always written.
void write_answer(MultiplicationLesson& lesson) {
    const MultiplicationBoard& b = lesson.board;
    write_without_leading_zeros(lesson.screen, b.answer_row, board_column(ONES), b.answer_digits);
    for (int place = 0; place < ANSWER_COLUMNS; ++place)
        lesson.screen.answer_digit_shown(b.answer_row, board_column(ONES) - COLUMN_UNIT * place, place);
}

}  // namespace

void add_partial_products(MultiplicationLesson& lesson) {
    TutorScreen& screen = lesson.screen;
    if (lesson.bottom_columns == 1) {
        // One row: partial product 1 is the answer already.
        screen.say({translated(ONE_ROW_ANSWER)});
        return;
    }
    draw_second_rule(lesson);
    erase_carries(screen);
    screen.say({translated(ADD_THEM)});
    screen.put(BOARD_WINDOW, lesson.board.answer_row - 2, SIGN_COLUMN, "+");
    add_columns(lesson);
    screen.pause();
    screen.say_on_line(2, translated(THE_ANSWER_WILL_BE));
    screen.hint_cells(_("Add up the digits in this column, and the carry from the column on the right."));
    write_answer(lesson);
    screen.pause();
    screen.pause();
}

}  // namespace multiplication
