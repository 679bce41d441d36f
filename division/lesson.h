// The long-division lesson inside the division tutor: the working record
// and the phases the driver runs, opening to answer.
#pragma once

#include <cstdint>

#include "shell/board.h"
#include "shell/place_digits.h"

namespace division {

// The lesson works the dividend's places from the left, thousands to ones.
using shell::HUNDREDS;
using shell::ONES;
using shell::Place;
using shell::PLACE_COUNT;
using shell::TENS;
using shell::THOUSANDS;

enum class StepKind : std::int16_t {
    REMAINDER,     // the working number is what a subtraction at this place left
    BROUGHT_DOWN,  // the working number was made by bringing a digit down
};

// The lesson's state for one problem, set up afresh at every walkthrough.
struct DivisionWork {
    std::int16_t dividend, divisor;
    std::int16_t dividend_digits, divisor_digits;  // as the drill drew them
    Place place;
    std::int16_t working_number;
    // The working number's digits in the work row, by place.
    std::int16_t work_digits[PLACE_COUNT];
    std::int16_t subtractions;  // k: picks the rows of the next product, line and remainder
    StepKind kind;
    std::int16_t multiplier, product, remainder;
    std::int16_t saved_color;
};

extern DivisionWork division_work;
// The multiplier of the current try on the scratch pad; the chosen one after a trial.
extern std::int16_t scratch_multiplier;

// The board: the dividend's digits in their place columns, and the work rows.
inline std::int16_t dividend_digit(Place p) { return shell::top_digit(p); }
void highlight_dividend_digit(Place p);
// Row where the remainder of subtraction k stands and digits are brought down to.
int work_row(int k);
// Right-aligned so the ones digit stands under place p; no leading zeros.
void write_by_digit_rule(int row, Place p, std::int16_t number);
// The number that the digits (by place) from the thousands down to p make, p's digit as the ones.
std::int16_t number_up_to(const std::int16_t digits[PLACE_COUNT], Place p);

// The opening: quotient, dividend and divisor named on the board.
void name_problem_parts();
// 1000 x thousands + 100 x hundreds + 10 x tens + ones; a digit of 0 or less adds nothing.
std::int16_t compose_number(std::int16_t thousands, std::int16_t hundreds, std::int16_t tens, std::int16_t ones);

// Multiplies the divisor by 1, 2, 3 ... on the scratch pad row until the
// next multiple would pass the target; gives the product, the multiplier
// stays in scratch_multiplier.
std::int16_t trial_multiply(std::int16_t divisor, std::int16_t target, int row);

// "What number can I multiply ( divisor ) by to equal ( W )?" and " Let's see."
void ask_question(std::int16_t working_number);
// Quotient digit, product, subtraction line and remainder at place p.
void division_step(Place p, std::int16_t working_number, std::int16_t k);

// Finds the leading part of the dividend the divisor goes into and makes the
// first division step there; false when the problem has no such part.
bool find_first_partial_dividend();
// Everything after a division step at p: bringing down, zeros in the
// quotient, further steps, and one of the endings with the answer.
void continue_after_step(Place p);

}  // namespace division
