// The multiplication board: the partial products as the lesson writes them,
// and the closing addition that turns them into the answer.
#include <string>

#include "multiplication/lesson.h"
#include "shell/drill.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

MultiplicationBoard multiplication_board{};

std::int16_t& cell(int r, int j) { return multiplication_board.cells[r - 1][j]; }
std::int16_t& carry(int r, int k) { return multiplication_board.carries[r - 1][k - 1]; }

std::int16_t top_digit_at(int k) {
    const PlaceDigits& d = place_digits;
    const std::int16_t digits[] = {d.top_ones, d.top_tens, d.top_hundreds, d.top_thousands};
    return digits[k - 1];
}

std::int16_t bottom_digit_at(int r) {
    const PlaceDigits& d = place_digits;
    const std::int16_t digits[] = {d.bottom_ones, d.bottom_tens, d.bottom_hundreds, d.bottom_thousands};
    return digits[r - 1];
}

namespace {

// The places a number reaches. The drill never draws a thousands digit, so the
// lesson counts them itself; below 1000 this is the drill's own count.
int places_reached(std::int16_t value) { return value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1; }

}  // namespace

int top_digit_count() { return places_reached(drill_state.top); }
int bottom_digit_count() { return places_reached(drill_state.bottom); }

void erase_carries() { put(BOARD_WINDOW, CARRY_ROW, ERASE_COLUMN, EIGHT_BLANKS); }

namespace {

constexpr const char* RULE = "--------------------";  // twenty "-"
constexpr int PLUS_COLUMN = 2;
// Board column 18, 16, ..., 2 of the answer is column index 0, 1, ..., 8.
constexpr int ANSWER_COLUMNS = 9;
constexpr int answer_column(int i) { return 18 - COLUMN_UNIT * i; }

constexpr const char* ONE_ROW_ANSWER = "This is the answer to the problem";
constexpr const char* ADD_THEM = "Now, we can just add the partial products to get our answer.";
constexpr const char* THE_ANSWER_WILL_BE = "The answer will be-----";

void draw_second_rule() {
    multiplication_board.answer_row = static_cast<std::int16_t>(bottom_digit_count() + 7);
    put(BOARD_WINDOW, multiplication_board.answer_row - 1, 1, RULE);
}

// Column i adds every cell (r, j) with r + j = i, plus the carry from its right.
void add_columns() {
    MultiplicationBoard& b = multiplication_board;
    for (int i = 0; i < ANSWER_COLUMNS; ++i) b.column_sums[i] = b.column_carries[i] = b.answer_digits[i] = 0;
    b.column_sums[0] = b.answer_digits[0] = cell(1, 0);
    for (int i = 1; i < ANSWER_COLUMNS - 1; ++i) {
        int sum = b.column_carries[i - 1];
        for (int r = 1; r <= 4; ++r)
            if (int j = i + 1 - r; j >= 0 && j <= 4) sum += cell(r, j);
        b.column_sums[i] = static_cast<std::int16_t>(sum);
        b.answer_digits[i] = ones_digit(b.column_sums[i]);
        b.column_carries[i] = tens_digit(b.column_sums[i]);
    }
    b.answer_digits[ANSWER_COLUMNS - 1] = b.column_carries[ANSWER_COLUMNS - 2];
}

// Leading zeros stay off the board; the ones digit is always written.
void write_answer() {
    MultiplicationBoard& b = multiplication_board;
    b.leading_digit_written = false;
    for (int i = ANSWER_COLUMNS - 1; i >= 1; --i) {
        if (b.answer_digits[i] == 0 && !b.leading_digit_written) continue;
        put(BOARD_WINDOW, b.answer_row, answer_column(i), b.answer_digits[i]);
        b.leading_digit_written = true;
    }
    put(BOARD_WINDOW, b.answer_row, answer_column(0), b.answer_digits[0]);
}

}  // namespace

void add_partial_products() {
    if (bottom_digit_count() == 1) {
        // One row: partial product 1 is the answer already.
        say({ONE_ROW_ANSWER});
        return;
    }
    draw_second_rule();
    erase_carries();
    say({ADD_THEM});
    put(BOARD_WINDOW, multiplication_board.answer_row - 2, PLUS_COLUMN, "+");
    add_columns();
    pause_lesson();
    say_on_line(2, THE_ANSWER_WILL_BE);
    write_answer();
    pause_lesson();
    pause_lesson();
}
