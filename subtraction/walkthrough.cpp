// The subtraction lesson: the problem worked column by column, ones first, as
// with pencil and paper, borrowing where the bottom digit is the larger.
#include <cstdint>
#include <string>

#include "shell/board.h"
#include "shell/place_digits.h"
#include "shell/windows.h"
#include "subtraction/borrowing.h"
#include "subtraction/subtraction.h"

namespace subtraction {

using namespace shell;

namespace {

// What the lesson keeps while it works the columns; set afresh at every lesson.
struct SubtractionWork {
    std::int16_t columns_left;
    std::int16_t differences[4];
    std::int16_t answer_digits[4];
};

SubtractionWork work;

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
     .hard = " --- %d  minus  %d  might be hard to do ---",
     .line_up_digit = "Now, take this number and line up the digit (%d) ",
     .line_up_bottom = "from your scratch pad    underneath the (%d) of the one's",
     .line_up_rest = {" column.", " --- like this."},
     .waits_after_line_up = false,
     .waits_around_answer = false},
    {.opening = "Now, let's subtract the next column. ",
     .hard = " --- %d  minus  %d  would not give    a positive number ---",
     .line_up_digit = "Now,just as before, take this number and line up the digit (%d) ",
     .line_up_bottom = "from your scratch pad underneath the (%d) of the ten's",
     .line_up_rest = {" column --- like this.", ""},
     .waits_after_line_up = false,
     .waits_around_answer = false},
    {.opening = "Now, let's do this subtraction the same way. This time "
                "                         ",  // 25 blanks
     .hard = " --- %d  minus  %d  would be hard to do                ---",
     .line_up_digit = "We will do the same as before.Take this number and line up the           digit (%d) ",
     .line_up_bottom = "from your scratch pad underneath the (%d) from the",
     .line_up_rest = {" hundred's    column ---  like this.", ""},
     .waits_after_line_up = true,
     .waits_around_answer = false},
    {.opening = "Now, let's do the last subtraction. This time "
                "                                      ",  // 38 blanks
     .hard = " --- %d  minus  %d  would be          hard to do ---",
     .line_up_digit = "Repeat the process. Take this number and line up the digit (%d) ",
     .line_up_bottom = "from your scratch pad underneath the (%d) of the thousand's",
     .line_up_rest = {" column                  --- like this.", ""},
     .waits_after_line_up = false,
     .waits_around_answer = true},
};

const ColumnScript& script(Place place) { return COLUMN_SCRIPTS[place]; }

// A top digit a borrow changed is worked where it stands now, on row 2.
int top_digit_row(Place place) { return has_borrowed(place) ? BORROW_ROW : TOP_ROW; }

std::int16_t next_top_digit(Place place) { return place == THOUSANDS ? std::int16_t{0} : top_digit(higher_place(place)); }

// The column's equation, or why it would be hard to do.
std::string column_sentence(Place place) {
    std::int16_t top = top_digit(place), bottom = bottom_digit(place);
    if (bottom <= top) return format_text(" --- %d  minus  %d  equals  %d ---", top, bottom, top - bottom);
    return format_text(script(place).hard, top, bottom);
}

void open_column(Place place) {
    if (place == ONES) {
        say({column_sentence(place)});
        return;
    }
    pause_lesson();
    say({script(place).opening, column_sentence(place)});
    pause_lesson();
}

void highlight_column(Place place) {
    highlight(BOARD_WINDOW, top_digit_row(place), board_column(place), top_digit(place));
    pause_lesson();
    highlight(BOARD_WINDOW, BOTTOM_ROW, board_column(place), bottom_digit(place));
    pause_lesson();
}

// The answer digit goes from the scratch pad under the column.
void line_up(Place place, std::int16_t answer_digit) {
    const ColumnScript& s = script(place);
    say({format_text(s.line_up_digit, answer_digit), format_text(s.line_up_bottom, bottom_digit(place)),
         s.line_up_rest[0], s.line_up_rest[1]});
    put(BOARD_WINDOW, ANSWER_ROW, board_column(place), answer_digit);
    pause_lesson();
    if (s.waits_after_line_up) pause_lesson();
}

// The pad is wiped and the column's two digits go back to the normal colour;
// a bottom number shorter than the top keeps the 0 written for it.
void close_column(Place place) {
    clear_window(SCRATCH_PAD_WINDOW);
    put_back(place, place, top_digit_row(place));
}

void work_column(Place place) {
    open_column(place);
    highlight_column(place);
    std::int16_t difference = scratch_pad_subtract(top_digit(place), bottom_digit(place), next_top_digit(place),
                                                   static_cast<std::int16_t>(place + 1));
    pause_lesson();
    work.differences[place] = difference;
    work.answer_digits[place] = ones_digit(difference);
    line_up(place, work.answer_digits[place]);
    close_column(place);
}

// Ones first, then leftwards while the top number has columns; the thousands
// column is always the last. Returns the last column worked.
Place work_columns() {
    for (Place place = ONES;; place = higher_place(place)) {
        work_column(place);
        if (place == THOUSANDS || --work.columns_left == 0) return place;
    }
}

// Row 2 is wiped from column 8 to 16 and the answer row from 10 to 19.
constexpr int BORROW_ROW_WIPE_COLUMN = COLUMN_UNIT * 4;
constexpr int ANSWER_ROW_WIPE_COLUMN = COLUMN_UNIT * 5;

// The borrows' row 2 and the worked answer row are wiped, and the answer is
// written again without leading zeros; places not worked count as 0.
void write_final_answer() {
    put(BOARD_WINDOW, BORROW_ROW, BORROW_ROW_WIPE_COLUMN, "         ");
    put(BOARD_WINDOW, ANSWER_ROW, ANSWER_ROW_WIPE_COLUMN, "          ");
    write_without_leading_zeros(ANSWER_ROW, board_column(ONES), work.answer_digits);
}

void show_the_answer(Place last) {
    if (script(last).waits_around_answer) pause_lesson();
    write_final_answer();
    say_this_is_the_answer();
    if (script(last).waits_around_answer) pause_lesson();
}

}  // namespace

void subtraction_walkthrough() {
    work = SubtractionWork{.columns_left = static_cast<std::int16_t>(top_columns()), .differences = {}, .answer_digits = {}};
    reset_borrow_marks();
    pause_lesson();  // takes the line end of the 9999 reply
    pause_lesson();
    show_the_answer(work_columns());
    set_active_page(0);
    set_visual_page(0);
}

}  // namespace subtraction
