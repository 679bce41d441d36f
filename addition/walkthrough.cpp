// The column-addition lesson: ones column first, each column named in a
// sentence, its two digits highlighted, added on the scratch pad (with the
// carry brought in), the answer digit lined up under it and the carry placed
// above the next column, or "NO CARRY"; the last carry joins the answer.
#include <cstdint>
#include <string>

#include "addition/addition.h"
#include "core/words.h"
#include "shell/board.h"
#include "shell/place_digits.h"
#include "shell/windows.h"

namespace addition {

using namespace shell;

namespace {

std::int16_t carry_in(const AdditionWork& work, Place p) { return p == ONES ? std::int16_t{0} : work.carries[p - 1]; }

// Opening: the ones column starts with its equation; every other column is
// named first, the sentence standing between two pauses. The equation names
// the bottom digit first, and its sum leaves out the carry.
struct Opening {
    const char* text;      // none for the ones column
    const char* equation;  // bottom digit, top digit, their sum
};

constexpr Opening OPENINGS[] = {
    {.text = nullptr, .equation = N_(" --- %d  plus  %d  equals  %d ---")},
    {.text = N_("Now, let's add the next column. "), .equation = N_(" --- %d  plus  %d  equals  %d ---")},
    {.text = N_("Now, let's do the addition the same way. This time "),
     .equation = N_("                       --- %d  plus  %d  equals  %d ---")},
    {.text = N_("Now, let's do the last addition. This time "), .equation = N_("--- %d  plus  %d  equals  %d ---")},
};

void open_column(TutorScreen& screen, const PlaceDigits& digits, Place p) {
    const Opening& opening = OPENINGS[p];
    std::int16_t bottom = digits.bottom(p), top = digits.top(p);
    std::string equation = format_text(translated(opening.equation), bottom, top, bottom + top);
    if (opening.text == nullptr) {
        screen.say({equation});
        return;
    }
    screen.pause();
    screen.say({translated(opening.text), equation});
    screen.pause();
}

// The column's two digits in the highlight colour, bottom first.
void highlight_column(TutorScreen& screen, const PlaceDigits& digits, Place p) {
    screen.highlight(BOARD_WINDOW, BOTTOM_ROW, board_column(p), digits.bottom(p));
    screen.pause();
    screen.highlight(BOARD_WINDOW, TOP_ROW, board_column(p), digits.top(p));
    screen.pause();
}

// Line-up: the answer digit from the pad goes under the column.
struct LineUp {
    const char* answer_digit;  // filled with the answer digit
    const char* bottom_digit;  // filled with the column's bottom digit
    const char* rest[2];
};

constexpr LineUp LINE_UPS[] = {
    {.answer_digit = N_("Now, take this number and line up the one's digit (%d) "),
     .bottom_digit = N_("from your scratch  pad underneath the (%d) of the one's"),
     .rest = {N_(" column."), N_(" --- like this.")}},
    {.answer_digit = N_("Now,just as before, take this number and line up the one's digit (%d) "),
     .bottom_digit = N_("fromyour scratch pad underneath the (%d) of the ten's"),
     .rest = {N_(" column --- like this."), nullptr}},
    {.answer_digit = N_("We will do the same as before.Take this number and line up the one's     digit (%d) "),
     .bottom_digit = N_("from your scratch pad underneath the (%d) from the"),
     .rest = {N_(" hundred's    column ---  like this."), nullptr}},
    {.answer_digit = N_("Repeat the process. Take this number and line up the one's digit (%d) "),
     .bottom_digit = N_("fromyour scratch pad underneath the (%d) of the thousand's"),
     .rest = {N_(" column             --- like this."), nullptr}},
};

void line_up(AdditionLesson& lesson, Place p) {
    TutorScreen& screen = lesson.screen;
    const LineUp& sentence = LINE_UPS[p];
    std::int16_t digit = lesson.work.answer_digits[p];
    std::int16_t top = lesson.digits.top(p), bottom = lesson.digits.bottom(p), carry = carry_in(lesson.work, p);
    screen.hint_cells(carry ? format_text(_("What is %d + %d + %d?"), top, bottom, carry)
                            : format_text(_("What is %d + %d?"), top, bottom));
    screen.say(
        {format_text(translated(sentence.answer_digit), digit),
         format_text(translated(sentence.bottom_digit), lesson.digits.bottom(p))});
    for (const char* piece : sentence.rest)
        if (piece != nullptr) screen.say_more(translated(piece));
    screen.put(BOARD_WINDOW, ANSWER_ROW, board_column(p), digit);
    screen.answer_digit_shown(ANSWER_ROW, board_column(p), p);
    screen.pause();
}

// Ones, tens and hundreds count off the columns left.
void count_off_column(AdditionWork& work, Place p) {
    if (p != THOUSANDS) --work.columns_left;
}

// The thousands column is always the last.
bool is_last_column(const AdditionWork& work, Place p) { return p == THOUSANDS || work.columns_left == 0; }

// The carry written at `row` in the next place's column, or "NO CARRY".
void write_carry(TutorScreen& screen, const AdditionWork& work, Place p, int row) {
    if (work.carries[p] == 0) {
        tell_no_carry(screen);
        return;
    }
    screen.hint_cells(format_text(_("How many tens are in %d?"), work.total));
    screen.put(BOARD_WINDOW, row, board_column(higher_place(p)), work.carries[p]);
    if (row == ANSWER_ROW) screen.answer_digit_shown(row, board_column(higher_place(p)), higher_place(p));
    screen.pause();
}

// Carry, when more columns follow: above the next column, for its addition.
// The tens column waits once more before it says so.
constexpr bool PAUSE_BEFORE_CARRY_TEXT[] = {false, true, false, false};

void place_carry(TutorScreen& screen, const AdditionWork& work, Place p) {
    if (PAUSE_BEFORE_CARRY_TEXT[p]) screen.pause();
    screen.say({_("If there is a carry, it will be placed above the next number "),
                _("you are     going to add. If there "),
                _("isn't a carry, just continue to the next part of  the problem.")});
    write_carry(screen, work, p, CARRY_ROW);
}

// Final carry, in the last column: into the answer row, one place to the left.
struct FinalCarryText {
    const char* pieces[2];
};

constexpr FinalCarryText LAST_NUMBER_TEXT{.pieces = {N_("Because this is the last number, the carry (if there is one)"),
                                                     N_(" is placed   with the rest of the sum. ")}};

constexpr FinalCarryText FINAL_CARRY_TEXTS[] = {
    {.pieces = {N_("If there is a carry, place it with the rest of the "), N_("sum. ")}},
    LAST_NUMBER_TEXT,
    LAST_NUMBER_TEXT,
    {.pieces = {N_("This time if there is a carry, place it with the rest of the "), N_("sum. ")}},
};

void place_final_carry(TutorScreen& screen, const AdditionWork& work, Place p) {
    screen.say({translated(FINAL_CARRY_TEXTS[p].pieces[0]), translated(FINAL_CARRY_TEXTS[p].pieces[1])});
    write_carry(screen, work, p, ANSWER_ROW);
}

// The sum is complete: the carries go, the column is put back, the pad is
// cleared, and the answer row is named. The thousands column tidies up in
// its own order.
void show_the_answer(TutorScreen& screen, const PlaceDigits& digits, Place p) {
    if (p == THOUSANDS) {
        screen.clear(SCRATCH_PAD_WINDOW);
        put_back(screen, digits, p, p);
        screen.pause();
        erase_carries(screen);
    } else {
        screen.pause();
        erase_carries(screen);
        put_back(screen, digits, p, p);
        screen.clear(SCRATCH_PAD_WINDOW);
    }
    say_this_is_the_answer(screen);
    screen.pause();
}

// Close: an empty pad for the next column, the worked digits in the normal colour.
void close_column(TutorScreen& screen, const PlaceDigits& digits, Place p) {
    screen.clear(SCRATCH_PAD_WINDOW);
    put_back(screen, digits, p, p);
}

// The carry brought in, explained, then added under the sum on the pad.
std::int16_t add_carry_on_pad(TutorScreen& screen, std::int16_t sum, std::int16_t carry) {
    screen.pause();
    screen.say({_("In this case we have a carry left over from the last "),
                _("addition so, we mustadd it to the sum like this.")});
    screen.pause();
    auto total = static_cast<std::int16_t>(sum + carry);
    write_pad_carry(screen, sum, carry, total);
    return total;
}

}  // namespace

std::int16_t scratch_pad_add(TutorScreen& screen, std::int16_t top_digit, std::int16_t bottom_digit,
                             std::int16_t carry_in) {
    write_pad_problem(screen, top_digit, "+", bottom_digit);
    auto sum = static_cast<std::int16_t>(top_digit + bottom_digit);
    screen.put(SCRATCH_PAD_WINDOW, PAD_RESULT_ROW, PAD_DIGIT_COLUMN, sum);
    return carry_in == 0 ? sum : add_carry_on_pad(screen, sum, carry_in);
}

bool work_column(AdditionLesson& lesson, Place p) {
    TutorScreen& screen = lesson.screen;
    const PlaceDigits& digits = lesson.digits;
    AdditionWork& work = lesson.work;
    open_column(screen, digits, p);
    highlight_column(screen, digits, p);
    work.total = scratch_pad_add(screen, digits.top(p), digits.bottom(p), carry_in(work, p));
    screen.pause();
    work.answer_digits[p] = ones_digit(work.total);
    work.carries[p] = tens_digit(work.total);
    line_up(lesson, p);
    count_off_column(work, p);
    bool last = is_last_column(work, p);
    if (last) {
        place_final_carry(screen, work, p);
        show_the_answer(screen, digits, p);
    } else {
        place_carry(screen, work, p);
    }
    if (p != THOUSANDS) close_column(screen, digits, p);
    return !last;
}

AdditionLesson start_lesson(const DrillState& drill, TutorScreen& screen) {
    AdditionLesson lesson{.screen = screen, .digits = drill.digits, .work = {}};
    lesson.work.columns_left = static_cast<std::int16_t>(top_columns(drill));
    return lesson;
}

void addition_walkthrough(const DrillState& drill, TutorScreen& screen) {
    AdditionLesson lesson = start_lesson(drill, screen);
    screen.pause();
    screen.pause();
    screen.pause();
    Place p = ONES;
    while (work_column(lesson, p)) p = higher_place(p);
    screen.set_active_page(0);
    screen.set_visual_page(0);
}

}  // namespace addition
