// The column-addition lesson, pause by pause, on a fresh state.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "addition/addition.h"
#include "shell/windows.h"
#include "support/session.h"

namespace {

char board(const VirtualScreen& s, int row, int column) { return window_cell(s, BOARD_WINDOW, row, column).character; }
int board_color(const VirtualScreen& s, int row, int column) { return window_cell(s, BOARD_WINDOW, row, column).color; }
char pad(const VirtualScreen& s, int row, int column) { return window_cell(s, SCRATCH_PAD_WINDOW, row, column).character; }
std::string message(const VirtualScreen& s, int row) { return window_text(s, MESSAGE_WINDOW, row); }
std::string board_text(const VirtualScreen& s, int row, int from, int to) {
    return window_text(s, BOARD_WINDOW, row).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

bool says(const VirtualScreen& s, const std::string& text) {
    std::string all;
    for (int r = 1; r <= 7; ++r) all += message(s, r);
    return all.find(text) != std::string::npos;
}

struct SumCase {
    int top, bottom;
    const char* answer_row;  // board row 6, columns 10 to 18
    int pauses;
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
    EXPECT_EQ(message(s, 4).substr(0, 20), "This is the answer. ");
    EXPECT_EQ(s.active_page, 0);
    EXPECT_EQ(s.visual_page, 0);
    EXPECT_EQ(run.pauses, c.pauses);
}

// Pauses: three at entry; per column its opening (two, not for the ones),
// two highlights, one after the pad (two more with a carry in), the line-up,
// the carry (one more before it in a tens column that is not the last);
// the last column two more for the answer.
INSTANTIATE_TEST_SUITE_P(Sums, FinishedSum,
                         ::testing::Values(SumCase{7, 5, "      1 2", 10}, SumCase{3, 4, "        7", 10},
                                           SumCase{56, 45, "    1 0 1", 19}, SumCase{999, 999, "  1 9 9 8", 29},
                                           SumCase{523, 7, "    5 3 0", 27}, SumCase{0, 0, "        0", 10},
                                           SumCase{9999, 9999, "1 9 9 9 8", 38},
                                           SumCase{1234, 5, "  1 2 3 9", 32}));

TEST(AdditionLesson, TheThreeEntryPausesComeBeforeTheFirstEquation) {
    LessonRun run = run_lesson(ADDITION_TUTOR, 7, 5);
    // The first pause takes the line end of 9999: two RETURNs wait with an empty message window.
    for (int w : {0, 1}) EXPECT_EQ(message(*run.waits[w], 1), std::string(73, ' ')) << w;
    const VirtualScreen& first = *run.waits[2];
    EXPECT_EQ(message(first, 1).substr(0, 33), " --- 5  plus  7  equals  12 ---  ");
    EXPECT_EQ(board_color(first, 4, 18), HIGHLIGHT_TEXT_COLOR);  // the bottom digit first
    EXPECT_EQ(board_color(first, 3, 18), NORMAL_TEXT_COLOR);
    EXPECT_EQ(board_color(*run.waits[3], 3, 18), HIGHLIGHT_TEXT_COLOR);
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
    EXPECT_EQ(message(carried, 1).substr(0, 56), "If there is a carry, place it with the rest of the sum. ");
    EXPECT_EQ(board(carried, 6, 16), '1');
}

TEST(AdditionLesson, NoCarryIsShownForOnePauseThenBlanked) {
    LessonRun run = run_lesson(ADDITION_TUTOR, 34, 12);  // ones 4 + 2: no carry into the tens
    int shown = 0;
    for (const VirtualScreen* s : run.waits)
        if (board_text(*s, 1, 10, 17) == "NO CARRY") ++shown;
    EXPECT_EQ(shown, 2);  // ones into tens, and the last column's final carry
    EXPECT_EQ(board_text(run.final_screen(), 1, 10, 17), "        ");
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

// The run-together words of the sentences are where their rows break.
bool breaks_between_words(const std::string& row, const std::string& next) {
    if (!std::isalnum(static_cast<unsigned char>(row.back())) || !std::isalnum(static_cast<unsigned char>(next.front())))
        return true;
    for (auto [end, start] : {std::pair{"must", "add"}, {"from", "your"}})
        if (row.ends_with(end) && next.starts_with(start)) return true;
    return false;
}

TEST(AdditionLesson, NoWordIsSplitAcrossRowsOfTheMessageWindow) {
    for (auto [top, bottom] : {std::pair{7, 5}, {3, 4}, {56, 45}, {523, 7}, {999, 999}, {111, 111}, {9999, 9999},
                               {4321, 1234}}) {
        LessonRun run = run_lesson(ADDITION_TUTOR, top, bottom);
        auto screens = run.waits;
        screens.push_back(&run.final_screen());
        for (const VirtualScreen* s : screens)
            for (int r = 1; r < 7; ++r) {
                std::string row = message(*s, r), next = message(*s, r + 1);
                EXPECT_TRUE(breaks_between_words(row, next)) << top << " + " << bottom << ": \"" << row << "\" / \"" << next << "\"";
            }
    }
}

}  // namespace
