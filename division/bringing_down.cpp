// After each division step: the remainder, the next digit brought down,
// a zero in the quotient where the divisor does not go, and at the ones
// place the remainder named and the answer shown.
#include "core/words.h"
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
    {.cant_divide = {N_("You can't divide ( %d ) into ( %d )."), N_(" So, we need to bring down the")},
     .underneath = N_("Bring it down and put it underneath the one's digit.")},
    {.cant_divide = {N_("You can't divide ( %d ) into ( %d ). "), N_("So, we need to bring down the")},
     .underneath = N_("Bring it down and put it underneath the ten's digit.")},
    {.cant_divide = {"", ""}, .underneath = N_("Bring it down and put it underneath the hundred's digit.")},
};

std::int16_t divisor(const DivisionLesson& lesson) { return lesson.work.divisor; }
std::int16_t working_number(const DivisionLesson& lesson) { return lesson.work.working_number; }
// The digit of the working number in the column of its place.
std::int16_t last_digit(const DivisionLesson& lesson) { return lesson.work.work_digits[lesson.work.place]; }

// The next digit goes down to the work row, next to the working number.
void bring_down(DivisionLesson& lesson, Place next) {
    TutorScreen& screen = lesson.screen;
    DivisionWork& w = lesson.work;
    screen.hint_cells(_("Which digit of the dividend comes down next?"));
    screen.put(BOARD_WINDOW, work_row(w.subtractions), board_column(next), lesson.dividend_digit(next));
    w.work_digits[next] = lesson.dividend_digit(next);
    w.working_number = number_up_to(w.work_digits, next);
    w.place = next;
    w.kind = StepKind::BROUGHT_DOWN;
}

void bring_down_next_to_last_digit(DivisionLesson& lesson) {
    TutorScreen& screen = lesson.screen;
    Place next = lower_place(lesson.work.place);
    screen.say({format_text(_("Bring it down and put it next to the ( %d )."), last_digit(lesson))});
    bring_down(lesson, next);
    screen.pause();
}

// --- endings: each shows the answer and ends the lesson ---

void show_answer(DivisionLesson& lesson, std::int16_t remainder) {
    TutorScreen& screen = lesson.screen;
    screen.say({_("This is the answer.")});
    screen.hint_cells(_("What is left over at the end?"));
    screen.put(BOARD_WINDOW, QUOTIENT_ROW, REMAINDER_COLUMN, "R=");
    screen.out_text(digit_text(remainder));
    screen.answer_digit_shown(QUOTIENT_ROW, REMAINDER_COLUMN + 2 + static_cast<int>(digit_text(remainder).size()),
                              REMAINDER_PLACE);
    screen.pause();
}

void place_as_remainder(DivisionLesson& lesson, std::int16_t remainder) {
    TutorScreen& screen = lesson.screen;
    screen.say_on_line(2, _("and is placed "));
    screen.say_more(format_text(_("next to the answer in this form --- R=%d"), remainder));
    screen.pause();
    show_answer(lesson, remainder);
}

// Goes on in the message of the division step at the ones place.
void later_remainder_ending(DivisionLesson& lesson) {
    TutorScreen& screen = lesson.screen;
    screen.say_more(_("This number is called the remainder"));
    place_as_remainder(lesson, lesson.work.remainder);
}

void cant_go_into_ending(DivisionLesson& lesson, std::int16_t number) {
    TutorScreen& screen = lesson.screen;
    screen.say({format_text(_("( %d ) can't go into ( %d ). "), divisor(lesson), number),
                _("This number becomes the remainder")});
    place_as_remainder(lesson, number);
}

void zero_remainder_ending(DivisionLesson& lesson) {
    TutorScreen& screen = lesson.screen;
    screen.say({_("In this case, the remainder is zero or R=0.")});
    screen.hint_cells(_("What is left over at the end?"));
    screen.put(BOARD_WINDOW, QUOTIENT_ROW, REMAINDER_COLUMN, "R=0");
    screen.answer_digit_shown(QUOTIENT_ROW, REMAINDER_COLUMN + 3, REMAINDER_PLACE);
    screen.pause();
    screen.say({_("This is the answer.")});
    screen.pause();
}

// The ones place ends the lesson with the number left there as the remainder.
bool end_at_ones_place(DivisionLesson& lesson, std::int16_t left_over) {
    if (left_over == 0)
        zero_remainder_ending(lesson);
    else
        cant_go_into_ending(lesson, left_over);
    return false;
}

// --- the steps; each gives false when the lesson has ended ---

// What follows a division step: the later-remainder ending, or a remainder step.
bool follow_division_step(DivisionLesson& lesson) {
    DivisionWork& w = lesson.work;
    if (w.place == ONES && w.subtractions >= 2) {
        later_remainder_ending(lesson);
        return false;
    }
    w.kind = StepKind::REMAINDER;
    return true;
}

void zero_in_quotient(DivisionLesson& lesson, Place p) {
    TutorScreen& screen = lesson.screen;
    screen.say({format_text(_("In this case, nothing can be multipied by ( %d ) "), divisor(lesson)),
                format_text(_("to equal ( %d ). So we"), working_number(lesson))});
    screen.say_on_line(2, _("need to put a zero ( 0 ) "));
    screen.say_more(_("in the quotient --- like this. "));
    screen.hint_cells(format_text(_("How many %ds are in %d?"), divisor(lesson), working_number(lesson)));
    screen.put(BOARD_WINDOW, QUOTIENT_ROW, board_column(p), 0);
    screen.answer_digit_shown(QUOTIENT_ROW, board_column(p), p);
    screen.pause();
}

void bring_down_after_zero_remainder(DivisionLesson& lesson, Place p) {
    TutorScreen& screen = lesson.screen;
    Place next = lower_place(p);
    screen.say({_("Because the last subtraction ended with zero,"),
                format_text(_(" we need to bring down the  next digit from the dividend. ( %d )"),
                            lesson.dividend_digit(next)),
                _(" in this case.")});
    highlight_dividend_digit(lesson, next);
    screen.pause();
    screen.say({translated(BRINGING_DOWN_WORDS[p].underneath)});
    bring_down(lesson, next);
    screen.pause();
}

void announce_next_digit(DivisionLesson& lesson, Place p) {
    TutorScreen& screen = lesson.screen;
    Place next = lower_place(p);
    if (p == THOUSANDS) {
        screen.say({_("Now, we need to bring down the next digit from the dividend.")});
        screen.say_on_line(2, format_text(_("( %d ) in this case."), lesson.dividend_digit(next)));
    } else {
        ask_question(lesson, working_number(lesson));
        const BringingDownWords& words = BRINGING_DOWN_WORDS[p];
        screen.say({format_text(translated(words.cant_divide[0]), divisor(lesson), working_number(lesson)),
                    translated(words.cant_divide[1])});
        screen.say_on_line(2, format_text(_("next digit from the dividend. ( %d )"), lesson.dividend_digit(next)));
        screen.say_more(_(" in this case."));
    }
    highlight_dividend_digit(lesson, next);
    screen.pause();
}

bool remainder_step(DivisionLesson& lesson) {
    Place p = lesson.work.place;
    std::int16_t remainder = working_number(lesson);
    if (p == ONES) {
        if (remainder != 0) ask_question(lesson, remainder);
        return end_at_ones_place(lesson, remainder);
    }
    if (remainder == 0) {
        bring_down_after_zero_remainder(lesson, p);
    } else {
        announce_next_digit(lesson, p);
        bring_down_next_to_last_digit(lesson);
    }
    return true;
}

bool after_zero_in_quotient(DivisionLesson& lesson, Place p) {
    TutorScreen& screen = lesson.screen;
    if (p == ONES) return end_at_ones_place(lesson, working_number(lesson));
    screen.say({_("After that is done, bring down the next digit from the "), _("dividend. ")});
    highlight_dividend_digit(lesson, lower_place(p));
    screen.pause();
    bring_down_next_to_last_digit(lesson);
    return true;
}

bool brought_down_step(DivisionLesson& lesson) {
    DivisionWork& w = lesson.work;
    Place p = w.place;
    if (w.working_number != 0) {
        ask_question(lesson, w.working_number);
        if (w.divisor <= w.working_number) {
            division_step(lesson, p, w.working_number, w.subtractions);
            return follow_division_step(lesson);
        }
    }
    zero_in_quotient(lesson, p);
    return after_zero_in_quotient(lesson, p);
}

}  // namespace

void continue_after_step(DivisionLesson& lesson, Place p) {
    lesson.work.place = p;
    bool goes_on = follow_division_step(lesson);
    while (goes_on)
        goes_on = lesson.work.kind == StepKind::REMAINDER ? remainder_step(lesson) : brought_down_step(lesson);
}

}  // namespace division
