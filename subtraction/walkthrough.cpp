// The subtraction lesson: the problem worked column by column, ones first, as
// with pencil and paper, borrowing where the bottom digit is the larger.
#include <cstdint>
#include <string>

#include "core/words.h"
#include "shell/board.h"
#include "shell/place_digits.h"
#include "shell/windows.h"
#include "subtraction/borrowing.h"
#include "subtraction/subtraction.h"

namespace subtraction {

using namespace shell;

namespace {

// What each column says, and the pauses only some columns make.
struct ColumnScript {
    const char* opening;  // before the equation; the ones column has none
    const char* hard;     // instead of the equation when the bottom digit is the larger
    const char* line_up_digit;   // filled with the answer digit
    const char* line_up_bottom;  // filled with the bottom digit
    const char* line_up_rest[2];
    bool waits_after_line_up;   // once more after its answer digit
    bool waits_around_answer;   // before and after "This is the answer. "
};

constexpr ColumnScript COLUMN_SCRIPTS[] = {
    {.opening = "",
     .hard = N_(" --- %d  minus  %d  might be hard to do ---"),
     .line_up_digit = N_("Now, take this number and line up the digit (%d) "),
     .line_up_bottom = N_("from your scratch pad    underneath the (%d) of the one's"),
     .line_up_rest = {N_(" column."), N_(" --- like this.")},
     .waits_after_line_up = false,
     .waits_around_answer = false},
    {.opening = N_("Now, let's subtract the next column. "),
     .hard = N_(" --- %d  minus  %d  would not give    a positive number ---"),
     .line_up_digit = N_("Now,just as before, take this number and line up the digit (%d) "),
     .line_up_bottom = N_("from your scratch pad underneath the (%d) of the ten's"),
     .line_up_rest = {N_(" column --- like this."), ""},
     .waits_after_line_up = false,
     .waits_around_answer = false},
    {.opening = N_("Now, let's do this subtraction the same way. This time "
                "                         "),  // 25 blanks
     .hard = N_(" --- %d  minus  %d  would be hard to do                ---"),
     .line_up_digit = N_("We will do the same as before.Take this number and line up the           digit (%d) "),
     .line_up_bottom = N_("from your scratch pad underneath the (%d) from the"),
     .line_up_rest = {N_(" hundred's    column ---  like this."), ""},
     .waits_after_line_up = true,
     .waits_around_answer = false},
    {.opening = N_("Now, let's do the last subtraction. This time "
                "                                      "),  // 38 blanks
     .hard = N_(" --- %d  minus  %d  would be          hard to do ---"),
     .line_up_digit = N_("Repeat the process. Take this number and line up the digit (%d) "),
     .line_up_bottom = N_("from your scratch pad underneath the (%d) of the thousand's"),
     .line_up_rest = {N_(" column                  --- like this."), ""},
     .waits_after_line_up = false,
     .waits_around_answer = true},
};

const ColumnScript& script(Place place) { return COLUMN_SCRIPTS[place]; }

// A top digit a borrow changed is worked where it stands now, on row 2.
int top_digit_row(const BorrowMarks& marks, Place place) { return has_borrowed(marks, place) ? BORROW_ROW : TOP_ROW; }

std::int16_t next_top_digit(const PlaceDigits& digits, Place place) {
    return place == THOUSANDS ? std::int16_t{0} : digits.top(higher_place(place));
}

// The column's equation, or why it would be hard to do.
std::string column_sentence(const PlaceDigits& digits, Place place) {
    std::int16_t top = digits.top(place), bottom = digits.bottom(place);
    if (bottom <= top) return format_text(_(" --- %d  minus  %d  equals  %d ---"), top, bottom, top - bottom);
    return format_text(translated(script(place).hard), top, bottom);
}

void open_column(TutorScreen& screen, const PlaceDigits& digits, Place place) {
    if (place == ONES) {
        screen.say({column_sentence(digits, place)});
        return;
    }
    screen.pause();
    screen.say({translated(script(place).opening), column_sentence(digits, place)});
    screen.pause();
}

void highlight_column(const SubtractionLesson& lesson, Place place) {
    TutorScreen& screen = lesson.screen;
    screen.highlight(BOARD_WINDOW, top_digit_row(lesson.marks, place), board_column(place), lesson.digits.top(place));
    screen.pause();
    screen.highlight(BOARD_WINDOW, BOTTOM_ROW, board_column(place), lesson.digits.bottom(place));
    screen.pause();
}

// The answer digit goes from the scratch pad under the column.
void line_up(TutorScreen& screen, const PlaceDigits& digits, Place place, std::int16_t answer_digit) {
    const ColumnScript& s = script(place);
    screen.say({format_text(translated(s.line_up_digit), answer_digit),
                format_text(translated(s.line_up_bottom), digits.bottom(place)), translated(s.line_up_rest[0]),
                translated(s.line_up_rest[1])});
    screen.put(BOARD_WINDOW, ANSWER_ROW, board_column(place), answer_digit);
    screen.answer_digit_shown(ANSWER_ROW, board_column(place), place);
    screen.pause();
    if (s.waits_after_line_up) screen.pause();
}

// The pad is wiped and the column's two digits go back to the normal colour;
// a bottom number shorter than the top keeps the 0 written for it.
void close_column(const SubtractionLesson& lesson, Place place) {
    lesson.screen.clear(SCRATCH_PAD_WINDOW);
    put_back(lesson.screen, lesson.digits, place, place, top_digit_row(lesson.marks, place));
}

// Ones first, then leftwards while the top number has columns; the thousands
// column is always the last. Returns the last column worked.
Place work_columns(SubtractionLesson& lesson) {
    for (Place place = ONES;; place = higher_place(place)) {
        work_column(lesson, place);
        if (place == THOUSANDS) return place;
        if (--lesson.work.columns_left == 0) return place;
    }
}

// Row 2 is wiped from column 8 to 16 and the answer row from 10 to 19.
constexpr int BORROW_ROW_WIPE_COLUMN = COLUMN_UNIT * 4;
constexpr int ANSWER_ROW_WIPE_COLUMN = COLUMN_UNIT * 5;

// The borrows' row 2 and the worked answer row are wiped, and the answer is
// written again without leading zeros; places not worked count as 0.
void write_final_answer(TutorScreen& screen, const SubtractionWork& work) {
    screen.put(BOARD_WINDOW, BORROW_ROW, BORROW_ROW_WIPE_COLUMN, "         ");
    screen.put(BOARD_WINDOW, ANSWER_ROW, ANSWER_ROW_WIPE_COLUMN, "          ");
    write_without_leading_zeros(screen, ANSWER_ROW, board_column(ONES), work.answer_digits);
}

void show_the_answer(TutorScreen& screen, const SubtractionWork& work, Place last) {
    if (script(last).waits_around_answer) screen.pause();
    write_final_answer(screen, work);
    say_this_is_the_answer(screen);
    if (script(last).waits_around_answer) screen.pause();
}

}  // namespace

void work_column(SubtractionLesson& lesson, Place place) {
    TutorScreen& screen = lesson.screen;
    open_column(screen, lesson.digits, place);
    highlight_column(lesson, place);
    std::int16_t difference = scratch_pad_subtract(lesson, lesson.digits.top(place), lesson.digits.bottom(place),
                                                   next_top_digit(lesson.digits, place),
                                                   static_cast<std::int16_t>(place + 1));
    screen.pause();
    lesson.work.differences[place] = difference;
    lesson.work.answer_digits[place] = ones_digit(difference);
    std::int16_t bottom = lesson.digits.bottom(place);
    screen.hint_cells(format_text(_("What is %d - %d?"), difference + bottom, bottom));
    line_up(screen, lesson.digits, place, lesson.work.answer_digits[place]);
    close_column(lesson, place);
}

SubtractionLesson start_lesson(const DrillState& drill, TutorScreen& screen) {
    return SubtractionLesson{
        .screen = screen,
        .digits = drill.digits,
        .marks = {},
        .work = {.columns_left = static_cast<std::int16_t>(top_columns(drill)), .differences = {}, .answer_digits = {}},
    };
}

void work_lesson(SubtractionLesson& lesson) {
    TutorScreen& screen = lesson.screen;
    screen.pause();  // takes the line end of the 9999 reply
    screen.pause();
    show_the_answer(screen, lesson.work, work_columns(lesson));
    screen.set_active_page(0);
    screen.set_visual_page(0);
}

void subtraction_walkthrough(const DrillState& drill, TutorScreen& screen) {
    SubtractionLesson lesson = start_lesson(drill, screen);
    work_lesson(lesson);
}

}  // namespace subtraction
