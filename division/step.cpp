// The division step at one place: the multiplier found on the scratch pad
// goes above the place, the product under the working number, then the
// subtraction line and the remainder.
#include "core/words.h"
#include "division/lesson.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace division {

using namespace shell;

namespace {

struct PlaceWords {
    const char* multiplier_ending;  // end of line 1 of the multiplier sentence
    const char* product_line;       // line 2 of the product sentence
};

const PlaceWords PLACE_WORDS[PLACE_COUNT] = {
    {.multiplier_ending = N_("one's digit"), .product_line = N_("dividend and subtract it.")},
    {.multiplier_ending = N_("ten's digit"), .product_line = N_("dividend and subtract it.")},
    {.multiplier_ending = N_("hundred's digit"), .product_line = N_("dividend and subtract it.")},
    {.multiplier_ending = N_("thousand's digit"), .product_line = N_("dividend and subtract it from the thousand's digit.")},
};

// The subtraction line under product k at each place, ones first; a later
// subtraction is always at a place right of the one before, hence the empty cells.
const char* const SUBTRACTION_LINES[PLACE_COUNT][PLACE_COUNT] = {
    {"  -------", " ------", "------", "-----"},
    {"---------", "-------", "------", ""},
    {"----------", "--------", "", ""},
    {"----------", "", "", ""},
};

int product_row(int k) { return 4 + 3 * k; }
int line_row(int k) { return 5 + 3 * k; }

void place_multiplier(DivisionLesson& lesson, Place p) {
    TutorScreen& screen = lesson.screen;
    screen.say({format_text(_("Put the multiplier from the scratch pad ( %d ) above the "), lesson.work.multiplier),
                translated(PLACE_WORDS[p].multiplier_ending)});
    screen.say_on_line(2, _("of the dividend --- like this. "));
    screen.pause();
    screen.put(BOARD_WINDOW, QUOTIENT_ROW, board_column(p), lesson.work.multiplier);
    screen.answer_digit_shown(QUOTIENT_ROW, board_column(p), p);
    screen.pause();
}

void place_product(DivisionLesson& lesson, Place p, int k) {
    TutorScreen& screen = lesson.screen;
    screen.say({format_text(_("Next, place the result from the scratch pad ( %d ) underneath the"), lesson.work.product)});
    screen.say_on_line(2, translated(PLACE_WORDS[p].product_line));
    screen.pause();
    screen.put(BOARD_WINDOW, product_row(k), BRACKET_COLUMN, "-");
    write_by_digit_rule(screen, product_row(k), p, lesson.work.product);
    screen.put(BOARD_WINDOW, line_row(k), BRACKET_COLUMN, SUBTRACTION_LINES[k][p]);
    screen.pause();
}

// The remainder's digits become the working number's digits in the work row.
void place_remainder(DivisionLesson& lesson, Place p, int k) {
    TutorScreen& screen = lesson.screen;
    DivisionWork& w = lesson.work;
    write_by_digit_rule(screen, work_row(k + 1), p, w.remainder);
    const std::int16_t digits[] = {ones_digit(w.remainder), tens_digit(w.remainder), hundreds_digit(w.remainder),
                                   thousands_digit(w.remainder)};
    for (int q = 0; q < PLACE_COUNT; ++q) w.work_digits[q] = 0;
    for (int i = 0; p + i < PLACE_COUNT; ++i) w.work_digits[p + i] = digits[i];
    w.place = p;
    w.working_number = w.remainder;
}

}  // namespace

void ask_question(DivisionLesson& lesson, std::int16_t working_number) {
    TutorScreen& screen = lesson.screen;
    screen.say({_("You must ask yourself the question....What number "), _("can I multiply")});
    screen.say_on_line(2, format_text(_("( %d ) by to equal ( %d )? "), lesson.work.divisor, working_number));
    screen.pause();
    screen.say_more(_(" Let's see."));
    screen.pause();
}

void division_step(DivisionLesson& lesson, Place p, std::int16_t working_number, std::int16_t k) {
    TutorScreen& screen = lesson.screen;
    DivisionWork& w = lesson.work;
    Trial trial = trial_multiply(screen, w.divisor, working_number, 1 + 3 * k);
    w.product = trial.product;
    w.multiplier = trial.multiplier;
    // A first step at the thousands place goes straight on to the multiplier.
    if (p != THOUSANDS) screen.pause();
    screen.hint_cells(format_text(_("How many %ds are in %d?"), w.divisor, working_number));
    place_multiplier(lesson, p);
    screen.hint_cells(format_text(_("What is %d x %d?"), w.divisor, w.multiplier));
    place_product(lesson, p, k);
    w.remainder = static_cast<std::int16_t>(working_number - w.product);
    screen.hint_cells(format_text(_("What is %d - %d?"), working_number, w.product));
    place_remainder(lesson, p, k);
    w.subtractions = static_cast<std::int16_t>(k + 1);
    screen.say({format_text(_("This will leave the number ( %d ). "), w.remainder)});
    // At the ones place after an earlier subtraction the ending goes on in this message.
    if (!(p == ONES && k >= 1)) screen.pause();
}

}  // namespace division
