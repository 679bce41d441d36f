// The real division program, headless: 9999 at the first problem gives the
// lesson, and asking again after "end of tutor" gives the same lesson again.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

using namespace shell;

namespace {

// Screen positions of the division board (the board window starts at row 2, column 24).
constexpr int QUOTIENT_ROW = 2, PROBLEM_ROW = 4;
constexpr int ONES_COLUMN = 41, DIVISOR_ONES_COLUMN = 31, REMAINDER_COLUMN = 45;

int number_left_of(const Frame& frame, int row, int ones_column, int places) {
    std::string digits;
    for (int column = ones_column - 2 * (places - 1); column <= ones_column; column += 2)
        if (frame.at(row, column) != ' ') digits += frame.at(row, column);
    return std::stoi(digits);
}

TEST(DivisionProgram, NineNineNineNineWorksTheProblemAndAgainFromTheStart) {
    const std::string returns(300, '\n');
    // Test number, RETURN, G, one problem, a key for "pause", then 9999 twice.
    ProgramRun run = run_headless("division", "7\n\nG1\nX9999\n" + returns + "9999\n" + returns);
    std::vector<std::size_t> opened, ended;
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
        const Frame& frame = run.frames[i];
        if (frame.row_text(QUOTIENT_ROW).substr(34, 8) == "QUOTIENT") opened.push_back(i);
        if (frame.contains("end of tutor") && (ended.empty() || ended.back() != i - 1)) ended.push_back(i);
    }
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0] - opened[0], ended[1] - opened[1]) << "the same lesson, pause for pause";

    for (std::size_t e : ended) {
        const Frame& frame = run.frames[e];
        int dividend = number_left_of(frame, PROBLEM_ROW, ONES_COLUMN, 3);
        int divisor = number_left_of(frame, PROBLEM_ROW, DIVISOR_ONES_COLUMN, 2);
        int quotient = dividend / divisor;
        SCOPED_TRACE(std::to_string(dividend) + " / " + std::to_string(divisor));
        EXPECT_EQ(number_left_of(frame, QUOTIENT_ROW, ONES_COLUMN, 3), quotient);
        EXPECT_EQ(frame.row_text(QUOTIENT_ROW).substr(REMAINDER_COLUMN - 1, 6).rfind(
                      "R=" + std::to_string(dividend % divisor) + " ", 0),
                  0u);
        EXPECT_EQ(frame.color_at(PROBLEM_ROW, DIVISOR_ONES_COLUMN), '5') << "the divisor stays highlighted";
    }
}

}  // namespace
