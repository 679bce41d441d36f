// The long-multiplication lesson: for each digit of the bottom number, from
// the ones digit leftwards, one partial-product row (every top digit times it
// on the scratch pad, the one's digit to the board, the tens digit carried on),
// each row one place further left; then the rows are added.
#include <string>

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
    {.opening = "First, you must multiply each digit of the top number",
     .which_digit = " in order one at a  time by the first digit of the "},
    {.opening = " Now, we will multiply each digit of the top number",
     .which_digit = " in order one at a    time by the second digit of the "},
    {.opening = " Now, we will multiply each digit of the top numbers",
     .which_digit = " in order one at a    time by the third digit of the "},
    {.opening = " Now, we will multiply each digit of the top numbers",
     .which_digit = " in order one at a    time by the forth digit of the "},
};
constexpr const char* ROW_BOTTOM_DIGIT = "bottom number ( the number %d in this case is multiplied ";
constexpr const char* ROW_TOP_DIGITS = "by each number in the top row ).";

void put_row_factors(int r) {
    put(BOARD_WINDOW, BOTTOM_ROW, place_column(r), bottom_digit_at(r));
    for (int k = 1; k <= top_columns(); ++k) put(BOARD_WINDOW, TOP_ROW, place_column(k), top_digit_at(k));
}

void highlight_row_factors(int r) {
    highlight(BOARD_WINDOW, BOTTOM_ROW, place_column(r), bottom_digit_at(r));
    for (int k = 1; k <= top_columns(); ++k)
        highlight(BOARD_WINDOW, TOP_ROW, place_column(k), top_digit_at(k));
}

// Said over the last sentence of the row before, not after a clear.
void introduce_row(int r) {
    const RowIntroduction& text = ROW_INTRODUCTIONS[r - 1];
    say_without_clearing(
        {text.opening, text.which_digit, format_text(ROW_BOTTOM_DIGIT, bottom_digit_at(r)), ROW_TOP_DIGITS});
    pause_lesson();
    highlight_row_factors(r);
    pause_lesson();
    put_row_factors(r);
}

// --- Step k: announcing Br x Tk and highlighting the two digits -------------

struct Announcement {
    const char* lead;
    const char* equation;  // Br, Tk and Br x Tk; the carry brought in is not told here
};

constexpr Announcement ANNOUNCEMENTS[4] = {
    {.lead = "", .equation = " --- %d  times  %d  equals  %d ---"},
    {.lead = "Now, let's do the next multiplication. ", .equation = " --- %d  times  %d  equals  %d ---"},
    {.lead = "Now, let's do the next multiplication the same way. This time ",
     .equation = "           --- %d  times  %d  equals  %d ---"},
    {.lead = "Now, let's do the last multiplication for this row. This time ",
     .equation = "           --- %d  times  %d  equals  %d ---"},
};

void announce(int r, int k) {
    const Announcement& text = ANNOUNCEMENTS[k - 1];
    int br = bottom_digit_at(r), tk = top_digit_at(k);
    say({text.lead, format_text(text.equation, br, tk, br * tk)});
    if (k > 1) pause_lesson();
}

void highlight_factors(int r, int k) {
    highlight(BOARD_WINDOW, BOTTOM_ROW, place_column(r), bottom_digit_at(r));
    pause_lesson();
    highlight(BOARD_WINDOW, TOP_ROW, place_column(k), top_digit_at(k));
    pause_lesson();
}

std::int16_t carry_in(int r, int k) { return k == 1 ? std::int16_t{0} : carry(r, k - 1); }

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

constexpr const char* TAKE_THIS_NUMBER = "Now, take this number and line up the one's digit (%d) ";
constexpr const char* JUST_AS_BEFORE = "Now,just as before, take this number and line up the one's digit (%d) ";
constexpr const char* LIKE_THIS = " --- like this.";

// Row 1: the digit goes under the top digit it came from.
constexpr LineUp ROW_1_LINE_UPS[4] = {
    {.ones_digit = TAKE_THIS_NUMBER,
     .underneath = "from your scratch  pad underneath the (%d) of the top row",
     .rest = " because that is where it came from",
     .more = LIKE_THIS},
    {.ones_digit = JUST_AS_BEFORE, .underneath = "from your scratch  pad underneath the (%d) of the top row", .rest = LIKE_THIS},
    {.ones_digit = "We will do the same as before.Take this number and line up the one's     digit (%d) ",
     .underneath = "from your scratch pad underneath the (%d) of the top row",
     .rest = " ---    like this."},
    {.ones_digit = "Repeat the process. Take this number and line up the one's digit (%d) ",
     .underneath = "from your scratch pad underneath the (%d) of the top row",
     .rest = LIKE_THIS},
};

// Rows 2 to 4: the digit goes under the partial product above; step 1 shows the shift.
constexpr LineUp FIRST_STEP_LINE_UPS[3] = {
    {.ones_digit = TAKE_THIS_NUMBER,
     .underneath = "from your scratch  pad underneath the (%d) of the first ",
     .rest = "partial product like this "},
    {.ones_digit = TAKE_THIS_NUMBER,
     .underneath = "from your scratch  pad underneath the (%d) of the second",
     .rest = " partial product like this. ",
     .line_3 = "See how it shifts. "},
    {.ones_digit = TAKE_THIS_NUMBER,
     .underneath = "from your scratch  pad underneath the (%d) of the third",
     .rest = " partial product like this. See the   shift. "},
};
constexpr LineUp LATER_STEP_LINE_UPS[3] = {
    {.ones_digit = JUST_AS_BEFORE,
     .underneath = "from your scratch  pad underneath the (%d) from the first partial product.",
     .rest = LIKE_THIS},
    {.ones_digit = JUST_AS_BEFORE,
     .underneath = "from your scratch  pad underneath the (%d) from the second partial product.",
     .rest = LIKE_THIS},
    {.ones_digit = JUST_AS_BEFORE,
     .underneath = "from your scratch  pad underneath the (%d) from the third partial product.",
     .rest = LIKE_THIS},
};

const LineUp& line_up_sentence(int r, int k) {
    if (r == 1) return ROW_1_LINE_UPS[k - 1];
    return k == 1 ? FIRST_STEP_LINE_UPS[r - 2] : LATER_STEP_LINE_UPS[r - 2];
}

// Row 1 names the top digit; later rows the digit above in the same column
// (0 where that place stayed empty).
int digit_above(int r, int k) { return r == 1 ? top_digit_at(k) : cell(r - 1, k); }

void line_up(int r, int k, std::int16_t result) {
    cell(r, k - 1) = ones_digit(result);
    carry(r, k) = tens_digit(result);
    const LineUp& text = line_up_sentence(r, k);
    say({format_text(text.ones_digit, cell(r, k - 1)), format_text(text.underneath, digit_above(r, k)), text.rest,
         text.more});
    if (text.line_3) say_on_line(3, text.line_3);
    put(BOARD_WINDOW, partial_product_row(r), cell_column(r, k - 1), cell(r, k - 1));
    pause_lesson();
}

// --- The carry --------------------------------------------------------------

struct CarryText {
    const char* first;
    const char* second;
    const char* third = "";
};

// After the thousands digit, always the row's last multiplication.
constexpr CarryText CARRY_AFTER_THOUSANDS{.first = "This time if there is a carry, place it with the rest of the ",
                                          .second = "partial     product numbers like this. "};
// After the top number's last digit: its only digit, or its tens or hundreds digit.
constexpr CarryText ONLY_DIGIT_CARRY{.first = "If there is a carry, place it with the rest of the ",
                                     .second = "partial product numbers like this. "};
constexpr CarryText LAST_DIGIT_CARRY{.first = "Because this is the last number, the carry (if there is one)",
                                     .second = " is placed   with the rest of the partial product numbers like this. "};
constexpr const CarryText* LAST_DIGIT_CARRIES[3] = {&ONLY_DIGIT_CARRY, &LAST_DIGIT_CARRY, &LAST_DIGIT_CARRY};
// When more top digits follow.
constexpr CarryText CARRY_ABOVE_NEXT_DIGIT{
    .first = "If there is a carry, it will be placed above the next number ",
    .second = "you are     going to multiply so we can add it later. If there ",
    .third = "isn't a carry, just   continue to the next part of the problem."};

void say_carry_text(const CarryText& text) { say({text.first, text.second, text.third}); }

// The row's last carry becomes the partial product's leftmost digit.
void place_carry_with_partial_product(int r, int k) {
    if (carry(r, k) == 0) {
        tell_no_carry();  // a carry of 0 is never written
        return;
    }
    cell(r, k) = carry(r, k);
    put(BOARD_WINDOW, partial_product_row(r), cell_column(r, k), cell(r, k));
    pause_lesson();
}

// A carry for the next multiplication waits above the next top digit.
void place_carry_above_next_digit(int r, int k) {
    if (r == 1 && k == 2) pause_lesson();  // the first row lingers once over its second digit
    say_carry_text(CARRY_ABOVE_NEXT_DIGIT);
    if (carry(r, k) == 0) {
        tell_no_carry();  // a carry of 0 is never written
        return;
    }
    put(BOARD_WINDOW, CARRY_ROW, place_column(k + 1), carry(r, k));
    pause_lesson();
}

void deal_with_carry(int r, int k) {
    if (k == 4) {
        say_carry_text(CARRY_AFTER_THOUSANDS);
        place_carry_with_partial_product(r, k);
    } else if (--multiplication_board.digits_left == 0) {
        say_carry_text(*LAST_DIGIT_CARRIES[k - 1]);
        place_carry_with_partial_product(r, k);
    } else {
        place_carry_above_next_digit(r, k);
    }
}

// The scratch pad is wiped and the two digits go back to the normal colour.
void close_step(int r, int k) {
    clear_window(SCRATCH_PAD_WINDOW);
    put_back(place_of(r), place_of(k));
}

void multiply_top_digit(int r, int k) {
    pause_lesson();
    announce(r, k);
    highlight_factors(r, k);
    std::int16_t result = scratch_pad_multiply(top_digit_at(k), bottom_digit_at(r), carry_in(r, k));
    pause_lesson();
    line_up(r, k, result);
    deal_with_carry(r, k);
    close_step(r, k);
}

}  // namespace

void run_partial_product_row(int r) {
    introduce_row(r);
    for (int k = 1;; ++k) {
        multiply_top_digit(r, k);
        if (k == 4) {
            pause_lesson();
            return;
        }
        if (multiplication_board.digits_left == 0) return;
    }
}

void multiplication_walkthrough() {
    multiplication_board = MultiplicationBoard{};
    multiplication_board.digits_left = static_cast<std::int16_t>(top_columns());
    pause_lesson();  // takes the line end of the learner's 9999
    pause_lesson();
    for (int r = 1; r <= bottom_columns(); ++r) {
        run_partial_product_row(r);
        erase_carries();
        multiplication_board.digits_left = static_cast<std::int16_t>(top_columns());
    }
    add_partial_products();
    set_active_page(0);
    set_visual_page(0);
}

}  // namespace multiplication
