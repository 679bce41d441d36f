// The division step at one place: the multiplier found on the scratch pad
// goes above the place, the product under the working number, then the
// subtraction line and the remainder.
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
    {.multiplier_ending = "one's digit", .product_line = "dividend and subtract it."},
    {.multiplier_ending = "ten's digit", .product_line = "dividend and subtract it."},
    {.multiplier_ending = "hundred's digit", .product_line = "dividend and subtract it."},
    {.multiplier_ending = "thousand's digit", .product_line = "dividend and subtract it from the thousand's digit."},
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

void place_multiplier(Place p) {
    say({format_text("Put the multiplier from the scratch pad ( %d ) above the ", division_work.multiplier),
         PLACE_WORDS[p].multiplier_ending});
    say_on_line(2, "of the dividend --- like this. ");
    pause_lesson();
    put(BOARD_WINDOW, QUOTIENT_ROW, board_column(p), division_work.multiplier);
    pause_lesson();
}

void place_product(Place p, int k) {
    say({format_text("Next, place the result from the scratch pad ( %d ) underneath the", division_work.product)});
    say_on_line(2, PLACE_WORDS[p].product_line);
    pause_lesson();
    put(BOARD_WINDOW, product_row(k), BRACKET_COLUMN, "-");
    write_by_digit_rule(product_row(k), p, division_work.product);
    put(BOARD_WINDOW, line_row(k), BRACKET_COLUMN, SUBTRACTION_LINES[k][p]);
    pause_lesson();
}

// The remainder's digits become the working number's digits in the work row.
void place_remainder(Place p, int k) {
    DivisionWork& w = division_work;
    write_by_digit_rule(work_row(k + 1), p, w.remainder);
    const std::int16_t digits[] = {ones_digit(w.remainder), tens_digit(w.remainder), hundreds_digit(w.remainder),
                                   thousands_digit(w.remainder)};
    for (int q = 0; q < PLACE_COUNT; ++q) w.work_digits[q] = 0;
    for (int i = 0; p + i < PLACE_COUNT; ++i) w.work_digits[p + i] = digits[i];
    w.place = p;
    w.working_number = w.remainder;
}

}  // namespace

void ask_question(std::int16_t working_number) {
    say({"You must ask yourself the question....What number ", "can I multiply"});
    say_on_line(2, format_text("( %d ) by to equal ( %d )? ", division_work.divisor, working_number));
    pause_lesson();
    say_more(" Let's see.");
    pause_lesson();
}

void division_step(Place p, std::int16_t working_number, std::int16_t k) {
    DivisionWork& w = division_work;
    w.product = trial_multiply(w.divisor, working_number, 1 + 3 * k);
    w.multiplier = scratch_multiplier;
    // A first step at the thousands place goes straight on to the multiplier.
    if (p != THOUSANDS) pause_lesson();
    place_multiplier(p);
    place_product(p, k);
    w.remainder = static_cast<std::int16_t>(working_number - w.product);
    place_remainder(p, k);
    w.subtractions = static_cast<std::int16_t>(k + 1);
    say({format_text("This will leave the number ( %d ). ", w.remainder)});
    // At the ones place after an earlier subtraction the ending goes on in this message.
    if (!(p == ONES && k >= 1)) pause_lesson();
}

}  // namespace division
