// The column-addition lesson: ones column first, each column named in a
// sentence, its two digits highlighted, added on the scratch pad (with the
// carry brought in), the answer digit lined up under it and the carry placed
// above the next column, or "NO CARRY"; the last carry joins the answer.
#include <cstdint>
#include <string>

#include "addition/addition.h"
#include "shell/board.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace addition {

using namespace shell;

namespace {

// What the lesson keeps while it works the columns; set afresh at every lesson.
struct AdditionWork {
    std::int16_t columns_left;      // ones, tens and hundreds count off; thousands does not
    std::int16_t total;             // the column total from the scratch pad, carry included
    std::int16_t answer_digits[4];  // per place
    std::int16_t carries[4];        // carry out of each place, the carry into the next
};

AdditionWork work;

std::int16_t carry_in(Place p) { return p == ONES ? std::int16_t{0} : work.carries[p - 1]; }

// Opening: the ones column starts with its equation; every other column is
// named first, the sentence standing between two pauses. The equation names
// the bottom digit first, and its sum leaves out the carry.
struct Opening {
    const char* text;      // none for the ones column
    const char* equation;  // bottom digit, top digit, their sum
};

constexpr Opening OPENINGS[] = {
    {.text = nullptr, .equation = " --- %d  plus  %d  equals  %d ---"},
    {.text = "Now, let's add the next column. ", .equation = " --- %d  plus  %d  equals  %d ---"},
    {.text = "Now, let's do the addition the same way. This time ",
     .equation = "                       --- %d  plus  %d  equals  %d ---"},
    {.text = "Now, let's do the last addition. This time ", .equation = "--- %d  plus  %d  equals  %d ---"},
};

void open_column(Place p) {
    const Opening& opening = OPENINGS[p];
    std::int16_t bottom = bottom_digit(p), top = top_digit(p);
    std::string equation = format_text(opening.equation, bottom, top, bottom + top);
    if (opening.text == nullptr) {
        say({equation});
        return;
    }
    pause_lesson();
    say({opening.text, equation});
    pause_lesson();
}

// The column's two digits in the highlight colour, bottom first.
void highlight_column(Place p) {
    highlight(BOARD_WINDOW, BOTTOM_ROW, board_column(p), bottom_digit(p));
    pause_lesson();
    highlight(BOARD_WINDOW, TOP_ROW, board_column(p), top_digit(p));
    pause_lesson();
}

// Line-up: the answer digit from the pad goes under the column.
struct LineUp {
    const char* answer_digit;  // filled with the answer digit
    const char* bottom_digit;  // filled with the column's bottom digit
    const char* rest[2];
};

constexpr LineUp LINE_UPS[] = {
    {.answer_digit = "Now, take this number and line up the one's digit (%d) ",
     .bottom_digit = "from your scratch  pad underneath the (%d) of the one's",
     .rest = {" column.", " --- like this."}},
    {.answer_digit = "Now,just as before, take this number and line up the one's digit (%d) ",
     .bottom_digit = "fromyour scratch pad underneath the (%d) of the ten's",
     .rest = {" column --- like this.", nullptr}},
    {.answer_digit = "We will do the same as before.Take this number and line up the one's     digit (%d) ",
     .bottom_digit = "from your scratch pad underneath the (%d) from the",
     .rest = {" hundred's    column ---  like this.", nullptr}},
    {.answer_digit = "Repeat the process. Take this number and line up the one's digit (%d) ",
     .bottom_digit = "fromyour scratch pad underneath the (%d) of the thousand's",
     .rest = {" column             --- like this.", nullptr}},
};

void line_up(Place p) {
    const LineUp& sentence = LINE_UPS[p];
    std::int16_t digit = work.answer_digits[p];
    say({format_text(sentence.answer_digit, digit), format_text(sentence.bottom_digit, bottom_digit(p))});
    for (const char* piece : sentence.rest)
        if (piece != nullptr) say_more(piece);
    put(BOARD_WINDOW, ANSWER_ROW, board_column(p), digit);
    pause_lesson();
}

// Ones, tens and hundreds count off the columns left; the thousands column
// is always the last.
bool is_last_column(Place p) {
    if (p == THOUSANDS) return true;
    return --work.columns_left == 0;
}

// The carry written at `row` in the next place's column, or "NO CARRY".
void write_carry(Place p, int row) {
    if (work.carries[p] == 0) {
        tell_no_carry();
        return;
    }
    put(BOARD_WINDOW, row, board_column(higher_place(p)), work.carries[p]);
    pause_lesson();
}

// Carry, when more columns follow: above the next column, for its addition.
// The tens column waits once more before it says so.
constexpr bool PAUSE_BEFORE_CARRY_TEXT[] = {false, true, false, false};

void place_carry(Place p) {
    if (PAUSE_BEFORE_CARRY_TEXT[p]) pause_lesson();
    say({"If there is a carry, it will be placed above the next number ", "you are     going to add. If there ",
         "isn't a carry, just continue to the next part of  the problem."});
    write_carry(p, CARRY_ROW);
}

// Final carry, in the last column: into the answer row, one place to the left.
struct FinalCarryText {
    const char* pieces[2];
};

constexpr FinalCarryText LAST_NUMBER_TEXT{.pieces = {"Because this is the last number, the carry (if there is one)",
                                                     " is placed   with the rest of the sum. "}};

constexpr FinalCarryText FINAL_CARRY_TEXTS[] = {
    {.pieces = {"If there is a carry, place it with the rest of the ", "sum. "}},
    LAST_NUMBER_TEXT,
    LAST_NUMBER_TEXT,
    {.pieces = {"This time if there is a carry, place it with the rest of the ", "sum. "}},
};

void place_final_carry(Place p) {
    say({FINAL_CARRY_TEXTS[p].pieces[0], FINAL_CARRY_TEXTS[p].pieces[1]});
    write_carry(p, ANSWER_ROW);
}

// The sum is complete: the carries go, the column is put back, the pad is
// cleared, and the answer row is named. The thousands column tidies up in
// its own order.
void show_the_answer(Place p) {
    if (p == THOUSANDS) {
        clear_window(SCRATCH_PAD_WINDOW);
        put_back(p, p);
        pause_lesson();
        erase_carries();
    } else {
        pause_lesson();
        erase_carries();
        put_back(p, p);
        clear_window(SCRATCH_PAD_WINDOW);
    }
    say_this_is_the_answer();
    pause_lesson();
}

// Close: an empty pad for the next column, the worked digits in the normal colour.
void close_column(Place p) {
    clear_window(SCRATCH_PAD_WINDOW);
    put_back(p, p);
}

// One column of the sum; false once it was the last.
bool work_column(Place p) {
    open_column(p);
    highlight_column(p);
    work.total = scratch_pad_add(top_digit(p), bottom_digit(p), carry_in(p));
    pause_lesson();
    work.answer_digits[p] = ones_digit(work.total);
    work.carries[p] = tens_digit(work.total);
    line_up(p);
    bool last = is_last_column(p);
    if (last) {
        place_final_carry(p);
        show_the_answer(p);
    } else {
        place_carry(p);
    }
    if (p != THOUSANDS) close_column(p);
    return !last;
}

// The carry brought in, explained, then added under the sum on the pad.
std::int16_t add_carry_on_pad(std::int16_t sum, std::int16_t carry) {
    pause_lesson();
    say({"In this case we have a carry left over from the last ", "addition so, we mustadd it to the sum like this."});
    pause_lesson();
    auto total = static_cast<std::int16_t>(sum + carry);
    write_pad_carry(sum, carry, total);
    return total;
}

}  // namespace

std::int16_t scratch_pad_add(std::int16_t top_digit, std::int16_t bottom_digit, std::int16_t carry_in) {
    write_pad_problem(top_digit, "+", bottom_digit);
    auto sum = static_cast<std::int16_t>(top_digit + bottom_digit);
    put(SCRATCH_PAD_WINDOW, PAD_RESULT_ROW, PAD_DIGIT_COLUMN, sum);
    return carry_in == 0 ? sum : add_carry_on_pad(sum, carry_in);
}

void addition_walkthrough() {
    work = AdditionWork{};
    work.columns_left = static_cast<std::int16_t>(top_columns());
    pause_lesson();
    pause_lesson();
    pause_lesson();
    Place p = ONES;
    while (work_column(p)) p = higher_place(p);
    set_active_page(0);
    set_visual_page(0);
}

}  // namespace addition
