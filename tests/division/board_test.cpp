// Whole lessons, as the board stands when they end: the quotient and "R=",
// every product, subtraction line and remainder in its place's column, the
// brought-down digits, and what stays highlighted.
#include <gtest/gtest.h>

#include "lesson_screens.h"

using namespace shell;
using namespace division;

namespace {

// Board rows read from column 10 (minus sign and lines) with trailing blanks
// dropped; the quotient row, and rows 4 on: product, line, remainder, ...
struct FinishedBoard {
    int dividend, divisor;
    std::string quotient_row;
    std::vector<std::string> work_rows;
    int leading_column;  // the column of the dividend's leading digit
};

const FinishedBoard FINISHED_BOARDS[] = {
    {8, 8, "        1   R=0", {"-       8", "  -------", "        0"}, 18},
    {105, 35, "        3   R=0", {"-   1 0 5", "  -------", "        0"}, 14},
    {48, 4, "      1 2   R=0", {"-     4", " ------", "      0 8", "-       8", "---------", "        0"}, 16},
    {906, 3, "    3 0 2   R=0", {"-   9", "------", "    0 0 6", "-       6", "---------", "        0"}, 14},
    {350, 7, "      5 0   R=0", {"-   3 5", " ------", "      0 0"}, 14},
    {357, 7, "      5 1   R=0", {"-   3 5", " ------", "      0 7", "-       7", "---------", "        0"}, 14},
    {703, 7, "    1 0 0   R=3", {"-   7", "------", "    0 0 3"}, 14},
    {23, 7, "        3   R=2", {"-     2 1", "  -------", "        2"}, 16},
    {21, 7, "        3   R=0", {"-     2 1", "  -------", "        0"}, 16},
    {1005, 7, "    1 4 3   R=4",
     {"-   7", "------", "    3 0", "-   2 8", "-------", "      2 5", "-     2 1", "----------", "        4"}, 12},
    // A thousands digit of 8 over 4 leaves 0; the 0 and 2 below give zeros in the quotient.
    {8024, 4, "  2 0 0 6   R=0", {"- 8", "-----", "  0 0 2 4", "-     2 4", "---------", "        0"}, 12},
    // A thousands digit of 9 over 4 leaves 1: four subtractions, the last on rows 13 to 15.
    {9365, 4, "  2 3 4 1   R=1",
     {"- 8", "-----", "  1 3", "- 1 2", "------", "    1 6", "-   1 6", "--------", "      0 5", "-       4",
      "----------", "        1"}, 12},
    // A three-digit divisor: three-digit remainders, a product of four digits.
    {3999, 200, "      1 9   R=199", {"- 2 0 0", " ------", "  1 9 9 9", "- 1 8 0 0", "---------", "    1 9 9"}, 12},
};

std::string board_from_minus_column(const VirtualScreen& screen, int row) {
    std::string text = window_text(screen, BOARD_WINDOW, row).substr(9);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string name(const FinishedBoard& c) { return std::to_string(c.dividend) + " / " + std::to_string(c.divisor); }

TEST(DivisionBoard, LeavesQuotientEverySubtractionAndTheRemainder) {
    for (const FinishedBoard& c : FINISHED_BOARDS) {
        SCOPED_TRACE(name(c));
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);
        const VirtualScreen& board = run.final_screen();
        EXPECT_EQ(board_from_minus_column(board, 1), c.quotient_row);
        for (std::size_t i = 0; i < c.work_rows.size(); ++i)
            EXPECT_EQ(board_from_minus_column(board, static_cast<int>(4 + i)), c.work_rows[i]) << "row " << 4 + i;
        for (int row = 4 + static_cast<int>(c.work_rows.size()); row <= 17; ++row)
            EXPECT_EQ(board_from_minus_column(board, row), "") << "row " << row;
        for (int row = 4; row <= 17; ++row) EXPECT_EQ(board_text(board, row, 1, 9), std::string(9, ' ')) << row;
        // The lesson ends on the answer, page 0 active and shown.
        EXPECT_EQ(message_row(*run.waits.back(), 1), "This is the answer.");
        EXPECT_EQ(board.active_page, 0);
        EXPECT_EQ(board.visual_page, 0);
    }
}

TEST(DivisionBoard, DividendDigitsStayHighlightedFromTheLeadingDigitOnAndTheDivisorToTheEnd) {
    for (const FinishedBoard& c : FINISHED_BOARDS) {
        SCOPED_TRACE(name(c));
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);
        const VirtualScreen& board = run.final_screen();
        for (int column = 12; column <= 18; column += 2)
            EXPECT_EQ(board_highlighted(board, 3, column), column >= c.leading_column) << column;
        EXPECT_TRUE(board_highlighted(board, 3, 8));
        EXPECT_EQ(board_highlighted(board, 3, 6), c.divisor >= 10);
        // Everything the lesson writes below the dividend is in the normal colour.
        for (int row = 4; row <= 17; ++row)
            for (int column = 1; column <= 31; ++column)
                EXPECT_FALSE(board_highlighted(board, row, column)) << row << "," << column;
        EXPECT_FALSE(board_highlighted(board, 1, c.leading_column));
    }
}

// When the first division step starts, exactly the first partial dividend is highlighted.
TEST(DivisionBoard, FirstStepStartsWithTheFirstPartialDividendHighlighted) {
    struct Case { int dividend, divisor, from, to; };
    for (Case c : {Case{105, 35, 14, 18}, Case{1005, 7, 12, 14}, Case{48, 4, 16, 16}, Case{306, 7, 14, 16},
                   Case{8024, 4, 12, 12}, Case{7, 7, 18, 18}}) {
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);
        auto tries = waits_opening_with(run, "--- ( ");
        ASSERT_FALSE(tries.empty());
        for (int column = 12; column <= 18; column += 2)
            EXPECT_EQ(board_highlighted(*tries.front(), 3, column), column >= c.from && column <= c.to)
                << c.dividend << " / " << c.divisor << " column " << column;
    }
}

// With one-digit values every line break of a sentence falls between words.
TEST(DivisionBoard, NoWordIsSplitAcrossRowsOfTheMessageWindow) {
    for (const FinishedBoard& c : FINISHED_BOARDS) {
        if (c.divisor >= 10) continue;
        SCOPED_TRACE(name(c));
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);
        for (std::size_t w = 0; w < run.waits.size(); ++w)
            EXPECT_EQ(words_split_across_rows(*run.waits[w]), std::vector<std::string>{}) << "pause " << w << ":\n"
                                                                                          << message(*run.waits[w]);
    }
}

}  // namespace
