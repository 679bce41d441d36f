// The long-multiplication lesson's working record and steps, shared by the
// files of the lesson: the driver and row pass, the board and its closing
// addition, and the scratch pad.
#pragma once

#include <cstdint>

#include "core/virtual_screen.h"
#include "shell/board.h"
#include "shell/place_digits.h"

namespace multiplication {

// The lesson's state for one call, set up afresh at its start.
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

extern MultiplicationBoard multiplication_board;

std::int16_t& cell(int r, int j);
std::int16_t& carry(int r, int k);

// The problem as the lesson reads it: Tk and Br counted from 1 at the ones
// digit, and the column where that digit stands.
constexpr shell::Place place_of(int k) { return static_cast<shell::Place>(k - 1); }
inline std::int16_t top_digit_at(int k) { return shell::top_digit(place_of(k)); }
inline std::int16_t bottom_digit_at(int r) { return shell::bottom_digit(place_of(r)); }
constexpr int place_column(int k) { return shell::board_column(place_of(k)); }
// Partial product r stands in board row 5 + r, shifted one place left per row.
constexpr int partial_product_row(int r) { return 5 + r; }
constexpr int cell_column(int r, int j) { return 20 - COLUMN_UNIT * (r + j); }

void run_partial_product_row(int r);
void add_partial_products();
// Works top_digit x bottom_digit (+ carry_in) on the scratch pad; gives the result.
std::int16_t scratch_pad_multiply(std::int16_t top_digit, std::int16_t bottom_digit, std::int16_t carry_in);

}  // namespace multiplication
