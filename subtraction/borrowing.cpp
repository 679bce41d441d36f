#include "subtraction/borrowing.h"

#include <utility>

#include "core/words.h"
#include "shell/windows.h"
#include "subtraction/subtraction.h"

namespace subtraction {

using namespace shell;

namespace {

// The ones place never lends and is never crossed: it has no marker.
const std::int16_t* mark(const BorrowMarks& marks, Place place) {
    switch (place) {
        case TENS: return &marks.tens;
        case HUNDREDS: return &marks.hundreds;
        case THOUSANDS: return &marks.thousands;
        default: return nullptr;
    }
}

std::int16_t* mark(BorrowMarks& marks, Place place) {
    return const_cast<std::int16_t*>(mark(std::as_const(marks), place));
}

// A borrowed top value stands one column left, so that its ones digit stays
// in the digit column.
constexpr int PAD_BORROWED_TOP_COLUMN = PAD_DIGIT_COLUMN - 1;

void write_difference_on_pad(TutorScreen& screen, std::int16_t difference) {
    screen.put(SCRATCH_PAD_WINDOW, PAD_RESULT_ROW, PAD_DIGIT_COLUMN, difference);
}

// The borrowed 1 goes in front of the top digit on the pad.
void put_borrowed_one_on_pad(TutorScreen& screen, std::int16_t top) {
    screen.put(SCRATCH_PAD_WINDOW, PAD_TOP_ROW, PAD_SIGN_COLUMN, "      ");
    screen.put(SCRATCH_PAD_WINDOW, PAD_TOP_ROW, PAD_BORROWED_TOP_COLUMN, top + 10);
    screen.pause();
}

// Who takes part in a borrow: the place that lends and the 0 places it
// crosses, lowest first. None crossed: the simple borrow.
struct Borrow {
    Place lender;
    Place crossed[2];
    int crossed_count;
};

// The first higher place whose top digit is not 0 lends. The top number is
// never smaller than the bottom number, so one is found above the column and
// at most two 0s lie on the way; should nothing lend, no borrow is carried out.
bool choose_borrow(const PlaceDigits& digits, Place column, Borrow& borrow) {
    borrow.crossed_count = 0;
    for (Place p = higher_place(column); p <= THOUSANDS; p = higher_place(p)) {
        if (digits.top(p) != 0) {
            borrow.lender = p;
            return true;
        }
        if (borrow.crossed_count == 2) return false;
        borrow.crossed[borrow.crossed_count++] = p;
    }
    return false;
}

// A lending digit, or a 0 the borrow crosses, turns red on the top row and stays so.
void mark_in_red(SubtractionLesson& lesson, Place place) {
    TutorScreen& screen = lesson.screen;
    screen.set_text_color(BORROW_TEXT_COLOR);
    screen.put(BOARD_WINDOW, TOP_ROW, board_column(place), lesson.digits.top(place));
    screen.set_text_color(NORMAL_TEXT_COLOR);
    screen.pause();
}

// The lender less 1 and a 9 for every crossed 0, above them on row 2; the
// later columns work with these digits.
void take_the_one(SubtractionLesson& lesson, const Borrow& borrow) {
    TutorScreen& screen = lesson.screen;
    std::int16_t lent = lesson.digits.top(borrow.lender);
    screen.put(BOARD_WINDOW, BORROW_ROW, board_column(borrow.lender), lent - 1);
    for (int k = 0; k < borrow.crossed_count; ++k) {
        Place zero = borrow.crossed[k];
        screen.hint_cells(_("This 0 has nothing to give: it becomes 10, and gives 1. What is 10 - 1?"));
        screen.put(BOARD_WINDOW, BORROW_ROW, board_column(zero), "9");
        lesson.digits.set_top(zero, 9);
        *mark(lesson.marks, zero) = 9;
    }
    *mark(lesson.marks, borrow.lender) = lent;
    lesson.digits.set_top(borrow.lender, static_cast<std::int16_t>(lent - 1));
    screen.pause();
}

void introduce_the_borrow(TutorScreen& screen, std::int16_t top, std::int16_t bottom, std::int16_t next_top) {
    screen.pause();
    screen.say({format_text(_("In this case, the bottom number (%d) is larger than "), bottom),
                format_text(_("the top number (%d).   Therefore, we must borrow a 1 from the next "), top),
                format_text(_("higher place from the number on the top. The number (%d)."), next_top)});
    screen.pause();
}

// The 0 next to the column turns red, and why it cannot lend.
void show_the_zero_cannot_lend(SubtractionLesson& lesson, const Borrow& borrow) {
    TutorScreen& screen = lesson.screen;
    mark_in_red(lesson, borrow.crossed[0]);
    screen.say({_("This is a special case. We would normally subtract 1 "),
                _("from this digit to  get our borrow but this time we can't "),
                _("do that because the number is 0.   And  --- 0  minus  1  equals  -1. --- "),
                _("We don't want any negative numbers so what can we do? ")});
    screen.pause();
}

void simple_borrow(SubtractionLesson& lesson, const Borrow& borrow, std::int16_t top) {
    TutorScreen& screen = lesson.screen;
    std::int16_t lent = lesson.digits.top(borrow.lender);
    mark_in_red(lesson, borrow.lender);
    screen.say({format_text(_("Take this number (%d) and subtract 1 from it. This "), lent),
                format_text(_("will leave (%d).  "), lent - 1)});
    take_the_one(lesson, borrow);
    screen.say({_("Put the borrowed 1 next to the top number on the scratch pad "),
                _("and subtractthe problem normally. ")});
    put_borrowed_one_on_pad(screen, top);
}

void borrow_across_one_zero(SubtractionLesson& lesson, const Borrow& borrow, std::int16_t top) {
    TutorScreen& screen = lesson.screen;
    std::int16_t lent = lesson.digits.top(borrow.lender);
    show_the_zero_cannot_lend(lesson, borrow);
    screen.say({_("The answer is to go to the next place. In this case "),
                format_text(_("the number (%d) will  be used."), lent)});
    mark_in_red(lesson, borrow.lender);
    screen.say({_("Place the number (9) above the (0) and then subtract 1"),
                format_text(_(" from the number   (%d) leaving (%d). "), lent, lent - 1),
                format_text(_("Put this above the (%d)."), lent),
                format_text(_(" When you subtract 1 from %d%d you get "), lent, 0),
                format_text("%d%d ", lent - 1, 9)});
    take_the_one(lesson, borrow);
    screen.say({format_text(_("Now, put the borrowed 1 from the number %d%d"), lent, 0),
                _(" next to the top number on the scratch pad"), _(" and subtract the problem normally. ")});
    put_borrowed_one_on_pad(screen, top);
}

void borrow_across_two_zeros(SubtractionLesson& lesson, const Borrow& borrow, std::int16_t top) {
    TutorScreen& screen = lesson.screen;
    std::int16_t lent = lesson.digits.top(borrow.lender);
    show_the_zero_cannot_lend(lesson, borrow);
    screen.say({_("The answer is to go to the next place. Normally, we would "),
                _("use the        hundred's place digit and subtract 1 from it."),
                _(" But, this time it also     equals 0. This won't solve our problem. ")});
    mark_in_red(lesson, borrow.crossed[1]);
    screen.say({format_text(_("This time we will go on to the next place, the number (%d) and borrow"), lent),
                format_text(_(" 1   from it. Or to put it simply --- %d%d%d  minus  1  equals  %d%d%d ---"), lent, 0, 0,
                     lent - 1, 9, 9)});
    mark_in_red(lesson, borrow.lender);
    take_the_one(lesson, borrow);
    screen.say({format_text(_("Now, put the borrowed 1 from the number %d%d%d"), lent, 0, 0),
                _(" next to the top number on thescratch pad "), _("and subtract the problem normally. ")});
    put_borrowed_one_on_pad(screen, top);
}

}  // namespace

bool has_borrowed(const BorrowMarks& marks, Place place) {
    const std::int16_t* marker = mark(marks, place);
    return marker != nullptr && *marker != NOT_BORROWED;
}

std::int16_t scratch_pad_subtract(SubtractionLesson& lesson, std::int16_t top, std::int16_t bottom,
                                  std::int16_t next_top, std::int16_t column) {
    TutorScreen& screen = lesson.screen;
    write_pad_problem(screen, top, "-", bottom);
    if (bottom <= top) {
        write_difference_on_pad(screen, static_cast<std::int16_t>(top - bottom));
        return static_cast<std::int16_t>(top - bottom);
    }
    introduce_the_borrow(screen, top, bottom, next_top);
    screen.hint_cells(format_text(_("Is %d smaller than %d? Then the next place gives 1: take 1 from it."), top, bottom));
    Borrow borrow{};
    if (choose_borrow(lesson.digits, static_cast<Place>(column - 1), borrow)) {
        switch (borrow.crossed_count) {
            case 0: simple_borrow(lesson, borrow, top); break;
            case 1: borrow_across_one_zero(lesson, borrow, top); break;
            default: borrow_across_two_zeros(lesson, borrow, top); break;
        }
    }
    screen.set_text_color(NORMAL_TEXT_COLOR);
    std::int16_t difference = static_cast<std::int16_t>(top + 10 - bottom);
    write_difference_on_pad(screen, difference);
    return difference;
}

}  // namespace subtraction
