// The column-addition lesson: ones column first, each column named in a
// sentence, its two digits highlighted, added on the scratch pad (with the
// carry brought in), the answer digit written under it and the carry placed
// above the next column, or "NO CARRY"; the last carry joins the answer.
#include <cstdint>

#include "addition/addition.h"
#include "shell/drill.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace {

enum Place { ONES, TENS, HUNDREDS, THOUSANDS };

// Board rows of the column tutors.
constexpr int NOTICE_ROW = 1;
constexpr int CARRY_ROW = 2;
constexpr int TOP_ROW = 3;
constexpr int BOTTOM_ROW = 4;
constexpr int ANSWER_ROW = 6;
constexpr int NOTICE_COLUMN = COLUMN_UNIT * 5;
constexpr const char* EIGHT_BLANKS = "        ";

struct Column {
    const char* opening;    // before the equation; none for the ones column
    const char* equation;   // bottom digit, top digit, their sum
    const char* line_up[4]; // the first filled with the answer digit, the second with the bottom digit
    const char* last[2];    // when this column is the last one worked
    bool extra_carry_pause; // one pause more before the carry text
};

constexpr const char* LAST_NUMBER[2] = {"Because this is the last number, the carry (if there is one)",
                                        " is placed   with the rest of the sum. "};

constexpr Column COLUMNS[4] = {
    {nullptr,
     " --- %d  plus  %d  equals  %d ---",
     {"Now, take this number and line up the one's digit (%d) ",
      "from your scratch  pad underneath the (%d) of the one's", " column.", " --- like this."},
     {"If there is a carry, place it with the rest of the ", "sum. "},
     false},
    {"Now, let's add the next column. ",
     " --- %d  plus  %d  equals  %d ---",
     {"Now,just as before, take this number and line up the one's digit (%d) ",
      "fromyour scratch pad underneath the (%d) of the ten's", " column --- like this.", ""},
     {LAST_NUMBER[0], LAST_NUMBER[1]},
     true},
    {"Now, let's do the addition the same way. This time ",
     "                       --- %d  plus  %d  equals  %d ---",
     {"We will do the same as before.Take this number and line up the one's     digit (%d) ",
      "from your scratch pad underneath the (%d) from the", " hundred's    column ---  like this.", ""},
     {LAST_NUMBER[0], LAST_NUMBER[1]},
     false},
    {"Now, let's do the last addition. This time ",
     "--- %d  plus  %d  equals  %d ---",
     {"Repeat the process. Take this number and line up the one's digit (%d) ",
      "fromyour scratch pad underneath the (%d) of the thousand's", " column             --- like this.", ""},
     {"This time if there is a carry, place it with the rest of the ", "sum. "},
     false},
};

// The lesson's working values, set afresh at entry.
struct AdditionWork {
    int columns_left;
    std::int16_t answer_digits[4];
    std::int16_t carries[4];  // carry out of each column
};
AdditionWork work;

int board_column(Place p) { return COLUMN_UNIT * (9 - p); }

std::int16_t top_digit(Place p) {
    const std::int16_t digits[4] = {place_digits.top_ones, place_digits.top_tens, place_digits.top_hundreds,
                                    place_digits.top_thousands};
    return digits[p];
}

std::int16_t bottom_digit(Place p) {
    const std::int16_t digits[4] = {place_digits.bottom_ones, place_digits.bottom_tens,
                                    place_digits.bottom_hundreds, place_digits.bottom_thousands};
    return digits[p];
}

// The drill never draws a thousands digit, so a four-digit top number is
// known by its value.
int top_digit_count() {
    return drill_state.top >= 1000 ? 4 : drill_state.top_digits_drawn;
}

void open_column(Place p) {
    const Column& column = COLUMNS[p];
    std::string equation = format_text(column.equation, bottom_digit(p), top_digit(p), bottom_digit(p) + top_digit(p));
    if (p == ONES) {
        say({equation});
        return;
    }
    pause_lesson();
    say({column.opening, equation});
    pause_lesson();
}

void highlight_column(Place p) {
    highlight(BOARD_WINDOW, BOTTOM_ROW, board_column(p), bottom_digit(p));
    pause_lesson();
    highlight(BOARD_WINDOW, TOP_ROW, board_column(p), top_digit(p));
    pause_lesson();
}

void line_up(Place p, std::int16_t digit) {
    const Column& column = COLUMNS[p];
    say({format_text(column.line_up[0], digit), format_text(column.line_up[1], bottom_digit(p)), column.line_up[2],
         column.line_up[3]});
    put(BOARD_WINDOW, ANSWER_ROW, board_column(p), digit);
    pause_lesson();
}

// "NO CARRY" stands for one pause, then is blanked.
void tell_no_carry() {
    put(BOARD_WINDOW, NOTICE_ROW, NOTICE_COLUMN, "NO CARRY");
    pause_lesson();
    put(BOARD_WINDOW, NOTICE_ROW, NOTICE_COLUMN, EIGHT_BLANKS);
}

// Above the next column, for its addition.
void place_carry(Place p, std::int16_t carry) {
    if (COLUMNS[p].extra_carry_pause) pause_lesson();
    say({"If there is a carry, it will be placed above the next number ", "you are     going to add. If there ",
         "isn't a carry, just continue to the next part of  the problem."});
    if (carry == 0) {
        tell_no_carry();
        return;
    }
    put(BOARD_WINDOW, CARRY_ROW, board_column(p) - 2, carry);
    pause_lesson();
}

// In the answer row, one place to the left: the sum is complete.
void place_final_carry(Place p, std::int16_t carry) {
    say({COLUMNS[p].last[0], COLUMNS[p].last[1]});
    if (carry == 0) {
        tell_no_carry();
        return;
    }
    put(BOARD_WINDOW, ANSWER_ROW, board_column(p) - 2, carry);
    pause_lesson();
}

void put_column_back(Place p) {
    set_text_color(NORMAL_TEXT_COLOR);
    put(BOARD_WINDOW, BOTTOM_ROW, board_column(p), bottom_digit(p));
    put(BOARD_WINDOW, TOP_ROW, board_column(p), top_digit(p));
}

void erase_carries() { put(BOARD_WINDOW, CARRY_ROW, NOTICE_COLUMN, EIGHT_BLANKS); }

void show_answer() {
    clear_window(MESSAGE_WINDOW);
    put(MESSAGE_WINDOW, 4, 1, "This is the answer. ");
    pause_lesson();
}

void finish_with_answer(Place p) {
    if (p == THOUSANDS) {
        clear_window(SCRATCH_PAD_WINDOW);
        put_column_back(p);
        pause_lesson();
        erase_carries();
        show_answer();
        return;
    }
    pause_lesson();
    erase_carries();
    put_column_back(p);
    clear_window(SCRATCH_PAD_WINDOW);
    show_answer();
}

void close_column(Place p) {
    clear_window(SCRATCH_PAD_WINDOW);
    put_column_back(p);
}

// Works one column; false once it was the last.
bool work_column(Place p) {
    std::int16_t carry_in = p == ONES ? 0 : work.carries[p - 1];
    open_column(p);
    highlight_column(p);
    std::int16_t total = scratch_pad_add(top_digit(p), bottom_digit(p), carry_in);
    pause_lesson();
    std::int16_t digit = ones_digit(total);
    work.answer_digits[p] = digit;
    work.carries[p] = tens_digit(total);
    line_up(p, digit);
    if (p != THOUSANDS) --work.columns_left;
    bool last = p == THOUSANDS || work.columns_left == 0;
    if (!last) {
        place_carry(p, work.carries[p]);
        close_column(p);
        return true;
    }
    place_final_carry(p, work.carries[p]);
    finish_with_answer(p);
    if (p != THOUSANDS) close_column(p);
    return false;
}

}  // namespace

std::int16_t scratch_pad_add(std::int16_t top_digit_value, std::int16_t bottom_digit_value, std::int16_t carry_in) {
    std::int16_t sum = static_cast<std::int16_t>(top_digit_value + bottom_digit_value);
    put(SCRATCH_PAD_WINDOW, 1, COLUMN_UNIT * 4, top_digit_value);
    put(SCRATCH_PAD_WINDOW, 2, COLUMN_UNIT * 2, "+");
    put(SCRATCH_PAD_WINDOW, 2, COLUMN_UNIT * 4, bottom_digit_value);
    put(SCRATCH_PAD_WINDOW, 3, COLUMN_UNIT * 2 + 2, "-----");
    put(SCRATCH_PAD_WINDOW, 4, COLUMN_UNIT * 4, sum);
    if (carry_in == 0) return sum;
    pause_lesson();
    say({"In this case we have a carry left over from the last ", "addition so, we mustadd it to the sum like this."});
    pause_lesson();
    put(SCRATCH_PAD_WINDOW, 5, COLUMN_UNIT * 2, "+");
    // Under the ones digit of a two-digit sum.
    put(SCRATCH_PAD_WINDOW, 5, sum >= 10 ? COLUMN_UNIT * 5 - 1 : COLUMN_UNIT * 4, carry_in);
    put(SCRATCH_PAD_WINDOW, 6, COLUMN_UNIT * 2 + 2, "-----");
    std::int16_t total = static_cast<std::int16_t>(sum + carry_in);
    put(SCRATCH_PAD_WINDOW, 7, COLUMN_UNIT * 4, total);
    return total;
}

void addition_walkthrough() {
    work = AdditionWork{};
    work.columns_left = top_digit_count();
    pause_lesson();
    pause_lesson();
    pause_lesson();
    for (Place p : {ONES, TENS, HUNDREDS, THOUSANDS})
        if (!work_column(p)) break;
    set_active_page(0);
    set_visual_page(0);
}
