// The opening of the lesson: what a quotient is, then the dividend and the
// divisor pointed out on the board. The divisor stays highlighted to the end.
#include "core/words.h"
#include "division/lesson.h"
#include "shell/board.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace division {

using namespace shell;

namespace {

// A number of the problem as the opening points it out: its digits on the
// board row, ones first, and the pointer and label under its ones digit.
struct ProblemPart {
    int places;  // dividend: to the thousands, divisor: to the hundreds
    std::int16_t (PlaceDigits::*digit)(Place) const;
    int (*column)(Place);
    std::int16_t DivisionWork::*digit_count;
    int label_column;
    const char* label;
};

constexpr int POINTER_ROW = 4, STEM_ROW = 5, LABEL_ROW = 6;

const ProblemPart DIVIDEND_PART{
    .places = 4,
    .digit = &PlaceDigits::top,
    .column = board_column,
    .digit_count = &DivisionWork::dividend_digits,
    .label_column = board_column(ONES),
    .label = N_("DIVIDEND"),
};

const ProblemPart DIVISOR_PART{
    .places = 3,
    .digit = &PlaceDigits::bottom,
    .column = divisor_column,
    .digit_count = &DivisionWork::divisor_digits,
    .label_column = COLUMN_UNIT,
    .label = N_("DIVISOR"),
};

// The part's digits put again in the colour, as many as the drill drew.
void put_part_digits(DivisionLesson& lesson, const ProblemPart& part, int color) {
    TutorScreen& screen = lesson.screen;
    lesson.work.saved_color = static_cast<std::int16_t>(screen.set_text_color(color));
    int count = lesson.work.*part.digit_count;
    for (Place p = ONES; p < count && p < part.places; p = higher_place(p))
        screen.put(BOARD_WINDOW, DIVISION_PROBLEM_ROW, part.column(p), (lesson.digits.*part.digit)(p));
    screen.set_text_color(lesson.work.saved_color);
}

// The pointer and its stem stand under the ones digit, the label from its own column.
void label_part(DivisionLesson& lesson, const ProblemPart& part, const char* pointer, const char* stem,
                const char* label) {
    TutorScreen& screen = lesson.screen;
    screen.put(BOARD_WINDOW, POINTER_ROW, part.column(ONES), pointer);
    screen.put(BOARD_WINDOW, STEM_ROW, part.column(ONES), stem);
    screen.put(BOARD_WINDOW, LABEL_ROW, part.label_column, label);
}

// Highlighted with its label, a pause, then label gone and digits normal again.
void point_out(DivisionLesson& lesson, const ProblemPart& part) {
    TutorScreen& screen = lesson.screen;
    put_part_digits(lesson, part, HIGHLIGHT_TEXT_COLOR);
    label_part(lesson, part, "^", "|", translated(part.label));
    screen.pause();
    label_part(lesson, part, " ", " ", EIGHT_BLANKS);
    put_part_digits(lesson, part, NORMAL_TEXT_COLOR);
}

void explain_quotient(DivisionLesson& lesson) {
    TutorScreen& screen = lesson.screen;
    const DivisionWork& w = lesson.work;
    screen.say_without_clearing({_("The answer in a division problem is called a quotient."), _(" This quotient is")});
    screen.say_on_line(2, format_text(_("determined by finding the number the divisor ( %d ) is multiplied"), w.divisor));
    screen.say_on_line(3, format_text(_("by to equal to or come closest to the dividend ( %d )."), w.dividend));
    screen.put(BOARD_WINDOW, QUOTIENT_ROW, board_column(THOUSANDS), _("QUOTIENT"));
    screen.pause();
    screen.put(BOARD_WINDOW, QUOTIENT_ROW, board_column(THOUSANDS), EIGHT_BLANKS);
}

}  // namespace

void name_problem_parts(DivisionLesson& lesson) {
    TutorScreen& screen = lesson.screen;
    explain_quotient(lesson);
    point_out(lesson, DIVIDEND_PART);
    screen.pause();
    point_out(lesson, DIVISOR_PART);
    screen.pause();
    put_part_digits(lesson, DIVISOR_PART, HIGHLIGHT_TEXT_COLOR);
    screen.set_text_color(NORMAL_TEXT_COLOR);
}

std::int16_t compose_number(std::int16_t thousands, std::int16_t hundreds, std::int16_t tens, std::int16_t ones) {
    int number = 0;
    if (thousands > 0) number += 1000 * thousands;
    if (hundreds > 0) number += 100 * hundreds;
    if (tens > 0) number += 10 * tens;
    if (ones > 0) number += ones;
    return static_cast<std::int16_t>(number);
}

}  // namespace division
