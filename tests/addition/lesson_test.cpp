// The column-addition lesson, pause by pause, on a fresh state.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "addition/addition.h"
#include "shell/windows.h"
#include "support/lesson_reader.h"
#include "support/session.h"

using namespace shell;
using namespace addition;

namespace {

char board(const VirtualScreen& s, int row, int column) { return window_cell(s, BOARD_WINDOW, row, column).character; }
int board_color(const VirtualScreen& s, int row, int column) { return window_cell(s, BOARD_WINDOW, row, column).color; }
char pad(const VirtualScreen& s, int row, int column) { return window_cell(s, SCRATCH_PAD_WINDOW, row, column).character; }
std::string board_text(const VirtualScreen& s, int row, int from, int to) {
    return window_text(s, BOARD_WINDOW, row).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

// Parameterised cases are named after their sum, "56_plus_45".
template <class Case>
std::string sum_name(const ::testing::TestParamInfo<Case>& sum) {
    return std::to_string(sum.param.top) + "_plus_" + std::to_string(sum.param.bottom);
}

struct SumCase {
    int top, bottom;
    const char* answer_row;  // board row 6, columns 10 to 18
    int pauses;
    Window left_current = BOARD_WINDOW;  // the thousands column ends in the message window
};

class FinishedSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(FinishedSum, TheAnswerRowHoldsTheWholeSumAndEverythingIsPutBack) {
    const SumCase& c = GetParam();
    LessonRun run = run_lesson(ADDITION_TUTOR, c.top, c.bottom);
    const VirtualScreen& s = run.final_screen();
    EXPECT_EQ(board_text(s, 6, 10, 18), c.answer_row);
    EXPECT_EQ(board_text(s, 2, 1, 20), std::string(20, ' '));  // the carries are gone
    EXPECT_EQ(board_text(s, 1, 1, 20), std::string(20, ' '));
    for (int column : {12, 14, 16, 18}) {
        EXPECT_NE(board_color(s, 3, column), HIGHLIGHT_TEXT_COLOR) << column;
        EXPECT_NE(board_color(s, 4, column), HIGHLIGHT_TEXT_COLOR) << column;
    }
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(window_text(s, SCRATCH_PAD_WINDOW, r), std::string(13, ' ')) << r;
    EXPECT_EQ(message_line(s, 4).substr(0, 20), "This is the answer. ");
    EXPECT_EQ(s.active_page, 0);
    EXPECT_EQ(s.visual_page, 0);
    EXPECT_EQ(run.pauses, c.pauses);
    EXPECT_TRUE(s.window == window_area(ADDITION_TUTOR.operation.board, c.left_current));
}

// Pauses: three at entry; per column its opening (two, not for the ones),
// two highlights, one after the pad (two more with a carry in), the line-up,
// the carry (one more before it in a tens column that is not the last);
// the last column two more for the answer.
INSTANTIATE_TEST_SUITE_P(Sums, FinishedSum,
                         ::testing::Values(SumCase{7, 5, "      1 2", 10}, SumCase{3, 4, "        7", 10},
                                           SumCase{56, 45, "    1 0 1", 19}, SumCase{999, 999, "  1 9 9 8", 29},
                                           SumCase{523, 7, "    5 3 0", 27}, SumCase{0, 0, "        0", 10},
                                           SumCase{9999, 9999, "1 9 9 9 8", 38, MESSAGE_WINDOW},
                                           SumCase{1234, 5, "  1 2 3 9", 32, MESSAGE_WINDOW}),
                         sum_name<SumCase>);

TEST(AdditionLesson, TheThreeEntryPausesComeBeforeTheFirstEquation) {
    LessonRun run = run_lesson(ADDITION_TUTOR, 7, 5);
    // The first pause takes the line end of 9999: two RETURNs wait with an empty message window.
    for (int w : {0, 1}) EXPECT_EQ(message_line(*run.waits[w], 1), std::string(73, ' ')) << w;
    const VirtualScreen& first = *run.waits[2];
    EXPECT_EQ(message_line(first, 1).substr(0, 33), " --- 5  plus  7  equals  12 ---  ");
    EXPECT_EQ(board_color(first, 4, 18), HIGHLIGHT_TEXT_COLOR);  // the bottom digit first
    EXPECT_EQ(board_color(first, 3, 18), NORMAL_TEXT_COLOR);
    EXPECT_EQ(board_color(*run.waits[3], 3, 18), HIGHLIGHT_TEXT_COLOR);
}

// The board cells of rows 3 and 4 now in the highlight colour, as "row:column".
std::string highlighted(const VirtualScreen& s) {
    std::string cells;
    for (int row : {4, 3})
        for (int column = 12; column <= 18; column += 2)
            if (board_color(s, row, column) == HIGHLIGHT_TEXT_COLOR)
                cells += (cells.empty() ? "" : " ") + std::to_string(row) + ":" + std::to_string(column);
    return cells;
}

// 56 + 45 at every pause that waits: the ones give 11 (carry above the tens),
// the tens 5 + 4 = 9 and the carry make 10, the last carry joins the answer.
TEST(AdditionLesson, FiftySixPlusFortyFiveStepByStep) {
    struct Wait {
        const char* message;     // the start of message row 1
        const char* answer;      // board row 6, columns 14 to 18
        const char* carries;     // board row 2, columns 14 to 18
        const char* sum;         // pad row 4, columns 8 and 9
        const char* total;       // pad row 7, columns 8 and 9
        const char* highlights;  // board digits in the highlight colour
    };
    const std::string blank(73, ' ');
    const Wait script[] = {
        {"", "     ", "     ", "  ", "  ", ""},  // the two entry pauses that wait
        {"", "     ", "     ", "  ", "  ", ""},
        {" --- 5  plus  6  equals  11 ---", "     ", "     ", "  ", "  ", "4:18"},
        {" --- 5  plus  6  equals  11 ---", "     ", "     ", "  ", "  ", "4:18 3:18"},
        {" --- 5  plus  6  equals  11 ---", "     ", "     ", "11", "  ", "4:18 3:18"},
        {"Now, take this number and line up the one's digit (1) ", "    1", "     ", "11", "  ", "4:18 3:18"},
        {"If there is a carry, it will be placed above the next number you are ", "    1", "  1  ", "11", "  ", "4:18 3:18"},
        {"If there is a carry, it will be placed above the next number you are ", "    1", "  1  ", "  ", "  ", ""},
        {"Now, let's add the next column.  --- 4  plus  5  equals  9 ---", "    1", "  1  ", "  ", "  ", ""},
        {"Now, let's add the next column.  --- 4  plus  5  equals  9 ---", "    1", "  1  ", "  ", "  ", "4:16"},
        {"Now, let's add the next column.  --- 4  plus  5  equals  9 ---", "    1", "  1  ", "  ", "  ", "4:16 3:16"},
        {"Now, let's add the next column.  --- 4  plus  5  equals  9 ---", "    1", "  1  ", "9 ", "  ", "4:16 3:16"},
        {"In this case we have a carry left over from the last addition so, we must", "    1", "  1  ", "9 ", "  ",
         "4:16 3:16"},
        {"In this case we have a carry left over from the last addition so, we must", "    1", "  1  ", "9 ", "10",
         "4:16 3:16"},
        {"Now,just as before, take this number and line up the one's digit (0) from", "  0 1", "  1  ", "9 ", "10",
         "4:16 3:16"},
        {"Because this is the last number, the carry (if there is one) is placed ", "1 0 1", "  1  ", "9 ", "10",
         "4:16 3:16"},
        {"Because this is the last number, the carry (if there is one) is placed ", "1 0 1", "  1  ", "9 ", "10",
         "4:16 3:16"},
        {"", "1 0 1", "     ", "  ", "  ", ""},  // "This is the answer. " on row 4
    };
    LessonRun run = run_lesson(ADDITION_TUTOR, 56, 45);
    ASSERT_EQ(run.waits.size(), std::size(script));
    for (std::size_t w = 0; w < std::size(script); ++w) {
        const VirtualScreen& s = *run.waits[w];
        const Wait& expected = script[w];
        SCOPED_TRACE("wait " + std::to_string(w));
        std::string row = message_line(s, 1);
        if (*expected.message == '\0') EXPECT_EQ(row, blank);
        else EXPECT_EQ(row.substr(0, std::string(expected.message).size()), expected.message);
        EXPECT_EQ(board_text(s, 6, 14, 18), expected.answer);
        EXPECT_EQ(board_text(s, 2, 14, 18), expected.carries);
        EXPECT_EQ(window_text(s, SCRATCH_PAD_WINDOW, 4).substr(7, 2), expected.sum);
        EXPECT_EQ(window_text(s, SCRATCH_PAD_WINDOW, 7).substr(7, 2), expected.total);
        EXPECT_EQ(highlighted(s), expected.highlights);
    }
    EXPECT_EQ(message_line(*run.waits[17], 4).substr(0, 20), "This is the answer. ");
    EXPECT_EQ(pad(*run.waits[13], 5, 8), '1');  // the carry under the one-digit sum 9
}

TEST(AdditionLesson, OneDigitSumItsCarryGoesIntoTheAnswerRow) {
    LessonRun run = run_lesson(ADDITION_TUTOR, 7, 5);
    // waits: 2, 3 highlights; 4 the pad; 5 the line-up; 6 the final carry
    const VirtualScreen& pad_done = *run.waits[4];
    EXPECT_EQ(pad(pad_done, 1, 8), '7');
    EXPECT_EQ(pad(pad_done, 2, 4), '+');
    EXPECT_EQ(pad(pad_done, 2, 8), '5');
    EXPECT_EQ(window_text(pad_done, SCRATCH_PAD_WINDOW, 3).substr(5, 5), "-----");
    EXPECT_EQ(window_text(pad_done, SCRATCH_PAD_WINDOW, 4).substr(7, 2), "12");
    const VirtualScreen& lined_up = *run.waits[5];
    EXPECT_TRUE(says(lined_up, "Now, take this number and line up the one's digit (2) from your scratch  pad "
                               "underneath the (5) of the one's column. --- like this."));
    EXPECT_EQ(board(lined_up, 6, 18), '2');
    EXPECT_EQ(board(lined_up, 6, 16), ' ');
    const VirtualScreen& carried = *run.waits[6];
    EXPECT_EQ(message_line(carried, 1).substr(0, 56), "If there is a carry, place it with the rest of the sum. ");
    EXPECT_EQ(board(carried, 6, 16), '1');
}

struct NoCarryCase {
    int top, bottom;
    int columns_without_carry;  // the last column's final carry included
};

class NoCarry : public ::testing::TestWithParam<NoCarryCase> {};

TEST_P(NoCarry, IsShownForOnePauseThenBlanked) {
    const NoCarryCase& c = GetParam();
    LessonRun run = run_lesson(ADDITION_TUTOR, c.top, c.bottom);
    int shown = 0;
    for (std::size_t w = 0; w < run.waits.size(); ++w) {
        if (board_text(*run.waits[w], 1, 10, 17) != "NO CARRY") continue;
        ++shown;
        ASSERT_LT(w + 1, run.waits.size());
        EXPECT_EQ(board_text(*run.waits[w + 1], 1, 10, 17), "        ") << "wait " << w + 1;
    }
    EXPECT_EQ(shown, c.columns_without_carry);
    EXPECT_EQ(board_text(run.final_screen(), 1, 1, 20), std::string(20, ' '));
}

INSTANTIATE_TEST_SUITE_P(Sums, NoCarry,
                         ::testing::Values(NoCarryCase{34, 12, 2}, NoCarryCase{7, 2, 1}, NoCarryCase{56, 45, 0},
                                           NoCarryCase{111, 111, 3}, NoCarryCase{523, 7, 2}, NoCarryCase{1234, 5, 4},
                                           NoCarryCase{9999, 9999, 0}),
                         sum_name<NoCarryCase>);

TEST(AdditionLesson, WithoutACarryNothingIsWrittenInTheCarriesRow) {
    LessonRun run = run_lesson(ADDITION_TUTOR, 34, 12);  // ones 4 + 2: no carry into the tens
    for (const VirtualScreen* s : run.waits) EXPECT_EQ(board(*s, 2, 16), ' ');
    EXPECT_EQ(board_text(run.final_screen(), 6, 16, 18), "4 6");
}

TEST(AdditionLesson, AShorterBottomNumberGainsDrawnZeros) {
    LessonRun run = run_lesson(ADDITION_TUTOR, 523, 7);
    bool tens_equation = false;
    for (const VirtualScreen* s : run.waits)
        if (says(*s, "Now, let's add the next column.  --- 0  plus  2  equals  2 ---")) tens_equation = true;
    EXPECT_TRUE(tens_equation);
    EXPECT_EQ(board_text(run.final_screen(), 4, 14, 18), "0 0 7");
}

TEST(AdditionLesson, ACarryInIsAddedOnThePadUnderTheSum) {
    LessonRun run = run_lesson(ADDITION_TUTOR, 56, 45);
    // The ones give 11: the carry 1 goes above the tens, at board (2, 16).
    const VirtualScreen* carry_above = nullptr;
    const VirtualScreen* pad_total = nullptr;
    for (const VirtualScreen* s : run.waits) {
        if (!carry_above && board(*s, 2, 16) == '1') carry_above = s;
        if (!pad_total && pad(*s, 7, 8) == '1') pad_total = s;
    }
    ASSERT_NE(carry_above, nullptr);
    ASSERT_NE(pad_total, nullptr);
    EXPECT_EQ(pad(*pad_total, 1, 8), '5');
    EXPECT_EQ(pad(*pad_total, 2, 8), '4');
    EXPECT_EQ(pad(*pad_total, 4, 8), '9');
    EXPECT_EQ(pad(*pad_total, 5, 4), '+');
    EXPECT_EQ(pad(*pad_total, 5, 8), '1');  // under the one-digit sum 9
    EXPECT_EQ(window_text(*pad_total, SCRATCH_PAD_WINDOW, 7).substr(7, 2), "10");
    bool explained = false;
    for (const VirtualScreen* s : run.waits)
        if (says(*s, "In this case we have a carry left over from the last addition so, we mustadd it to the sum like this."))
            explained = true;
    EXPECT_TRUE(explained);
}

TEST(AdditionLesson, WithATwoDigitSumTheCarryStandsUnderItsOnesDigit) {
    LessonRun run = run_lesson(ADDITION_TUTOR, 95, 85);  // tens: 9 + 8 = 17, plus the carry 1
    bool seen = false;
    for (const VirtualScreen* s : run.waits)
        if (window_text(*s, SCRATCH_PAD_WINDOW, 4).substr(7, 2) == "17" && pad(*s, 5, 9) == '1' && pad(*s, 5, 8) == ' ')
            seen = window_text(*s, SCRATCH_PAD_WINDOW, 7).substr(7, 2) == "18" || seen;
    EXPECT_TRUE(seen);
    EXPECT_EQ(board_text(run.final_screen(), 6, 14, 18), "1 8 0");
}

struct CarriesCase {
    int top, bottom;
    const char* carries_row;  // board row 2, columns 10 to 18
    const char* answer_row;   // board row 6, columns 10 to 18
};

class Carries : public ::testing::TestWithParam<CarriesCase> {};

// At the pause after the final carry each carry still stands above the
// column it went into.
TEST_P(Carries, StandAboveTheColumnTheyWentIntoUntilTheSumIsComplete) {
    const CarriesCase& c = GetParam();
    LessonRun run = run_lesson(ADDITION_TUTOR, c.top, c.bottom);
    const VirtualScreen* complete = nullptr;
    for (const VirtualScreen* s : run.waits)
        if (!complete && board_text(*s, 6, 10, 18) == c.answer_row) complete = s;
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(board_text(*complete, 2, 10, 18), c.carries_row);
}

INSTANTIATE_TEST_SUITE_P(Sums, Carries,
                         ::testing::Values(CarriesCase{7, 5, "         ", "      1 2"},
                                           CarriesCase{95, 85, "      1  ", "    1 8 0"},
                                           CarriesCase{523, 7, "      1  ", "    5 3 0"},
                                           CarriesCase{999, 999, "    1 1  ", "  1 9 9 8"},
                                           CarriesCase{1234, 5, "         ", "  1 2 3 9"},
                                           CarriesCase{9999, 9999, "  1 1 1  ", "1 9 9 9 8"}),
                         sum_name<CarriesCase>);

// The pause before "This is the answer. ": the hundreds column as the last
// one still shows its work; the thousands column has cleared the pad and put
// its digits back, and only the carries are left to go.
struct BeforeTheAnswerCase {
    int top, bottom;
    char pad_top_digit;      // pad (1, 8)
    const char* highlights;  // board digits in the highlight colour
    const char* carries_row; // board row 2, columns 10 to 18
};

class BeforeTheAnswer : public ::testing::TestWithParam<BeforeTheAnswerCase> {};

TEST_P(BeforeTheAnswer, TheLastColumnTidiesUpInItsOwnOrder) {
    const BeforeTheAnswerCase& c = GetParam();
    LessonRun run = run_lesson(ADDITION_TUTOR, c.top, c.bottom);
    ASSERT_GE(run.waits.size(), 2u);
    const VirtualScreen& s = *run.waits[run.waits.size() - 2];
    EXPECT_EQ(pad(s, 1, 8), c.pad_top_digit);
    EXPECT_EQ(highlighted(s), c.highlights);
    EXPECT_EQ(board_text(s, 2, 10, 18), c.carries_row);
    EXPECT_EQ(message_line(*run.waits.back(), 4).substr(0, 20), "This is the answer. ");
}

INSTANTIATE_TEST_SUITE_P(Sums, BeforeTheAnswer,
                         ::testing::Values(BeforeTheAnswerCase{999, 999, '9', "4:14 3:14", "    1 1  "},
                                           BeforeTheAnswerCase{9999, 9999, ' ', "", "  1 1 1  "}),
                         sum_name<BeforeTheAnswerCase>);

TEST(AdditionLesson, TheLastCarryGoesOnePlaceLeftInTheAnswerRow) {
    LessonRun run = run_lesson(ADDITION_TUTOR, 999, 999);
    EXPECT_EQ(board(run.final_screen(), 6, 12), '1');
    bool last_text = false;
    for (const VirtualScreen* s : run.waits)
        if (says(*s, "Because this is the last number, the carry (if there is one) is placed   with the rest of the sum. "))
            last_text = true;
    EXPECT_TRUE(last_text);
}

TEST(AdditionLesson, ATensColumnThatIsNotTheLastPausesOnceMoreBeforeItsCarryText) {
    // 111 + 111: no carries. The tens line-up stays for two pauses, the ones and hundreds for one.
    LessonRun run = run_lesson(ADDITION_TUTOR, 111, 111);
    auto line_up_waits = [&](const char* words) {
        int n = 0;
        for (const VirtualScreen* s : run.waits)
            if (says(*s, words)) ++n;
        return n;
    };
    EXPECT_EQ(line_up_waits("Now, take this number"), 1);
    EXPECT_EQ(line_up_waits("Now,just as before"), 2);
    EXPECT_EQ(line_up_waits("We will do the same as before.Take"), 1);
}

// The sentences run two words together ("mustadd", "fromyour"); a row end may fall between them.
const std::vector<std::string> RUN_TOGETHER = {"must|add", "from|your"};

TEST(AdditionLesson, NoWordIsSplitAcrossRowsOfTheMessageWindow) {
    for (auto [top, bottom] : {std::pair{7, 5}, {3, 4}, {0, 0}, {56, 45}, {95, 85}, {523, 7}, {480, 20}, {999, 999},
                               {111, 111}, {9999, 9999}, {4321, 1234}, {1234, 5}}) {
        LessonRun run = run_lesson(ADDITION_TUTOR, top, bottom);
        for (const VirtualScreen* s : every_screen(run))
            EXPECT_EQ(words_split_across_rows(*s, RUN_TOGETHER), std::vector<std::string>{})
                << top << " + " << bottom << " in\n" << message(*s);
    }
}

// ---- one step on a fresh record ----

TEST(AdditionStep, AColumnKeepsItsDigitAndCarryInTheRecordAndCountsItselfOff) {
    // 56 + 45, the ones alone: 11, of which 1 stands under the column and 1 is carried.
    auto fresh = draw_fresh_problem(ADDITION_TUTOR, 56, 45);
    AdditionLesson lesson = start_lesson(fresh->drill, fresh->screen);
    ASSERT_EQ(lesson.work.columns_left, 2);
    EXPECT_TRUE(work_column(lesson, ONES));  // the tens follow
    EXPECT_EQ(lesson.work.total, 11);
    EXPECT_EQ(lesson.work.answer_digits[ONES], 1);
    EXPECT_EQ(lesson.work.carries[ONES], 1);
    EXPECT_EQ(lesson.work.columns_left, 1);
    const VirtualScreen& s = fresh->backend->screen();
    EXPECT_EQ(board(s, 6, 18), '1');
    EXPECT_EQ(board(s, 2, 16), '1');  // the carry above the tens
    EXPECT_EQ(board(s, 6, 16), ' ');  // nothing of the tens yet
}

TEST(AdditionStep, TheCarryInComesFromTheRecordNotFromTheColumnBefore) {
    // The tens of 56 + 45 alone, with a carry of 1 in a record whose ones were never worked.
    auto fresh = draw_fresh_problem(ADDITION_TUTOR, 56, 45);
    AdditionLesson lesson = start_lesson(fresh->drill, fresh->screen);
    lesson.work.columns_left = 1;
    lesson.work.carries[ONES] = 1;
    EXPECT_FALSE(work_column(lesson, TENS));  // the last column
    EXPECT_EQ(lesson.work.total, 10);        // 5 + 4 + the carry
    EXPECT_EQ(lesson.work.columns_left, 0);
    bool carry_on_pad = false;  // added under the sum 9, before the pad is cleared
    for (const VirtualScreen* screen : fresh->backend->line_waits())
        carry_on_pad = carry_on_pad || (pad(*screen, 5, 4) == '+' && pad(*screen, 7, 8) == '1');
    EXPECT_TRUE(carry_on_pad);
    EXPECT_EQ(board_text(fresh->backend->screen(), 6, 14, 18), "1 0  ");  // the last carry joins the answer; no ones digit
}

}  // namespace
