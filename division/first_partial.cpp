// The first partial dividend: from the left, the leading digit, then two
// digits, and so on, until the divisor goes into the number they make.
#include "core/words.h"
#include "division/lesson.h"
#include "shell/windows.h"

namespace division {

using namespace shell;

namespace {

// Line 2 of the first-step sentence, by the place of the leading digit.
const char* const LEADING_DIGIT_LINES[PLACE_COUNT] = {
    N_("the one's place digit ( %d )"),
    N_("the ten's place digit ( %d )"),
    N_("the hundred's place digit ( %d )"),
    N_("the thousand's place digit ( %d )"),
};

// The number the dividend's digits from the thousands place to p make.
std::int16_t leading_part(DivisionLesson& lesson, Place p) {
    std::int16_t digits[PLACE_COUNT];
    for (int q = ONES; q < PLACE_COUNT; ++q) digits[q] = lesson.dividend_digit(static_cast<Place>(q));
    return number_up_to(digits, p);
}

void start_at_leading_digit(DivisionLesson& lesson, Place p) {
    TutorScreen& screen = lesson.screen;
    screen.say(
        {format_text(_("The first step is to see if the divisor ( %d )"), lesson.work.divisor), _(" can be divided into")});
    screen.say_on_line(2, format_text(translated(LEADING_DIGIT_LINES[p]), lesson.dividend_digit(p)));
    screen.say_more(_(" of the dividend."));
    screen.pause();
    highlight_dividend_digit(lesson, p);
    screen.pause();
}

void divisor_is_larger(DivisionLesson& lesson, Place p, std::int16_t working_number) {
    TutorScreen& screen = lesson.screen;
    std::int16_t divisor = lesson.work.divisor;
    screen.say({format_text(_("This is a problem because ( %d ) is larger than ( %d ). "), divisor, working_number),
                _("You can't")});
    screen.say_on_line(2, format_text(_("multiply ( %d ) by any whole number to get ( %d )."), divisor, working_number));
    screen.say_on_line(3,
                       p == ONES ? _("So, this problem can not be solved with whole numbers. ") : _("So, what can we do? "));
    screen.pause();
}

// The next digit joins the leading part; gives the number they make.
std::int16_t take_next_digit(DivisionLesson& lesson, Place p) {
    TutorScreen& screen = lesson.screen;
    Place next = lower_place(p);
    std::int16_t together = leading_part(lesson, next);
    highlight_dividend_digit(lesson, next);
    screen.say({format_text(_("The only answer is to go to the next digit of the dividend ( %d )"),
                            lesson.dividend_digit(next)),
                _(" and use")});
    screen.say_on_line(2, format_text(_("it with the ( %d ). Together they make the number "), lesson.dividend_digit(p)));
    screen.say_more(format_text(" ( %d ). ", together));
    screen.pause();
    return together;
}

void dividend_is_zero(DivisionLesson& lesson) {
    TutorScreen& screen = lesson.screen;
    screen.say({_("This problem cannot be solved with whole numbers.")});
    screen.pause();
}

}  // namespace

bool find_first_partial_dividend(DivisionLesson& lesson) {
    DivisionWork& w = lesson.work;
    bool leading_found = false;
    for (Place p = THOUSANDS; p >= ONES; p = lower_place(p)) {
        if (!leading_found) {
            w.working_number = leading_part(lesson, p);
            if (w.working_number == 0) continue;  // places before the leading digit
            leading_found = true;
            start_at_leading_digit(lesson, p);
        }
        w.place = p;
        ask_question(lesson, w.working_number);
        if (w.divisor <= w.working_number) {
            division_step(lesson, p, w.working_number, 0);
            return true;
        }
        divisor_is_larger(lesson, p, w.working_number);
        if (p == ONES) return false;
        w.working_number = take_next_digit(lesson, p);
    }
    dividend_is_zero(lesson);
    return false;
}

}  // namespace division
