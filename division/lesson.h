// The long-division lesson inside the division tutor: the working record
// and the phases the driver runs, opening to answer.
#pragma once

#include <cstdint>

#include "shell/board.h"
#include "shell/drill.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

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

// The lesson's working record for one problem, new at every lesson.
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

// What a step of the lesson is given: the screen it writes on, the problem's
// digits, and the working record.
struct DivisionLesson {
    shell::TutorScreen& screen;
    const shell::PlaceDigits& digits;
    DivisionWork work;

    // The board: the dividend's digits in their place columns.
    std::int16_t dividend_digit(Place p) const { return digits.top(p); }
};

// The lesson as it starts on the problem the drill drew: its own copies of
// dividend and divisor, the rest at 0.
DivisionLesson start_lesson(const shell::DrillState& drill, shell::TutorScreen& screen);

// The work rows of the board.
void highlight_dividend_digit(DivisionLesson& lesson, Place p);
// Row where the remainder of subtraction k stands and digits are brought down to.
int work_row(int k);
// Right-aligned so the ones digit stands under place p; no leading zeros.
void write_by_digit_rule(shell::TutorScreen& screen, int row, Place p, std::int16_t number);
// The number that the digits (by place) from the thousands down to p make, p's digit as the ones.
std::int16_t number_up_to(const std::int16_t digits[PLACE_COUNT], Place p);

// The opening: quotient, dividend and divisor named on the board.
void name_problem_parts(DivisionLesson& lesson);
// 1000 x thousands + 100 x hundreds + 10 x tens + ones; a digit of 0 or less adds nothing.
std::int16_t compose_number(std::int16_t thousands, std::int16_t hundreds, std::int16_t tens, std::int16_t ones);

// The multiplier chosen on the scratch pad, and its product.
struct Trial {
    std::int16_t multiplier, product;
};

// Multiplies the divisor by 1, 2, 3 ... on the scratch pad row until the
// next multiple would pass the target.
Trial trial_multiply(shell::TutorScreen& screen, std::int16_t divisor, std::int16_t target, int row);

// "What number can I multiply ( divisor ) by to equal ( W )?" and " Let's see."
void ask_question(DivisionLesson& lesson, std::int16_t working_number);
// Quotient digit, product, subtraction line and remainder at place p.
void division_step(DivisionLesson& lesson, Place p, std::int16_t working_number, std::int16_t k);

// Finds the leading part of the dividend the divisor goes into and makes the
// first division step there; false when the problem has no such part.
bool find_first_partial_dividend(DivisionLesson& lesson);
// Everything after a division step at p: bringing down, zeros in the
// quotient, further steps, and one of the endings with the answer.
void continue_after_step(DivisionLesson& lesson, Place p);

}  // namespace division
