// The long-multiplication lesson: for each digit of the bottom number, from
// the ones digit leftwards, one partial-product row (every top digit times it
// on the scratch pad, the one's digit to the board, the tens digit carried on),
// each row one place further left; then the rows are added.
#include <string>

#include "core/words.h"
#include "multiplication/lesson.h"
#include "multiplication/multiplication.h"
#include "shell/board.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace multiplication {

using namespace shell;

namespace {

// --- Introduction of row r -------------------------------------------------

struct RowIntroduction {
    const char* opening;
    const char* which_digit;
};

constexpr RowIntroduction ROW_INTRODUCTIONS[4] = {
    {.opening = N_("First, you must multiply each digit of the top number"),
     .which_digit = N_(" in order one at a  time by the first digit of the ")},
    {.opening = N_(" Now, we will multiply each digit of the top number"),
     .which_digit = N_(" in order one at a    time by the second digit of the ")},
    {.opening = N_(" Now, we will multiply each digit of the top numbers"),
     .which_digit = N_(" in order one at a    time by the third digit of the ")},
    {.opening = N_(" Now, we will multiply each digit of the top numbers"),
     .which_digit = N_(" in order one at a    time by the forth digit of the ")},
};
constexpr const char* ROW_BOTTOM_DIGIT = N_("bottom number ( the number %d in this case is multiplied ");
constexpr const char* ROW_TOP_DIGITS = N_("by each number in the top row ).");

void put_row_factors(MultiplicationLesson& lesson, int r) {
    TutorScreen& screen = lesson.screen;
    screen.put(BOARD_WINDOW, BOTTOM_ROW, place_column(r), lesson.bottom_digit_at(r));
    for (int k = 1; k <= lesson.top_columns; ++k)
        screen.put(BOARD_WINDOW, TOP_ROW, place_column(k), lesson.top_digit_at(k));
}

void highlight_row_factors(MultiplicationLesson& lesson, int r) {
    TutorScreen& screen = lesson.screen;
    screen.highlight(BOARD_WINDOW, BOTTOM_ROW, place_column(r), lesson.bottom_digit_at(r));
    for (int k = 1; k <= lesson.top_columns; ++k)
        screen.highlight(BOARD_WINDOW, TOP_ROW, place_column(k), lesson.top_digit_at(k));
}

// Said over the last sentence of the row before, not after a clear.
void introduce_row(MultiplicationLesson& lesson, int r) {
    TutorScreen& screen = lesson.screen;
    const RowIntroduction& text = ROW_INTRODUCTIONS[r - 1];
    screen.say_without_clearing(
        {translated(text.opening), translated(text.which_digit),
         format_text(translated(ROW_BOTTOM_DIGIT), lesson.bottom_digit_at(r)), translated(ROW_TOP_DIGITS)});
    screen.pause();
    highlight_row_factors(lesson, r);
    screen.pause();
    put_row_factors(lesson, r);
}

// --- Step k: announcing Br x Tk and highlighting the two digits -------------

struct Announcement {
    const char* lead;
    const char* equation;  // Br, Tk and Br x Tk; the carry brought in is not told here
};

constexpr Announcement ANNOUNCEMENTS[4] = {
    {.lead = "", .equation = N_(" --- %d  times  %d  equals  %d ---")},
    {.lead = N_("Now, let's do the next multiplication. "), .equation = N_(" --- %d  times  %d  equals  %d ---")},
    {.lead = N_("Now, let's do the next multiplication the same way. This time "),
     .equation = N_("           --- %d  times  %d  equals  %d ---")},
    {.lead = N_("Now, let's do the last multiplication for this row. This time "),
     .equation = N_("           --- %d  times  %d  equals  %d ---")},
};

void announce(MultiplicationLesson& lesson, int r, int k) {
    TutorScreen& screen = lesson.screen;
    const Announcement& text = ANNOUNCEMENTS[k - 1];
    int br = lesson.bottom_digit_at(r), tk = lesson.top_digit_at(k);
    screen.say({translated(text.lead), format_text(translated(text.equation), br, tk, br * tk)});
    if (k > 1) screen.pause();
}

void highlight_factors(MultiplicationLesson& lesson, int r, int k) {
    TutorScreen& screen = lesson.screen;
    screen.highlight(BOARD_WINDOW, BOTTOM_ROW, place_column(r), lesson.bottom_digit_at(r));
    screen.pause();
    screen.highlight(BOARD_WINDOW, TOP_ROW, place_column(k), lesson.top_digit_at(k));
    screen.pause();
}

std::int16_t carry_in(MultiplicationLesson& lesson, int r, int k) {
    return k == 1 ? std::int16_t{0} : lesson.carry(r, k - 1);
}

// --- Lining the one's digit up in the partial product ----------------------

// The pieces of a line-up sentence: the one's digit, the digit it goes under,
// the rest, and (row 3, step 1 only) a closing line 3.
struct LineUp {
    const char* ones_digit;
    const char* underneath;
    const char* rest;
    const char* more = "";
    const char* line_3 = nullptr;
};

constexpr const char* TAKE_THIS_NUMBER = N_("Now, take this number and line up the one's digit (%d) ");
constexpr const char* JUST_AS_BEFORE = N_("Now,just as before, take this number and line up the one's digit (%d) ");
constexpr const char* LIKE_THIS = N_(" --- like this.");

// Row 1: the digit goes under the top digit it came from.
constexpr LineUp ROW_1_LINE_UPS[4] = {
    {.ones_digit = TAKE_THIS_NUMBER,
     .underneath = N_("from your scratch  pad underneath the (%d) of the top row"),
     .rest = N_(" because that is where it came from"),
     .more = LIKE_THIS},
    {.ones_digit = JUST_AS_BEFORE,
     .underneath = N_("from your scratch  pad underneath the (%d) of the top row"),
     .rest = LIKE_THIS},
    {.ones_digit = N_("We will do the same as before.Take this number and line up the one's     digit (%d) "),
     .underneath = N_("from your scratch pad underneath the (%d) of the top row"),
     .rest = N_(" ---    like this.")},
    {.ones_digit = N_("Repeat the process. Take this number and line up the one's digit (%d) "),
     .underneath = N_("from your scratch pad underneath the (%d) of the top row"),
     .rest = LIKE_THIS},
};

// Rows 2 to 4: the digit goes under the partial product above; step 1 shows the shift.
constexpr LineUp FIRST_STEP_LINE_UPS[3] = {
    {.ones_digit = TAKE_THIS_NUMBER,
     .underneath = N_("from your scratch  pad underneath the (%d) of the first "),
     .rest = N_("partial product like this ")},
    {.ones_digit = TAKE_THIS_NUMBER,
     .underneath = N_("from your scratch  pad underneath the (%d) of the second"),
     .rest = N_(" partial product like this. "),
     .line_3 = N_("See how it shifts. ")},
    {.ones_digit = TAKE_THIS_NUMBER,
     .underneath = N_("from your scratch  pad underneath the (%d) of the third"),
     .rest = N_(" partial product like this. See the   shift. ")},
};
constexpr LineUp LATER_STEP_LINE_UPS[3] = {
    {.ones_digit = JUST_AS_BEFORE,
     .underneath = N_("from your scratch  pad underneath the (%d) from the first partial product."),
     .rest = LIKE_THIS},
    {.ones_digit = JUST_AS_BEFORE,
     .underneath = N_("from your scratch  pad underneath the (%d) from the second partial product."),
     .rest = LIKE_THIS},
    {.ones_digit = JUST_AS_BEFORE,
     .underneath = N_("from your scratch  pad underneath the (%d) from the third partial product."),
     .rest = LIKE_THIS},
};

const LineUp& line_up_sentence(int r, int k) {
    if (r == 1) return ROW_1_LINE_UPS[k - 1];
    return k == 1 ? FIRST_STEP_LINE_UPS[r - 2] : LATER_STEP_LINE_UPS[r - 2];
}

// Row 1 names the top digit; later rows the digit above in the same column
// (0 where that place stayed empty).
int digit_above(MultiplicationLesson& lesson, int r, int k) {
    return r == 1 ? lesson.top_digit_at(k) : lesson.cell(r - 1, k);
}

void line_up(MultiplicationLesson& lesson, int r, int k, std::int16_t result) {
    TutorScreen& screen = lesson.screen;
    lesson.cell(r, k - 1) = ones_digit(result);
    lesson.carry(r, k) = tens_digit(result);
    const LineUp& text = line_up_sentence(r, k);
    screen.say({format_text(translated(text.ones_digit), lesson.cell(r, k - 1)),
                format_text(translated(text.underneath), digit_above(lesson, r, k)), translated(text.rest),
                translated(text.more)});
    if (text.line_3) screen.say_on_line(3, translated(text.line_3));
    screen.put(BOARD_WINDOW, partial_product_row(r), cell_column(r, k - 1), lesson.cell(r, k - 1));
    // With one row of partial products, that row is the answer.
    if (lesson.bottom_columns == 1) screen.answer_digit_shown(partial_product_row(r), cell_column(r, k - 1), k - 1);
    screen.pause();
}

// --- The carry --------------------------------------------------------------

struct CarryText {
    const char* first;
    const char* second;
    const char* third = "";
};

// After the thousands digit, always the row's last multiplication.
constexpr CarryText CARRY_AFTER_THOUSANDS{.first = N_("This time if there is a carry, place it with the rest of the "),
                                          .second = N_("partial     product numbers like this. ")};
// After the top number's last digit: its only digit, or its tens or hundreds digit.
constexpr CarryText ONLY_DIGIT_CARRY{.first = N_("If there is a carry, place it with the rest of the "),
                                     .second = N_("partial product numbers like this. ")};
constexpr CarryText LAST_DIGIT_CARRY{.first = N_("Because this is the last number, the carry (if there is one)"),
                                     .second =
                                         N_(" is placed   with the rest of the partial product numbers like this. ")};
constexpr const CarryText* LAST_DIGIT_CARRIES[3] = {&ONLY_DIGIT_CARRY, &LAST_DIGIT_CARRY, &LAST_DIGIT_CARRY};
// When more top digits follow.
constexpr CarryText CARRY_ABOVE_NEXT_DIGIT{
    .first = N_("If there is a carry, it will be placed above the next number "),
    .second = N_("you are     going to multiply so we can add it later. If there "),
    .third = N_("isn't a carry, just   continue to the next part of the problem.")};

void say_carry_text(TutorScreen& screen, const CarryText& text) {
    screen.say({translated(text.first), translated(text.second), translated(text.third)});
}

// The row's last carry becomes the partial product's leftmost digit.
void place_carry_with_partial_product(MultiplicationLesson& lesson, int r, int k) {
    TutorScreen& screen = lesson.screen;
    if (lesson.carry(r, k) == 0) {
        tell_no_carry(screen);  // a carry of 0 is never written
        return;
    }
    lesson.cell(r, k) = lesson.carry(r, k);
    screen.put(BOARD_WINDOW, partial_product_row(r), cell_column(r, k), lesson.cell(r, k));
    if (lesson.bottom_columns == 1) screen.answer_digit_shown(partial_product_row(r), cell_column(r, k), k);
    screen.pause();
}

// A carry for the next multiplication waits above the next top digit.
void place_carry_above_next_digit(MultiplicationLesson& lesson, int r, int k) {
    TutorScreen& screen = lesson.screen;
    if (r == 1 && k == 2) screen.pause();  // the first row lingers once over its second digit
    say_carry_text(lesson.screen, CARRY_ABOVE_NEXT_DIGIT);
    if (lesson.carry(r, k) == 0) {
        tell_no_carry(screen);  // a carry of 0 is never written
        return;
    }
    screen.put(BOARD_WINDOW, CARRY_ROW, place_column(k + 1), lesson.carry(r, k));
    screen.pause();
}

void deal_with_carry(MultiplicationLesson& lesson, int r, int k) {
    if (k == 4) {
        say_carry_text(lesson.screen, CARRY_AFTER_THOUSANDS);
        place_carry_with_partial_product(lesson, r, k);
    } else if (--lesson.board.digits_left == 0) {
        say_carry_text(lesson.screen, *LAST_DIGIT_CARRIES[k - 1]);
        place_carry_with_partial_product(lesson, r, k);
    } else {
        place_carry_above_next_digit(lesson, r, k);
    }
}

// The scratch pad is wiped and the two digits go back to the normal colour.
void close_step(MultiplicationLesson& lesson, int r, int k) {
    TutorScreen& screen = lesson.screen;
    screen.clear(SCRATCH_PAD_WINDOW);
    put_back(screen, lesson.digits, place_of(r), place_of(k));
}

void multiply_top_digit(MultiplicationLesson& lesson, int r, int k) {
    TutorScreen& screen = lesson.screen;
    screen.pause();
    announce(lesson, r, k);
    highlight_factors(lesson, r, k);
    std::int16_t result =
        scratch_pad_multiply(screen, lesson.top_digit_at(k), lesson.bottom_digit_at(r), carry_in(lesson, r, k));
    screen.pause();
    std::int16_t carry = carry_in(lesson, r, k);
    screen.hint_cells(carry ? format_text(_("What is %d x %d + %d?"), lesson.top_digit_at(k), lesson.bottom_digit_at(r), carry)
                            : format_text(_("What is %d x %d?"), lesson.top_digit_at(k), lesson.bottom_digit_at(r)));
    line_up(lesson, r, k, result);
    screen.hint_cells(format_text(_("How many tens are in %d?"), result));
    deal_with_carry(lesson, r, k);
    close_step(lesson, r, k);
}

}  // namespace

void run_partial_product_row(MultiplicationLesson& lesson, int r) {
    TutorScreen& screen = lesson.screen;
    introduce_row(lesson, r);
    for (int k = 1;; ++k) {
        multiply_top_digit(lesson, r, k);
        if (k == 4) {
            screen.pause();
            return;
        }
        if (lesson.board.digits_left == 0) return;
    }
}

MultiplicationLesson start_lesson(const DrillState& drill, TutorScreen& screen) {
    MultiplicationLesson lesson{.screen = screen,
                                .digits = drill.digits,
                                .top_columns = top_columns(drill),
                                .bottom_columns = bottom_columns(drill),
                                .board = {}};
    lesson.board.digits_left = static_cast<std::int16_t>(lesson.top_columns);
    return lesson;
}

void multiplication_walkthrough(const DrillState& drill, TutorScreen& screen) {
    MultiplicationLesson lesson = start_lesson(drill, screen);
    screen.pause();  // takes the line end of the learner's 9999
    screen.pause();
    for (int r = 1; r <= lesson.bottom_columns; ++r) {
        run_partial_product_row(lesson, r);
        erase_carries(screen);
        lesson.board.digits_left = static_cast<std::int16_t>(lesson.top_columns);
    }
    add_partial_products(lesson);
    screen.set_active_page(0);
    screen.set_visual_page(0);
}

}  // namespace multiplication
