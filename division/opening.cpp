// The opening of the lesson: what a quotient is, then the dividend and the
// divisor pointed out on the board. The divisor stays highlighted to the end.
#include "division/lesson.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

DivisionWork division_work{};

namespace {

constexpr const char* EIGHT_BLANKS = "        ";

// A number of the problem as the opening points it out: its digits on the
// board row, ones first, and the pointer and label under its ones digit.
struct ProblemPart {
    int places;  // dividend: to the thousands, divisor: to the hundreds
    std::int16_t PlaceDigits::*digits[PLACE_COUNT];  // ones, tens, hundreds, thousands
    int columns[PLACE_COUNT];
    std::int16_t DivisionWork::*digit_count;
    int pointer_column, label_column;
    const char* label;
};

const ProblemPart DIVIDEND_PART{
    4,
    {&PlaceDigits::top_ones, &PlaceDigits::top_tens, &PlaceDigits::top_hundreds, &PlaceDigits::top_thousands},
    {18, 16, 14, 12},
    &DivisionWork::dividend_digits,
    18, 18, "DIVIDEND",
};

const ProblemPart DIVISOR_PART{
    3,
    {&PlaceDigits::bottom_ones, &PlaceDigits::bottom_tens, &PlaceDigits::bottom_hundreds},
    {8, 6, 4},
    &DivisionWork::divisor_digits,
    8, 2, "DIVISOR",
};

// The part's digits put again in the colour, as many as the drill drew.
void put_part_digits(const ProblemPart& part, int color) {
    division_work.saved_color = static_cast<std::int16_t>(set_text_color(color));
    int count = division_work.*part.digit_count;
    for (int i = 0; i < count && i < part.places; ++i)
        put(BOARD_WINDOW, 3, part.columns[i], place_digits.*part.digits[i]);
    set_text_color(division_work.saved_color);
}

void label_part(const ProblemPart& part, const char* pointer, const char* stem, const char* label) {
    put(BOARD_WINDOW, 4, part.pointer_column, pointer);
    put(BOARD_WINDOW, 5, part.pointer_column, stem);
    put(BOARD_WINDOW, 6, part.label_column, label);
}

// Highlighted with its label, a pause, then label gone and digits normal again.
void point_out(const ProblemPart& part) {
    put_part_digits(part, HIGHLIGHT_TEXT_COLOR);
    label_part(part, "^", "|", part.label);
    pause_lesson();
    label_part(part, " ", " ", EIGHT_BLANKS);
    put_part_digits(part, NORMAL_TEXT_COLOR);
}

void explain_quotient() {
    const DivisionWork& w = division_work;
    say_without_clearing({"The answer in a division problem is called a quotient.", " This quotient is"});
    say_on_line(2, format_text("determined by finding the number the divisor ( %d ) is multiplied", w.divisor));
    say_on_line(3, format_text("by to equal to or come closest to the dividend ( %d ).", w.dividend));
    put(BOARD_WINDOW, 1, 12, "QUOTIENT");
    pause_lesson();
    put(BOARD_WINDOW, 1, 12, EIGHT_BLANKS);
}

}  // namespace

void name_problem_parts() {
    explain_quotient();
    point_out(DIVIDEND_PART);
    pause_lesson();
    point_out(DIVISOR_PART);
    pause_lesson();
    put_part_digits(DIVISOR_PART, HIGHLIGHT_TEXT_COLOR);
    set_text_color(NORMAL_TEXT_COLOR);
}

std::int16_t compose_number(std::int16_t thousands, std::int16_t hundreds, std::int16_t tens, std::int16_t ones) {
    int number = 0;
    if (thousands > 0) number += 1000 * thousands;
    if (hundreds > 0) number += 100 * hundreds;
    if (tens > 0) number += 10 * tens;
    if (ones > 0) number += ones;
    return static_cast<std::int16_t>(number);
}
