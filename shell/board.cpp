/*
 * Puts the tutors' digits, notices and scratch-pad sums on the screen at the fixed rows and
 * columns of board.h. The functions keep no state of their own: each writes through the
 * TutorScreen it is given, and what is drawn stays until something is written over it or its
 * window is cleared.
 */
#include "shell/board.h"

#include "core/words.h"
#include "shell/drill.h"
#include "shell/windows.h"

namespace shell {

namespace {

// 47 drawn with 2 digits gives 2; 1000 gives 4 whatever was drawn.
int columns_of(std::int16_t value, std::int16_t digits_drawn) { return value >= 1000 ? 4 : digits_drawn; }

}  // namespace

bool is_problem_row(BoardKind board, int row) {
    return board == BoardKind::DIVISION ? row == DIVISION_PROBLEM_ROW : row == TOP_ROW || row == BOTTOM_ROW;
}

int top_columns(const DrillState& drill) { return columns_of(drill.top, drill.top_digits_drawn); }
int bottom_columns(const DrillState& drill) { return columns_of(drill.bottom, drill.bottom_digits_drawn); }

void tell_no_carry(TutorScreen& screen) {
    screen.put(BOARD_WINDOW, NOTICE_ROW, NOTICE_COLUMN, _("NO CARRY"));
    screen.pause();
    screen.put(BOARD_WINDOW, NOTICE_ROW, NOTICE_COLUMN, EIGHT_BLANKS);
}

// Eight blanks from column 10 reach column 17, so the ones column at 18 is left as it is.
void erase_carries(TutorScreen& screen) { screen.put(BOARD_WINDOW, CARRY_ROW, NOTICE_COLUMN, EIGHT_BLANKS); }

// The colour is set first because it applies to what is put afterwards, and it stays normal on
// return. Only the top number's row can vary.
void put_back(TutorScreen& screen, const PlaceDigits& digits, Place bottom_place, Place top_place, int top_row) {
    screen.set_text_color(NORMAL_TEXT_COLOR);
    screen.put(BOARD_WINDOW, BOTTOM_ROW, board_column(bottom_place), digits.bottom(bottom_place));
    screen.put(BOARD_WINDOW, top_row, board_column(top_place), digits.top(top_place));
}

void say_this_is_the_answer(TutorScreen& screen) {
    screen.clear(MESSAGE_WINDOW);
    screen.put(MESSAGE_WINDOW, 4, 1, _("This is the answer. "));
}

void write_pad_problem(TutorScreen& screen, std::int16_t top, const char* sign, std::int16_t bottom) {
    screen.put(SCRATCH_PAD_WINDOW, PAD_TOP_ROW, PAD_DIGIT_COLUMN, top);
    screen.put(SCRATCH_PAD_WINDOW, PAD_BOTTOM_ROW, PAD_SIGN_COLUMN, sign);
    screen.put(SCRATCH_PAD_WINDOW, PAD_BOTTOM_ROW, PAD_DIGIT_COLUMN, bottom);
    screen.put(SCRATCH_PAD_WINDOW, PAD_RULE_ROW, PAD_RULE_COLUMN, PAD_RULE);
}

void write_pad_carry(TutorScreen& screen, std::int16_t result, std::int16_t carry, std::int16_t total) {
    screen.put(SCRATCH_PAD_WINDOW, PAD_CARRY_ROW, PAD_SIGN_COLUMN, "+");
    // The result is used only to find its ones digit: 12 fills two columns, so a carry of 1 goes
    // under the 2, while under 7 it goes in the first column.
    screen.put(SCRATCH_PAD_WINDOW, PAD_CARRY_ROW, result >= 10 ? PAD_ONES_OF_TWO_DIGITS : PAD_DIGIT_COLUMN, carry);
    screen.put(SCRATCH_PAD_WINDOW, PAD_SECOND_RULE_ROW, PAD_RULE_COLUMN, PAD_RULE);
    screen.put(SCRATCH_PAD_WINDOW, PAD_TOTAL_ROW, PAD_DIGIT_COLUMN, total);
}

void write_without_leading_zeros(TutorScreen& screen, int row, int ones_column, std::span<const std::int16_t> digits) {
    bool written = false;
    for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
        // Once a digit has been written, later zeros are too: ones-first {5, 0, 3, 0} at column 18
        // skips the leading 0 and puts 3 at 14, 0 at 16 and 5 at 18. All zeros give a single 0,
        // and an empty span writes nothing.
        written = written || digits[static_cast<std::size_t>(i)] != 0 || i == 0;
        if (written) screen.put(BOARD_WINDOW, row, ones_column - COLUMN_UNIT * i, digits[static_cast<std::size_t>(i)]);
    }
}

}  // namespace shell
