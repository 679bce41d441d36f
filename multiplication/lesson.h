// The long-multiplication lesson's working record and steps, shared by the
// files of the lesson: the driver and row pass, the board and its closing
// addition, and the scratch pad.
#pragma once

#include <cstdint>

#include "core/virtual_screen.h"
#include "shell/board.h"
#include "shell/drill.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace multiplication {

// The board's working record for one lesson, new at its start.
struct MultiplicationBoard {
    // Partial product r (1 to 4), cell j (0 to 4): [r - 1][j]; cell 0 is the ones digit.
    std::int16_t cells[4][5];
    // The tens digit of the k-th multiplication of row r: [r - 1][k - 1].
    std::int16_t carries[4][4];
    // Top digits still to be multiplied in the current row.
    std::int16_t digits_left;
    // The closing addition: the answer row, and per board column 18, 16, ..., 2
    // its sum, the carry it hands to the left and its answer digit.
    std::int16_t answer_row;
    std::int16_t column_sums[9];
    std::int16_t column_carries[9];
    std::int16_t answer_digits[9];
};

// The problem as the lesson reads it: Tk and Br counted from 1 at the ones
// digit, and the column where that digit stands.
constexpr shell::Place place_of(int k) { return static_cast<shell::Place>(k - 1); }
constexpr int place_column(int k) { return shell::board_column(place_of(k)); }

// What a step of the lesson is given: the screen it writes on, the problem's
// digits and columns as the drill drew them, and the board's working record.
struct MultiplicationLesson {
    shell::TutorScreen& screen;
    const shell::PlaceDigits& digits;
    int top_columns, bottom_columns;
    MultiplicationBoard board;

    std::int16_t& cell(int r, int j) { return board.cells[r - 1][j]; }
    std::int16_t& carry(int r, int k) { return board.carries[r - 1][k - 1]; }
    std::int16_t top_digit_at(int k) const { return digits.top(place_of(k)); }
    std::int16_t bottom_digit_at(int r) const { return digits.bottom(place_of(r)); }
};

// The lesson as it starts on the problem the drill drew.
MultiplicationLesson start_lesson(const shell::DrillState& drill, shell::TutorScreen& screen);

// Partial product r stands in board row 5 + r, shifted one place left per row.
constexpr int partial_product_row(int r) { return 5 + r; }
constexpr int cell_column(int r, int j) { return 20 - COLUMN_UNIT * (r + j); }

// Row r: every top digit times bottom digit r; digits_left counts them off.
void run_partial_product_row(MultiplicationLesson& lesson, int r);
void add_partial_products(MultiplicationLesson& lesson);
// Works top_digit x bottom_digit (+ carry_in) on the scratch pad; gives the result.
std::int16_t scratch_pad_multiply(shell::TutorScreen& screen, std::int16_t top_digit, std::int16_t bottom_digit,
                                  std::int16_t carry_in);

}  // namespace multiplication
