// The board as the tutors write on it: a place's column, the rows of the
// column tutors' board, the NO CARRY notice, the scratch pad's problem lines
// and answers written without leading zeros. The division board keeps its
// own rows but stands on the same place columns.
#pragma once

#include <cstdint>
#include <span>

#include "core/virtual_screen.h"
#include "shell/drill.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace shell {

// The digit of place p stands in board column COLUMN_UNIT x (9 - p):
// ones 18, tens 16, hundreds 14, thousands 12, ten-thousands 10.
constexpr int board_column(Place p) { return COLUMN_UNIT * (9 - p); }

// Wipes "NO CARRY", the carries row and the division's labels.
inline constexpr const char* EIGHT_BLANKS = "        ";

// The column tutors' board: the drill draws rows 3 to 5, the lessons write
// the others.
inline constexpr int NOTICE_ROW = 1;  // "NO CARRY"
inline constexpr int CARRY_ROW = 2;   // above a top digit: a carry, or a digit a borrow changed
inline constexpr int TOP_ROW = 3;
inline constexpr int BOTTOM_ROW = 4;  // the sign and the bottom number
inline constexpr int RULE_ROW = 5;
inline constexpr int ANSWER_ROW = 6;
inline constexpr int SIGN_COLUMN = COLUMN_UNIT;
inline constexpr int RULE_LENGTH = 20;
inline constexpr int NOTICE_COLUMN = board_column(TEN_THOUSANDS);  // the carries row is wiped from here too
inline constexpr int ANSWER_TYPING_COLUMN = 11;

// The rows the drill draws the problem on (the top and bottom numbers, or
// divisor and dividend): a lesson only marks their digits.
bool is_problem_row(BoardKind board, int row);

// The columns a lesson works: as many as the drill drew of the number, and
// four for a number that reaches the thousands, which the drill never draws.
int top_columns(const DrillState& drill);
int bottom_columns(const DrillState& drill);

// "NO CARRY" stands for one pause, then is wiped.
void tell_no_carry(TutorScreen& screen);
// Wipes the carries row.
void erase_carries(TutorScreen& screen);
// The digits a step worked, back in NORMAL_TEXT_COLOR: the bottom number's
// digit at one place, then the top number's at another, standing on top_row.
void put_back(TutorScreen& screen, const PlaceDigits& digits, Place bottom_place, Place top_place,
              int top_row = TOP_ROW);
// The lesson's last words, on line 4 of the cleared message window.
void say_this_is_the_answer(TutorScreen& screen);

// The column tutors' scratch pad: one column's problem, its result, and the
// carry brought in added under it.
inline constexpr int PAD_TOP_ROW = 1, PAD_BOTTOM_ROW = 2, PAD_RULE_ROW = 3, PAD_RESULT_ROW = 4;
inline constexpr int PAD_CARRY_ROW = 5, PAD_SECOND_RULE_ROW = 6, PAD_TOTAL_ROW = 7;
inline constexpr int PAD_SIGN_COLUMN = COLUMN_UNIT * 2;
inline constexpr int PAD_DIGIT_COLUMN = COLUMN_UNIT * 4;         // a two-digit number starts here too
inline constexpr int PAD_ONES_OF_TWO_DIGITS = PAD_DIGIT_COLUMN + 1;
inline constexpr int PAD_RULE_COLUMN = COLUMN_UNIT * 2 + 2;
inline constexpr const char* PAD_RULE = "-----";

// Top digit over sign and bottom digit, and the rule under them.
void write_pad_problem(TutorScreen& screen, std::int16_t top, const char* sign, std::int16_t bottom);
// "+" and the carry under the result's ones digit, a second rule, the total.
void write_pad_carry(TutorScreen& screen, std::int16_t result, std::int16_t carry, std::int16_t total);

// A number's digits, ones first, on a board row: the ones digit at
// ones_column, each higher digit COLUMN_UNIT further left. Leading zeros are
// left out; the ones digit is always written.
void write_without_leading_zeros(TutorScreen& screen, int row, int ones_column, std::span<const std::int16_t> digits);

// The division board, drawn by the drill: divisor ) dividend under the bracket.
inline constexpr int QUOTIENT_ROW = 1;
inline constexpr int BRACKET_ROW = 2;
inline constexpr int DIVISION_PROBLEM_ROW = 3;
inline constexpr int BRACKET_COLUMN = COLUMN_UNIT * 5;  // ")", the bracket's line, and the lesson's minus signs
inline constexpr const char* BRACKET_LINE = "______________";
inline constexpr int DIVISOR_ONES_COLUMN = COLUMN_UNIT * 4;
// The divisor's digit at a place, as the dividend's stands in board_column.
constexpr int divisor_column(Place p) { return DIVISOR_ONES_COLUMN - COLUMN_UNIT * p; }

}  // namespace shell
