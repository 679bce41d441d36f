// Step mode: the cells the lessons write, and the child writing them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addition/addition.h"
#include "division/division.h"
#include "multiplication/multiplication.h"
#include "shell/steps.h"
#include "subtraction/subtraction.h"
#include "support/session.h"

using namespace shell;

namespace {

// Cells as "ROW:COL=D", board rows and columns, blank-separated.
std::string cells_text(const std::vector<BoardCell>& cells) {
    std::string text;
    for (const BoardCell& c : cells)
        text += (text.empty() ? "" : " ") + std::to_string(c.row) + ":" + std::to_string(c.column) + "=" + c.digit;
    return text;
}

std::vector<BoardCell> cells_of(const Tutor& tutor, int top, int bottom) {
    auto fresh = draw_fresh_problem(tutor, top, bottom);
    return lesson_cells(fresh->screen, fresh->drill);
}

struct CellsCase {
    const char* name;
    const Tutor* tutor;
    int top, bottom;
    const char* cells;  // as the teacher writes them, in order
};

class LessonCells : public ::testing::TestWithParam<CellsCase> {};

TEST_P(LessonCells, AreTheDigitsTheLessonWritesInsideTheBoardInItsOrder) {
    const CellsCase& c = GetParam();
    EXPECT_EQ(cells_text(cells_of(*c.tutor, c.top, c.bottom)), c.cells);
}

// Column boards: carries and borrow marks on row 2, the answer on row 6,
// partial products from row 6 down and their sum under the second rule.
// Division: quotient digits on row 1, then per subtraction its product,
// what it leaves and the digits brought down next to that.
INSTANTIATE_TEST_SUITE_P(
    EveryTutor, LessonCells,
    ::testing::Values(
        // 7 + 8 = 15: 5 under the ones, 1 above the tens; 6 + 5 + 1 = 12, and the last carry joins the answer.
        CellsCase{"carries_into_the_answer", &addition::ADDITION_TUTOR, 67, 58, "6:18=5 2:16=1 6:16=2 6:14=1"},
        CellsCase{"two_carries_and_none_at_the_end", &addition::ADDITION_TUTOR, 348, 275,
                  "6:18=3 2:16=1 6:16=2 2:14=1 6:14=6"},
        CellsCase{"no_carry", &addition::ADDITION_TUTOR, 42, 31, "6:18=3 6:16=7"},
        // 403 - 158: the 4 lends (3 above it), the 0 it crosses becomes 9; 13 - 8, 9 - 5, 3 - 1.
        CellsCase{"borrowing_across_a_zero", &subtraction::SUBTRACTION_TUTOR, 403, 158,
                  "2:14=3 2:16=9 6:18=5 6:16=4 6:14=2"},
        CellsCase{"a_simple_borrow", &subtraction::SUBTRACTION_TUTOR, 52, 7, "2:16=4 6:18=5 6:16=4"},
        CellsCase{"zeros_worked_in_front_of_the_answer", &subtraction::SUBTRACTION_TUTOR, 105, 98,
                  "2:14=0 2:16=9 6:18=7 6:16=0 6:14=0"},
        // 47 x 6: 42, the 4 above the 4; 24 + 4 = 28, its 2 ends the row.
        CellsCase{"a_carry_above_the_next_digit", &multiplication::MULTIPLICATION_TUTOR, 47, 6,
                  "6:18=2 2:16=4 6:16=8 6:14=2"},
        // 123 x 102: a row of zeros for the 0, each row one place further left, the sum under the rule.
        CellsCase{"a_zero_in_the_multiplier", &multiplication::MULTIPLICATION_TUTOR, 123, 102,
                  "6:18=6 6:16=4 6:14=2 7:16=0 7:14=0 7:12=0 8:14=3 8:12=2 8:10=1 "
                  "10:10=1 10:12=2 10:14=5 10:16=4 10:18=6"},
        // 78 x 56: the carry above the 7 is wiped after the first row and written anew in the second.
        CellsCase{"a_carry_written_again_in_the_next_row", &multiplication::MULTIPLICATION_TUTOR, 78, 56,
                  "6:18=8 2:16=4 6:16=6 6:14=4 7:16=0 2:16=4 7:14=9 7:12=3 9:12=4 9:14=3 9:16=6 9:18=8"},
        // 703 / 7: 1 above the 7, 7 under it, 0 left; 0 brought down, 0 in the quotient;
        // 3 brought down, 0 in the quotient, and R=3.
        CellsCase{"zeros_in_the_quotient_and_a_remainder", &division::DIVISION_TUTOR, 703, 7,
                  "1:14=1 4:14=7 6:14=0 6:16=0 1:16=0 6:18=3 1:18=0 1:24=3"},
        // 906 / 3: 3, 9, 0; 0 brought down, 0 in the quotient; 6 brought down, 2, 6, 0 and R=0.
        CellsCase{"a_zero_in_the_quotient_and_no_remainder", &division::DIVISION_TUTOR, 906, 3,
                  "1:14=3 4:14=9 6:14=0 6:16=0 1:16=0 6:18=6 1:18=2 7:18=6 9:18=0 1:24=0"},
        // 95 / 4: 2 above the 9, 8 and 1; 5 brought down next to the 1; 3, 12, 3 and R=3.
        CellsCase{"a_product_of_two_digits", &division::DIVISION_TUTOR, 95, 4,
                  "1:16=2 4:16=8 6:16=1 6:18=5 1:18=3 7:16=1 7:18=2 9:18=3 1:24=3"}),
    [](const ::testing::TestParamInfo<CellsCase>& c) { return std::string(c.param.name); });

TEST(LessonCells, CarryTheSentenceAndColourOfTheirStep) {
    std::vector<BoardCell> cells = cells_of(addition::ADDITION_TUTOR, 67, 58);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_NE(cells[0].sentence.find("line up the one's digit (5)"), std::string::npos) << cells[0].sentence;
    EXPECT_NE(cells[1].sentence.find("it will be placed above the next number"), std::string::npos);
    EXPECT_NE(cells[3].sentence.find("the carry (if there is one)"), std::string::npos);
    for (const BoardCell& cell : cells) EXPECT_EQ(cell.color, NORMAL_TEXT_COLOR);
    std::vector<BoardCell> quotient = cells_of(division::DIVISION_TUTOR, 703, 7);
    EXPECT_NE(quotient[4].sentence.find("need to put a zero ( 0 )"), std::string::npos) << quotient[4].sentence;
    EXPECT_NE(quotient.back().sentence.find("This is the answer."), std::string::npos);
}

TEST(LessonCells, AWipedCarryIsGoneFromTheNextRowOn) {
    std::vector<BoardCell> cells = cells_of(multiplication::MULTIPLICATION_TUTOR, 78, 56);
    // The first row's carry (cell 1) stands while the first row is worked, not after.
    EXPECT_TRUE(cells[1].shown_before(3));
    EXPECT_FALSE(cells[1].shown_before(4));
    // The second row's (cell 5) goes before the partial products are added (cell 8 on).
    EXPECT_TRUE(cells[5].shown_before(7));
    EXPECT_FALSE(cells[5].shown_before(8));
    EXPECT_TRUE(cells[0].shown_before(static_cast<int>(cells.size())));
}

}  // namespace
