// The subtraction lesson: the columns, the borrows and the answer as the
// learner sees them, pause by pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keyboard.h"
#include "shell/place_digits.h"
#include "subtraction/borrowing.h"
#include "subtraction/subtraction.h"
#include "support/lesson_reader.h"
#include "support/session.h"

using namespace shell;
using namespace subtraction;

namespace {

// Rows and columns count from 1. Row 3 holds the top number, row 4 the bottom one, row 6 the
// answer, and row 2 the digits a borrow has changed. The digits stand two columns apart: thousands
// in 12, hundreds in 14, tens in 16, ones in 18.
char board(const VirtualScreen& screen, int row, int column) {
    return window_cell(screen, BOARD_WINDOW, row, column).character;
}

int board_color(const VirtualScreen& screen, int row, int column) {
    return window_cell(screen, BOARD_WINDOW, row, column).color;
}

// The answer row from column 10 to 19, where the final answer goes.
std::string answer_row(const VirtualScreen& screen) { return window_text(screen, BOARD_WINDOW, 6).substr(9, 10); }

// The board's row 2 from column 8 to 16, where a borrow writes the changed digits.
std::string borrow_row(const VirtualScreen& screen) { return window_text(screen, BOARD_WINDOW, 2).substr(7, 9); }

// The first wait at which the message window holds the sentence.
const VirtualScreen* wait_saying(const LessonRun& run, const std::string& sentence) {
    // The waits are searched in order and the stored pointer itself is returned, so the screen may
    // hold later sentences' neighbours on the board but is the earliest match. The final screen is
    // searched only if it is also a wait.
    for (const VirtualScreen* screen : run.waits)
        if (says(*screen, sentence)) return screen;
    return nullptr;
}

// The first wait at which the board cell shows the character.
const VirtualScreen* wait_showing(const LessonRun& run, int row, int column, char shown) {
    for (const VirtualScreen* screen : run.waits)
        if (board(*screen, row, column) == shown) return screen;
    return nullptr;
}

// What the last lesson left in its working record.
PlaceDigits place_digits;
// These two records are overwritten by each call of lesson(), so a test must read them before it
// runs another lesson.
BorrowMarks borrow_marks;

// Runs a whole lesson on the given numbers and returns its recorded screens. The working record is
// local to the callback and gone when it returns, so its digits and marks are copied out first;
// they go to file-scope variables, which the lambda can reach without a capture.
LessonRun lesson(int top, int bottom) {
    return run_lesson(SUBTRACTION_TUTOR, top, bottom, 400, [](const DrillState& drill, TutorScreen& screen) {
        SubtractionLesson worked = start_lesson(drill, screen);
        work_lesson(worked);
        place_digits = worked.digits;
        borrow_marks = worked.marks;
    });
}

// ---- the final answer ----

struct AnswerCase {
    int top, bottom;
    const char* answer;  // board columns 10..19 of the answer row at the end
};

TEST(SubtractionLesson, EndsWithTheDifferenceWithoutLeadingZeros) {
    // Character k of the expected text is board column 10 + k. For 302 - 18 the 2, 8 and 4 are
    // characters 4, 6 and 8, which gives columns 14, 16 and 18, right under the hundreds, tens and
    // ones.
    for (AnswerCase c : {
             AnswerCase{58, 23, "      3 5 "},    // no borrow
             AnswerCase{52, 18, "      3 4 "},    // simple borrow
             AnswerCase{302, 18, "    2 8 4 "},   // across one zero
             AnswerCase{503, 498, "        5 "},  // the 0s of the lesson left out
             AnswerCase{47, 47, "        0 "},    // a single 0
             AnswerCase{110, 19, "      9 1 "},   // a place that lent borrows again
             AnswerCase{100, 1, "      9 9 "},    // a lending 1
             AnswerCase{7, 3, "        4 "},
             AnswerCase{3004, 7, "  2 9 9 7 "},   // across two zeros, the thousands lend
             AnswerCase{2015, 20, "  1 9 9 5 "},  // tens column across one zero
             AnswerCase{5123, 1200, "  3 9 2 3 "},  // hundreds column borrows from the thousands
         }) {
        LessonRun run = lesson(c.top, c.bottom);
        const VirtualScreen& end = run.final_screen();
        EXPECT_EQ(answer_row(end), c.answer) << c.top << " - " << c.bottom;
        // Lessons with a borrow write on row 2 while they work, so a blank row here shows that
        // those digits are wiped before the end; the same holds for the scratch pad rows below.
        EXPECT_EQ(borrow_row(end), "         ") << c.top << " - " << c.bottom;
        EXPECT_EQ(window_text(end, MESSAGE_WINDOW, 4).substr(0, 20), "This is the answer. ") << c.top;
        for (int row = 1; row <= 4; ++row) EXPECT_EQ(window_text(end, SCRATCH_PAD_WINDOW, row), std::string(13, ' '));
        EXPECT_EQ(end.window, window_area(BoardKind::COLUMNS, MESSAGE_WINDOW));
        EXPECT_EQ(end.active_page, 0);
        EXPECT_EQ(end.visual_page, 0);
    }
}

TEST(SubtractionLesson, LeadingZerosShowWhileTheColumnsAreWorked) {
    LessonRun run = lesson(503, 498);
    // The ones give 13 - 8 = 5, the tens 9 - 9 = 0 and the hundreds 4 - 4 = 0. The hundreds are
    // worked last, so the first wait with a 0 in column 14 has the full 0 0 5 on the board, before
    // the answer is rewritten as a lone 5.
    const VirtualScreen* hundreds_done = wait_showing(run, 6, 14, '0');
    // A failed ASSERT leaves the test at once, which keeps the lines below from dereferencing a
    // null pointer.
    ASSERT_NE(hundreds_done, nullptr);
    EXPECT_EQ(board(*hundreds_done, 6, 16), '0');
    EXPECT_EQ(board(*hundreds_done, 6, 18), '5');
}

TEST(SubtractionLesson, AShorterBottomNumberGainsZeroDigits) {
    LessonRun run = lesson(302, 18);
    // 18 has no hundreds digit, yet row 4 shows a 0 in the hundreds column under the 3 of 302, so
    // that column has two digits to name and subtract.
    EXPECT_EQ(board(run.final_screen(), 4, 14), '0');
    EXPECT_EQ(board_color(run.final_screen(), 4, 14), NORMAL_TEXT_COLOR);
}

// ---- the column step ----

TEST(SubtractionLesson, NamesEachColumnTopDigitFirst) {
    LessonRun run = lesson(58, 23);
    EXPECT_NE(wait_saying(run, " --- 8  minus  3  equals  5 ---"), nullptr);
    EXPECT_NE(wait_saying(run, "Now, let's subtract the next column.  --- 5  minus  2  equals  3 ---"), nullptr);
    EXPECT_NE(wait_saying(run, "Now, take this number and line up the digit (5) from your scratch pad    "
                               "underneath the (3) of the one's column. --- like this."),
              nullptr);
    EXPECT_NE(wait_saying(run, "Now,just as before, take this number and line up the digit (3) from your "
                               "scratch pad underneath the (2) of the ten's column --- like this."),
              nullptr);
}

TEST(SubtractionLesson, HighlightsTheColumnsDigitsOneAtATime) {
    LessonRun run = lesson(58, 23);
    // The ones column: the top digit first, then the bottom digit with it.
    ASSERT_GE(run.waits.size(), 3u);
    // waits[0] belongs to the entry of the lesson, so the ones column begins at waits[1]. The
    // indices shift if a pause is added or removed before that column.
    const VirtualScreen& top_only = *run.waits[1];
    EXPECT_EQ(board_color(top_only, 3, 18), HIGHLIGHT_TEXT_COLOR);
    EXPECT_EQ(board_color(top_only, 4, 18), NORMAL_TEXT_COLOR);
    const VirtualScreen& both = *run.waits[2];
    EXPECT_EQ(board_color(both, 3, 18), HIGHLIGHT_TEXT_COLOR);
    EXPECT_EQ(board_color(both, 4, 18), HIGHLIGHT_TEXT_COLOR);
    // The tens digit must still be plain here: the highlight covers only the column being worked.
    EXPECT_EQ(board_color(both, 3, 16), NORMAL_TEXT_COLOR);
    // Worked columns go back to the normal colour.
    for (int column : {16, 18})
        for (int row : {3, 4}) EXPECT_EQ(board_color(run.final_screen(), row, column), NORMAL_TEXT_COLOR);
}

TEST(SubtractionLesson, NamesTheHardColumnInsteadOfTheEquation) {
    struct Case {
        int top, bottom;
        const char* sentence;
    };
    // The wording depends on the column: the ones fail at 2 - 8, the tens of 418 - 20 at 1 - 2 and
    // the hundreds of 5123 - 1200 also at 1 - 2, and each has its own phrase. The runs of spaces
    // are part of the text that is matched.
    for (Case c : {
             Case{52, 18, " --- 2  minus  8  might be hard to do ---"},
             Case{418, 20, "Now, let's subtract the next column.  --- 1  minus  2  would not give    a positive "
                           "number ---"},
             Case{5123, 1200, " --- 1  minus  2  would be hard to do                ---"},
         }) {
        LessonRun run = lesson(c.top, c.bottom);
        EXPECT_NE(wait_saying(run, c.sentence), nullptr) << c.top << " - " << c.bottom;
    }
}

// ---- pauses ----

TEST(SubtractionLesson, PausesPerColumn) {
    // Two at entry, four in the ones column, six in the tens and seven in the
    // hundreds, whose answer digit waits once more. The first takes the line
    // end of the 9999 reply.
    struct Case {
        int top, bottom, pauses;
    };
    // No column of these problems borrows, so the counts are the plain sums: 2 + 4 = 6 for one
    // column, 6 + 6 = 12 for two and 12 + 7 = 19 for three. A borrow would bring pauses of its
    // own.
    for (Case c : {Case{7, 3, 6}, Case{58, 23, 12}, Case{358, 123, 19}}) {
        LessonRun run = lesson(c.top, c.bottom);
        EXPECT_EQ(run.pauses, c.pauses) << c.top << " - " << c.bottom;
        // The first pause finds a line end already there and records no wait, so there is one wait
        // fewer than pauses.
        EXPECT_EQ(run.waits.size(), static_cast<std::size_t>(c.pauses - 1)) << c.top << " - " << c.bottom;
    }
}

TEST(SubtractionLesson, TheHundredsColumnWaitsOnceMoreAfterItsAnswerDigit) {
    LessonRun run = lesson(358, 123);
    const std::string hundreds_line_up = "We will do the same as before.Take this number and line up the           "
                                         "digit (2) from your scratch pad underneath the (1) from the hundred's    "
                                         "column ---  like this.";
    ASSERT_GE(run.waits.size(), 2u);
    // The last two waits show the same sentence and the same answer digit, 3 - 1 = 2, so the extra
    // pause comes after the digit is written. The wait before them must not have the sentence yet,
    // which pins the number of such waits to two.
    for (std::size_t k = run.waits.size() - 2; k < run.waits.size(); ++k) {
        EXPECT_TRUE(says(*run.waits[k], hundreds_line_up)) << "wait " << k;
        EXPECT_EQ(board(*run.waits[k], 6, 14), '2');
    }
    EXPECT_FALSE(says(*run.waits[run.waits.size() - 3], hundreds_line_up));
}

TEST(SubtractionLesson, EndsRightAfterTheAnswerUnlessTheThousandsWereWorked) {
    LessonRun short_one = lesson(7, 3);
    // The sentence is on the final screen of this lesson too, but no wait follows it, so the
    // search through the waits finds nothing.
    EXPECT_EQ(wait_saying(short_one, "This is the answer. "), nullptr);
    EXPECT_NE(wait_saying(short_one, " --- 7  minus  3  equals  4 ---"), nullptr);

    LessonRun four_digits = lesson(3004, 7);
    ASSERT_FALSE(four_digits.waits.empty());
    EXPECT_TRUE(says(*four_digits.waits.back(), "This is the answer. "));
    // The 3 of 3004 has lent 1 by now, so the thousands work 2 - 0.
    EXPECT_NE(wait_saying(four_digits, "Now, let's do the last subtraction. This time " + std::string(38, ' ') +
                                           " --- 2  minus  0  equals  2 ---"),
              nullptr);
    // Before the answer is rewritten, the thousands column waits once with its line-up.
    const VirtualScreen& before = *four_digits.waits[four_digits.waits.size() - 2];
    EXPECT_TRUE(says(before, "Repeat the process. Take this number and line up the digit (2) from your scratch "
                             "pad underneath the (0) of the thousand's column                  --- like this."));
    // The changed digits are still on row 2 at this wait; they are cleared only afterwards, when
    // the final answer is written.
    EXPECT_EQ(borrow_row(before), "    2 9 9");
}

// ---- borrowing ----

TEST(SubtractionBorrow, SimpleBorrowFromTheTens) {
    LessonRun run = lesson(52, 18);
    EXPECT_NE(wait_saying(run, "In this case, the bottom number (8) is larger than the top number (2).   "
                               "Therefore, we must borrow a 1 from the next higher place from the number on "
                               "the top. The number (5)."),
              nullptr);
    EXPECT_NE(wait_saying(run, "Take this number (5) and subtract 1 from it. This will leave (4).  "), nullptr);
    const VirtualScreen* on_pad = wait_saying(run, "Put the borrowed 1 next to the top number on the scratch "
                                                   "pad and subtractthe problem normally. ");
    ASSERT_NE(on_pad, nullptr);
    // This cuts out pad columns 4 to 8. The borrowed 1 lands in column 7, directly left of the 2
    // in column 8, so the two read as 12.
    EXPECT_EQ(window_text(*on_pad, SCRATCH_PAD_WINDOW, 1).substr(3, 5), "   12");
    EXPECT_EQ(board(*on_pad, 2, 16), '4');
    // The tens column then works the 4 that stands on row 2.
    const VirtualScreen* tens = wait_saying(run, "Now, let's subtract the next column.  --- 4  minus  1  equals  3 ---");
    ASSERT_NE(tens, nullptr);
    const VirtualScreen* highlighted = nullptr;
    // There is no break, so this keeps the last wait with the tens highlighted on row 2, not the
    // first.
    for (const VirtualScreen* screen : run.waits)
        if (board_color(*screen, 2, 16) == HIGHLIGHT_TEXT_COLOR) highlighted = screen;
    ASSERT_NE(highlighted, nullptr);
    EXPECT_EQ(board(*highlighted, 2, 16), '4');
    // The 5 stays on row 3 in the borrow colour while the 4 it became stands above it on row 2.
    // The ones digit received the 1 and did not lend, so its colour stays normal.
    EXPECT_EQ(board(run.final_screen(), 3, 16), '5');
    EXPECT_EQ(board_color(run.final_screen(), 3, 16), BORROW_TEXT_COLOR);
    EXPECT_EQ(board_color(run.final_screen(), 3, 18), NORMAL_TEXT_COLOR);
    // The digits record holds what the place has left to subtract from, 5 - 1 = 4, while the mark
    // holds the 5 that stood there before. A place that did not lend keeps NOT_BORROWED.
    EXPECT_EQ(place_digits.top_tens, 4);
    EXPECT_EQ(borrow_marks.tens, 5);
    EXPECT_EQ(borrow_marks.hundreds, NOT_BORROWED);
}

TEST(SubtractionBorrow, ThePadShowsTheBorrowedValueAndTheDifference) {
    LessonRun run = lesson(52, 18);
    const VirtualScreen* pad_done = nullptr;
    // The tens column of this problem leaves 4 - 1 = 3 on the pad, so a 4 in row 4 can only be the
    // ones' 12 - 8. That makes the match sure to be the pad of the borrow.
    for (const VirtualScreen* screen : run.waits)
        if (window_cell(*screen, SCRATCH_PAD_WINDOW, 4, 8).character == '4') pad_done = screen;
    ASSERT_NE(pad_done, nullptr);
    EXPECT_EQ(window_text(*pad_done, SCRATCH_PAD_WINDOW, 1).substr(0, 8), "      12");
    EXPECT_EQ(window_text(*pad_done, SCRATCH_PAD_WINDOW, 2).substr(0, 8), "   -   8");
    EXPECT_EQ(window_text(*pad_done, SCRATCH_PAD_WINDOW, 3).substr(0, 10), "     -----");
}

TEST(SubtractionBorrow, AcrossOneZeroInTheOnesColumn) {
    LessonRun run = lesson(302, 18);
    // The ones need 12 - 8, but the tens digit is 0 and has nothing to lend. The lesson then
    // treats the 3 and the 0 together as 30 tens and takes 1 away, which leaves 2 in the hundreds
    // and 9 in the tens.
    EXPECT_NE(wait_saying(run, "This is a special case. We would normally subtract 1 from this digit to  get our "
                               "borrow but this time we can't do that because the number is 0.   And  --- 0  "
                               "minus  1  equals  -1. --- We don't want any negative numbers so what can we do? "),
              nullptr);
    EXPECT_NE(wait_saying(run, "The answer is to go to the next place. In this case the number (3) will  be used."),
              nullptr);
    const VirtualScreen* taken = wait_saying(run, "Place the number (9) above the (0) and then subtract 1 from the "
                                                  "number   (3) leaving (2). Put this above the (3). When you "
                                                  "subtract 1 from 30 you get 29 ");
    ASSERT_NE(taken, nullptr);
    // The text starts at column 8, so the 2 is in column 14 and the 9 in column 16, each above the
    // digit it replaces.
    EXPECT_EQ(borrow_row(*taken), "      2 9");
    EXPECT_NE(wait_saying(run, "Now, put the borrowed 1 from the number 30 next to the top number on the scratch "
                               "pad and subtract the problem normally. "),
              nullptr);
    for (int column : {14, 16}) EXPECT_EQ(board_color(run.final_screen(), 3, column), BORROW_TEXT_COLOR);
    EXPECT_EQ(board(run.final_screen(), 3, 14), '3');
    EXPECT_EQ(board(run.final_screen(), 3, 16), '0');
    EXPECT_EQ(place_digits.top_tens, 9);
    EXPECT_EQ(place_digits.top_hundreds, 2);
    // For a 0 that was passed over the mark is the 9 put in its place, not the 0 that stood there;
    // the hundreds, which really lent, are marked with their old digit 3.
    EXPECT_EQ(borrow_marks.tens, 9);
    EXPECT_EQ(borrow_marks.hundreds, 3);
}

TEST(SubtractionBorrow, ALendingOneLeavesAZeroThatIsWorkedOnRowTwo) {
    LessonRun run = lesson(100, 1);
    EXPECT_NE(wait_saying(run, " When you subtract 1 from 10 you get 09 "), nullptr);
    // The 1 of 100 lends and leaves 0. That 0 is a real digit to work, so a test for "has lent"
    // must look at the mark and not at whether the digit left is nonzero.
    EXPECT_EQ(place_digits.top_hundreds, 0);
    const VirtualScreen* hundreds = nullptr;
    // The last wait with the hundreds highlighted on row 2 is kept; the column must be worked
    // there and not on the 1 that still stands on row 3.
    for (const VirtualScreen* screen : run.waits)
        if (board_color(*screen, 2, 14) == HIGHLIGHT_TEXT_COLOR) hundreds = screen;
    ASSERT_NE(hundreds, nullptr);
    EXPECT_EQ(board(*hundreds, 2, 14), '0');
}

TEST(SubtractionBorrow, APlaceThatLentCanBorrowAgain) {
    // The ones work 10 - 9 = 1 and leave the tens at 0. The tens then need 10 - 1 = 9 and take the
    // hundreds' 1, which leaves 0 there and gives 91.
    LessonRun run = lesson(110, 19);
    // The ones column takes the tens' 1; the tens column's 0 then borrows from the hundreds.
    EXPECT_NE(wait_saying(run, " --- 0  minus  1  would not give    a positive number ---"), nullptr);
    EXPECT_NE(wait_saying(run, "Take this number (1) and subtract 1 from it. This will leave (0).  "), nullptr);
    const VirtualScreen* tens_borrowed = wait_showing(run, 2, 14, '0');
    ASSERT_NE(tens_borrowed, nullptr);
    // The 0 that the first borrow left in the tens is still on row 2 after the second one, so both
    // changed digits are on the board together.
    EXPECT_EQ(board(*tens_borrowed, 2, 16), '0');
    EXPECT_EQ(board_color(run.final_screen(), 3, 14), BORROW_TEXT_COLOR);
    EXPECT_EQ(board_color(run.final_screen(), 3, 16), BORROW_TEXT_COLOR);
    // The tens keep their mark from lending even though they have since borrowed themselves; the
    // second borrow adds a mark for the hundreds and does not wipe the first.
    EXPECT_EQ(borrow_marks.tens, 1);
    EXPECT_EQ(borrow_marks.hundreds, 1);
}

TEST(SubtractionBorrow, AcrossTwoZerosTheThousandsLend) {
    LessonRun run = lesson(3004, 7);
    // Tens and hundreds are both 0, so the search goes on to the thousands. The 3, 0 and 0 count
    // as 300 tens, and 300 - 1 = 299 gives the new digits 2, 9 and 9, while the ones work 14 - 7.
    EXPECT_NE(wait_saying(run, "The answer is to go to the next place. Normally, we would use the        hundred's "
                               "place digit and subtract 1 from it. But, this time it also     equals 0. This "
                               "won't solve our problem. "),
              nullptr);
    EXPECT_NE(wait_saying(run, "This time we will go on to the next place, the number (3) and borrow 1   from it. "
                               "Or to put it simply --- 300  minus  1  equals  299 ---"),
              nullptr);
    const VirtualScreen* taken = wait_saying(run, "Now, put the borrowed 1 from the number 300 next to the top "
                                                  "number on thescratch pad and subtract the problem normally. ");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(borrow_row(*taken), "    2 9 9");
    // These are pad columns 7 and 8, the borrowed 1 beside the 4 of the ones.
    EXPECT_EQ(window_text(*taken, SCRATCH_PAD_WINDOW, 1).substr(6, 2), "14");
    const VirtualScreen& end = run.final_screen();
    for (int column : {12, 14, 16}) EXPECT_EQ(board_color(end, 3, column), BORROW_TEXT_COLOR) << column;
    // Columns 12 to 18 of row 3 still read 3 0 0 4: a borrow recolours the top number but never
    // overwrites it in this lesson.
    EXPECT_EQ(window_text(end, BOARD_WINDOW, 3).substr(11, 7), "3 0 0 4");
    EXPECT_EQ(place_digits.top_thousands, 2);
    EXPECT_EQ(place_digits.top_hundreds, 9);
    EXPECT_EQ(place_digits.top_tens, 9);
    EXPECT_EQ(borrow_marks.thousands, 3);
}

TEST(SubtractionBorrow, AcrossOneZeroInTheTensColumn) {
    LessonRun run = lesson(2015, 20);
    // The ones are plain, 5 - 0, and the borrow starts in the tens at 1 - 2. The hundreds are 0,
    // so the 2 of the thousands is used: 20 - 1 = 19 leaves 1 and 9, and the tens work 11 - 2 = 9.
    EXPECT_NE(wait_saying(run, "higher place from the number on the top. The number (0)."), nullptr);
    EXPECT_NE(wait_saying(run, "The answer is to go to the next place. In this case the number (2) will  be used."),
              nullptr);
    const VirtualScreen* taken = wait_saying(run, " from the number   (2) leaving (1). Put this above the (2). When "
                                                  "you subtract 1 from 20 you get 19 ");
    ASSERT_NE(taken, nullptr);
    // Column 16 stays blank because the tens received the 1 and did not lend; for the same reason
    // their digit keeps its normal colour and their mark stays NOT_BORROWED.
    EXPECT_EQ(borrow_row(*taken), "    1 9  ");
    const VirtualScreen& end = run.final_screen();
    EXPECT_EQ(board_color(end, 3, 12), BORROW_TEXT_COLOR);
    EXPECT_EQ(board_color(end, 3, 14), BORROW_TEXT_COLOR);
    EXPECT_EQ(board_color(end, 3, 16), NORMAL_TEXT_COLOR);
    EXPECT_EQ(place_digits.top_thousands, 1);
    EXPECT_EQ(place_digits.top_hundreds, 9);
    EXPECT_EQ(borrow_marks.tens, NOT_BORROWED);
}

// ---- the scratch pad without a borrow ----

TEST(SubtractionScratchPad, WithoutABorrowItNeitherPausesNorSpeaks) {
    // Here the pad is called directly, without a drill or a lesson around it, so the session, the
    // windows and the lesson record are set up by hand. The session comes first because the tutor
    // screen is built on its screen.
    struct Case {
        std::int16_t top, bottom, difference;
    };
    for (Case c : {Case{7, 3, 4}, Case{5, 5, 0}}) {
        ScriptedBackend& session = start_scripted_session("\n\n\n");
        set_windows_tutor(SUBTRACTION_TUTOR);
        TutorScreen tutor_screen(SUBTRACTION_TUTOR, session.screen(), scripted_console());
        SubtractionLesson fresh{.screen = tutor_screen, .digits = {}, .marks = {}, .work = {}};
        EXPECT_EQ(scratch_pad_subtract(fresh, c.top, c.bottom, 0, 1), c.difference);
        const VirtualScreen& screen = session.screen();
        auto pad = [&](int row) { return window_text(screen, SCRATCH_PAD_WINDOW, row).substr(0, 10); };
        EXPECT_EQ(pad(1), "       " + std::to_string(c.top) + "  ");
        EXPECT_EQ(pad(2), "   -   " + std::to_string(c.bottom) + "  ");
        EXPECT_EQ(pad(3), "     -----");
        // A difference of 0 is written out as a digit, as 5 - 5 shows, and does not leave the row
        // blank.
        EXPECT_EQ(pad(4), "       " + std::to_string(c.difference) + "  ");
        // Three line ends are scripted, so a pause would have had input to take and would show up
        // here as a recorded wait.
        EXPECT_TRUE(session.line_waits().empty());
        EXPECT_EQ(message(screen), std::string(7 * 73, ' '));
    }
}

// ---- message layout ----

// The lesson's run-together words ("subtractthe", "thescratch") may fall at a row end.
const std::vector<std::string> RUN_TOGETHER = {"subtract|the", "the|scratch"};

TEST(SubtractionLesson, NoWordIsSplitAcrossMessageRows) {
    struct Case {
        int top, bottom;
    };
    // Between them every sentence of the lesson, every column and every borrow case.
    for (Case c : {Case{9876, 1234}, Case{52, 18}, Case{418, 20}, Case{302, 18}, Case{100, 1}, Case{3004, 7},
                   Case{2015, 20}, Case{5123, 1200}, Case{110, 19}}) {
        // 9876 - 1234 works four columns without a borrow. The other pairs add the simple borrows
        // from tens, hundreds and thousands, the zeros in between, and the place that borrows
        // after it has lent.
        LessonRun run = lesson(c.top, c.bottom);
        for (const VirtualScreen* screen : every_screen(run))
            EXPECT_EQ(words_split_across_rows(*screen, RUN_TOGETHER), std::vector<std::string>{})
                << c.top << " - " << c.bottom << " in\n" << message(*screen);
    }
}

TEST(SubtractionLesson, TheRunTogetherWordsFallAtARowEnd) {
    LessonRun simple = lesson(52, 18);
    const VirtualScreen* on_pad = wait_saying(simple, "and subtractthe problem normally. ");
    ASSERT_NE(on_pad, nullptr);
    // Message rows are 73 characters wide, so the 8 letters of "subtract" from offset 65 fill the
    // row to its end and "the" starts the next one. In the same way the 3 letters from offset 70
    // below end their row. On the screen the words look apart though the sentence has no space
    // between them.
    EXPECT_EQ(window_text(*on_pad, MESSAGE_WINDOW, 1).substr(65), "subtract");
    LessonRun two_zeros = lesson(3004, 7);
    const VirtualScreen* taken = wait_saying(two_zeros, "on thescratch pad ");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(window_text(*taken, MESSAGE_WINDOW, 1).substr(70), "the");
}

// ---- one step on a fresh record ----

TEST(SubtractionStep, ABorrowChangesTheLessonsOwnDigitsAndMarksNotTheDrills) {
    auto fresh = draw_fresh_problem(SUBTRACTION_TUTOR, 52, 18);
    SubtractionLesson worked = start_lesson(fresh->drill, fresh->screen);
    // Only the ones column is worked, so the tens still hold what the borrow left and no later
    // step has touched the record.
    work_column(worked, ONES);
    EXPECT_EQ(worked.work.differences[ONES], 4);  // 12 - 8
    EXPECT_EQ(worked.digits.top_tens, 4);
    EXPECT_EQ(worked.marks.tens, 5);
    EXPECT_EQ(worked.marks.hundreds, NOT_BORROWED);
    EXPECT_EQ(fresh->drill.digits.top_tens, 5);  // the drill's problem is as it was drawn
}

TEST(SubtractionStep, AColumnWorksTheTopDigitTheRecordSaysABorrowLeft) {
    struct Case {
        bool borrowed;  // the ones took 1 from the tens' 5
        int difference;
        int highlighted_row;
    };
    // Without the borrow the tens work 5 - 1 = 4 on row 3; with it they work 4 - 1 = 3 on row 2.
    for (Case c : {Case{false, 4, 3}, Case{true, 3, 2}}) {
        SCOPED_TRACE(c.borrowed);
        auto fresh = draw_fresh_problem(SUBTRACTION_TUTOR, 52, 18);
        SubtractionLesson worked = start_lesson(fresh->drill, fresh->screen);
        // This sets by hand the state that a borrow by the ones leaves, a tens digit of 4 and a
        // mark of 5. Both must be set together, since the digit gives the value to work and the
        // mark tells that the place has lent.
        if (c.borrowed) {
            worked.digits.top_tens = 4;
            worked.marks.tens = 5;
        }
        work_column(worked, TENS);
        EXPECT_EQ(worked.work.differences[TENS], c.difference);
        EXPECT_EQ(worked.work.answer_digits[TENS], c.difference);
        bool highlighted = false;
        // A worked column goes back to the normal colour, so the highlight has to be looked for in
        // the recorded waits and not on the screen as it stands after the step.
        for (const VirtualScreen* screen : fresh->backend->line_waits())
            highlighted = highlighted || board_color(*screen, c.highlighted_row, 16) == HIGHLIGHT_TEXT_COLOR;
        EXPECT_TRUE(highlighted);
        // Adding the difference to '0' gives its digit character, which holds because a column's
        // difference is a single digit.
        EXPECT_EQ(board(fresh->backend->screen(), 6, 16), '0' + c.difference);
    }
}

}  // namespace
