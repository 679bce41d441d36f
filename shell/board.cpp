#include "shell/board.h"

#include "shell/drill.h"
#include "shell/windows.h"

namespace shell {

namespace {

int columns_of(std::int16_t value, std::int16_t digits_drawn) { return value >= 1000 ? 4 : digits_drawn; }

}  // namespace

int top_columns() { return columns_of(drill_state.top, drill_state.top_digits_drawn); }
int bottom_columns() { return columns_of(drill_state.bottom, drill_state.bottom_digits_drawn); }

void tell_no_carry() {
    put(BOARD_WINDOW, NOTICE_ROW, NOTICE_COLUMN, "NO CARRY");
    pause_lesson();
    put(BOARD_WINDOW, NOTICE_ROW, NOTICE_COLUMN, EIGHT_BLANKS);
}

void erase_carries() { put(BOARD_WINDOW, CARRY_ROW, NOTICE_COLUMN, EIGHT_BLANKS); }

void put_back(Place bottom_place, Place top_place, int top_row) {
    set_text_color(NORMAL_TEXT_COLOR);
    put(BOARD_WINDOW, BOTTOM_ROW, board_column(bottom_place), bottom_digit(bottom_place));
    put(BOARD_WINDOW, top_row, board_column(top_place), top_digit(top_place));
}

void say_this_is_the_answer() {
    clear_window(MESSAGE_WINDOW);
    put(MESSAGE_WINDOW, 4, 1, "This is the answer. ");
}

void write_pad_problem(std::int16_t top, const char* sign, std::int16_t bottom) {
    put(SCRATCH_PAD_WINDOW, PAD_TOP_ROW, PAD_DIGIT_COLUMN, top);
    put(SCRATCH_PAD_WINDOW, PAD_BOTTOM_ROW, PAD_SIGN_COLUMN, sign);
    put(SCRATCH_PAD_WINDOW, PAD_BOTTOM_ROW, PAD_DIGIT_COLUMN, bottom);
    put(SCRATCH_PAD_WINDOW, PAD_RULE_ROW, PAD_RULE_COLUMN, PAD_RULE);
}

void write_pad_carry(std::int16_t result, std::int16_t carry, std::int16_t total) {
    put(SCRATCH_PAD_WINDOW, PAD_CARRY_ROW, PAD_SIGN_COLUMN, "+");
    put(SCRATCH_PAD_WINDOW, PAD_CARRY_ROW, result >= 10 ? PAD_ONES_OF_TWO_DIGITS : PAD_DIGIT_COLUMN, carry);
    put(SCRATCH_PAD_WINDOW, PAD_SECOND_RULE_ROW, PAD_RULE_COLUMN, PAD_RULE);
    put(SCRATCH_PAD_WINDOW, PAD_TOTAL_ROW, PAD_DIGIT_COLUMN, total);
}

void write_without_leading_zeros(int row, int ones_column, std::span<const std::int16_t> digits) {
    bool written = false;
    for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
        written = written || digits[static_cast<std::size_t>(i)] != 0 || i == 0;
        if (written) put(BOARD_WINDOW, row, ones_column - COLUMN_UNIT * i, digits[static_cast<std::size_t>(i)]);
    }
}

}  // namespace shell
