// After each division step: the remainder, the next digit brought down,
// a zero in the quotient where the divisor does not go, and at the ones
// place the remainder named and the answer shown.
#include "division/lesson.h"
#include "shell/windows.h"

namespace division {

using namespace shell;

namespace {

constexpr int REMAINDER_COLUMN = 22;

// What a remainder step says before the next digit comes down, by place. The
// thousands place names that digit in a sentence of its own, and nothing is
// brought down after the ones place.
struct BringingDownWords {
    const char* cant_divide[2];  // line 1 for a remainder that is not 0, in its two pieces
    const char* underneath;      // the bring-down sentence after a remainder of 0
};

const BringingDownWords BRINGING_DOWN_WORDS[PLACE_COUNT] = {
    {.cant_divide = {"", ""}, .underneath = ""},
    {.cant_divide = {"You can't divide ( %d ) into ( %d ).", " So, we need to bring down the"},
     .underneath = "Bring it down and put it underneath the one's digit."},
    {.cant_divide = {"You can't divide ( %d ) into ( %d ). ", "So, we need to bring down the"},
     .underneath = "Bring it down and put it underneath the ten's digit."},
    {.cant_divide = {"", ""}, .underneath = "Bring it down and put it underneath the hundred's digit."},
};

std::int16_t divisor() { return division_work.divisor; }
std::int16_t working_number() { return division_work.working_number; }
// The digit of the working number in the column of its place.
std::int16_t last_digit() { return division_work.work_digits[division_work.place]; }

// The next digit goes down to the work row, next to the working number.
void bring_down(Place next) {
    DivisionWork& w = division_work;
    put(BOARD_WINDOW, work_row(w.subtractions), board_column(next), dividend_digit(next));
    w.work_digits[next] = dividend_digit(next);
    w.working_number = number_up_to(w.work_digits, next);
    w.place = next;
    w.kind = StepKind::BROUGHT_DOWN;
}

void bring_down_next_to_last_digit() {
    Place next = lower_place(division_work.place);
    say({format_text("Bring it down and put it next to the ( %d ).", last_digit())});
    bring_down(next);
    pause_lesson();
}

// --- endings: each shows the answer and ends the lesson ---

void show_answer(std::int16_t remainder) {
    say({"This is the answer."});
    put(BOARD_WINDOW, QUOTIENT_ROW, REMAINDER_COLUMN, "R=");
    out_text(digit_text(remainder));
    pause_lesson();
}

void place_as_remainder(std::int16_t remainder) {
    say_on_line(2, "and is placed ");
    say_more(format_text("next to the answer in this form --- R=%d", remainder));
    pause_lesson();
    show_answer(remainder);
}

// Goes on in the message of the division step at the ones place.
void later_remainder_ending() {
    say_more("This number is called the remainder");
    place_as_remainder(division_work.remainder);
}

void cant_go_into_ending(std::int16_t number) {
    say({format_text("( %d ) can't go into ( %d ). ", divisor(), number), "This number becomes the remainder"});
    place_as_remainder(number);
}

void zero_remainder_ending() {
    say({"In this case, the remainder is zero or R=0."});
    put(BOARD_WINDOW, QUOTIENT_ROW, REMAINDER_COLUMN, "R=0");
    pause_lesson();
    say({"This is the answer."});
    pause_lesson();
}

// The ones place ends the lesson with the number left there as the remainder.
bool end_at_ones_place(std::int16_t left_over) {
    if (left_over == 0)
        zero_remainder_ending();
    else
        cant_go_into_ending(left_over);
    return false;
}

// --- the steps; each gives false when the lesson has ended ---

// What follows a division step: the later-remainder ending, or a remainder step.
bool follow_division_step() {
    DivisionWork& w = division_work;
    if (w.place == ONES && w.subtractions >= 2) {
        later_remainder_ending();
        return false;
    }
    w.kind = StepKind::REMAINDER;
    return true;
}

void zero_in_quotient(Place p) {
    say({format_text("In this case, nothing can be multipied by ( %d ) ", divisor()),
         format_text("to equal ( %d ). So we", working_number())});
    say_on_line(2, "need to put a zero ( 0 ) ");
    say_more("in the quotient --- like this. ");
    scratch_multiplier = 0;
    put(BOARD_WINDOW, QUOTIENT_ROW, board_column(p), scratch_multiplier);
    pause_lesson();
}

void bring_down_after_zero_remainder(Place p) {
    Place next = lower_place(p);
    say({"Because the last subtraction ended with zero,",
         format_text(" we need to bring down the  next digit from the dividend. ( %d )", dividend_digit(next)),
         " in this case."});
    highlight_dividend_digit(next);
    pause_lesson();
    say({BRINGING_DOWN_WORDS[p].underneath});
    bring_down(next);
    pause_lesson();
}

void announce_next_digit(Place p) {
    Place next = lower_place(p);
    if (p == THOUSANDS) {
        say({"Now, we need to bring down the next digit from the dividend."});
        say_on_line(2, format_text("( %d ) in this case.", dividend_digit(next)));
    } else {
        ask_question(working_number());
        const BringingDownWords& words = BRINGING_DOWN_WORDS[p];
        say({format_text(words.cant_divide[0], divisor(), working_number()), words.cant_divide[1]});
        say_on_line(2, format_text("next digit from the dividend. ( %d )", dividend_digit(next)));
        say_more(" in this case.");
    }
    highlight_dividend_digit(next);
    pause_lesson();
}

bool remainder_step() {
    Place p = division_work.place;
    std::int16_t remainder = working_number();
    if (p == ONES) {
        if (remainder != 0) ask_question(remainder);
        return end_at_ones_place(remainder);
    }
    if (remainder == 0) {
        bring_down_after_zero_remainder(p);
    } else {
        announce_next_digit(p);
        bring_down_next_to_last_digit();
    }
    return true;
}

bool after_zero_in_quotient(Place p) {
    if (p == ONES) return end_at_ones_place(working_number());
    say({"After that is done, bring down the next digit from the ", "dividend. "});
    highlight_dividend_digit(lower_place(p));
    pause_lesson();
    bring_down_next_to_last_digit();
    return true;
}

bool brought_down_step() {
    DivisionWork& w = division_work;
    Place p = w.place;
    if (w.working_number != 0) {
        ask_question(w.working_number);
        if (w.divisor <= w.working_number) {
            division_step(p, w.working_number, w.subtractions);
            return follow_division_step();
        }
    }
    zero_in_quotient(p);
    return after_zero_in_quotient(p);
}

}  // namespace

void continue_after_step(Place p) {
    division_work.place = p;
    bool goes_on = follow_division_step();
    while (goes_on) goes_on = division_work.kind == StepKind::REMAINDER ? remainder_step() : brought_down_step();
}

}  // namespace division
