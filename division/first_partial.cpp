// The first partial dividend: from the left, the leading digit, then two
// digits, and so on, until the divisor goes into the number they make.
#include "division/lesson.h"
#include "shell/windows.h"

namespace division {

using namespace shell;

namespace {

// Line 2 of the first-step sentence, by the place of the leading digit.
const char* const LEADING_DIGIT_LINES[PLACE_COUNT] = {
    "the one's place digit ( %d )",
    "the ten's place digit ( %d )",
    "the hundred's place digit ( %d )",
    "the thousand's place digit ( %d )",
};

// The number the dividend's digits from the thousands place to p make.
std::int16_t leading_part(Place p) {
    std::int16_t digits[PLACE_COUNT];
    for (int q = ONES; q < PLACE_COUNT; ++q) digits[q] = dividend_digit(static_cast<Place>(q));
    return number_up_to(digits, p);
}

void start_at_leading_digit(Place p) {
    say({format_text("The first step is to see if the divisor ( %d )", division_work.divisor), " can be divided into"});
    say_on_line(2, format_text(LEADING_DIGIT_LINES[p], dividend_digit(p)));
    say_more(" of the dividend.");
    pause_lesson();
    highlight_dividend_digit(p);
    pause_lesson();
}

void divisor_is_larger(Place p, std::int16_t working_number) {
    std::int16_t divisor = division_work.divisor;
    say({format_text("This is a problem because ( %d ) is larger than ( %d ). ", divisor, working_number), "You can't"});
    say_on_line(2, format_text("multiply ( %d ) by any whole number to get ( %d ).", divisor, working_number));
    say_on_line(3, p == ONES ? "So, this problem can not be solved with whole numbers. " : "So, what can we do? ");
    pause_lesson();
}

// The next digit joins the leading part; gives the number they make.
std::int16_t take_next_digit(Place p) {
    Place next = lower_place(p);
    std::int16_t together = leading_part(next);
    highlight_dividend_digit(next);
    say({format_text("The only answer is to go to the next digit of the dividend ( %d )", dividend_digit(next)),
         " and use"});
    say_on_line(2, format_text("it with the ( %d ). Together they make the number ", dividend_digit(p)));
    say_more(format_text(" ( %d ). ", together));
    pause_lesson();
    return together;
}

void dividend_is_zero() {
    say({"This problem cannot be solved with whole numbers."});
    pause_lesson();
}

}  // namespace

bool find_first_partial_dividend() {
    DivisionWork& w = division_work;
    bool leading_found = false;
    for (Place p = THOUSANDS; p >= ONES; p = lower_place(p)) {
        if (!leading_found) {
            w.working_number = leading_part(p);
            if (w.working_number == 0) continue;  // places before the leading digit
            leading_found = true;
            start_at_leading_digit(p);
        }
        w.place = p;
        ask_question(w.working_number);
        if (w.divisor <= w.working_number) {
            division_step(p, w.working_number, 0);
            return true;
        }
        divisor_is_larger(p, w.working_number);
        if (p == ONES) return false;
        w.working_number = take_next_digit(p);
    }
    dividend_is_zero();
    return false;
}

}  // namespace division
