// The real multiplication program, run headless: 9999 at a problem gives the
// lesson, and the answer row shows the product before "end of tutor".
#include <gtest/gtest.h>

#include <string>

#include "shell/lists.h"
#include "support/session.h"

using namespace shell;

namespace {

// The answer row's digits as read across board columns 1 to 20 (screen 28 to 47).
std::string digits_in(const Frame& frame, int screen_row) {
    std::string digits;
    for (int column = 28; column <= 47; ++column)
        if (frame.at(screen_row, column) != ' ') digits += frame.at(screen_row, column);
    return digits;
}

TEST(MultiplicationProgram, TheLessonEndsWithTheProductOnTheBoard) {
    const int test = 1;
    Problem first = ProblemLists(test, BoardKind::COLUMNS).problem(BoardKind::COLUMNS, 0);
    ASSERT_GE(first.bottom, 10) << "the first problem needs an addition";
    int product = first.top * first.bottom;
    int bottom_digits = first.bottom >= 100 ? 3 : 2;
    // Test number, the menu's G, one question, the "pause" key, 9999, RETURN
    // for every pause (spare ones are skipped by the next answer), the product,
    // RETURN after the verdict, and Q.
    std::string input = std::to_string(test) + "\n\nG1\nx9999\n" + std::string(300, '\n') +
                        std::to_string(product) + "\n\nQ";
    ProgramRun run = run_headless("multiplication", input);
    int lesson_end = -1;
    for (std::size_t i = 0; i < run.frames.size(); ++i)
        if (run.frames[i].contains("end of tutor")) {
            lesson_end = static_cast<int>(i);
            break;
        }
    ASSERT_GE(lesson_end, 0) << run.error_output;
    const Frame& end = run.frames[static_cast<std::size_t>(lesson_end)];
    int answer_row = 3 + bottom_digits + 7 - 1;  // board row bottom digit count + 7
    EXPECT_EQ(digits_in(end, answer_row), std::to_string(product));
    EXPECT_EQ(end.trimmed(answer_row - 1).substr(27), std::string(20, '-'));
    EXPECT_EQ(end.row_text(19).substr(1, 23), "The answer will be-----");
    bool correct = false;
    for (std::size_t i = static_cast<std::size_t>(lesson_end); i < run.frames.size(); ++i)
        correct = correct || run.frames[i].contains("CORRECT");
    EXPECT_TRUE(correct) << "the same problem is posed again and the product accepted";
}

}  // namespace
