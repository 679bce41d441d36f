#include <gtest/gtest.h>

#include "support/session.h"

using namespace shell;

namespace {

// Test number 1 poses 491 + 41 first: 9999 works it (26 RETURNs after the
// 9999 line, one more for "end of tutor"), then it is answered.
TEST(AdditionProgram, TheLessonWorksTheProblemThenTheSameProblemIsAnswered) {
    ProgramRun run = run_headless("addition", "1\n\nG1\nx9999\n" + std::string(27, '\n') + "532\n\nQ");
    EXPECT_EQ(run.exit_status, 0);
    int end_of_tutor = -1;
    for (std::size_t i = 0; i < run.frames.size(); ++i)
        if (end_of_tutor < 0 && run.frames[i].contains("end of tutor")) end_of_tutor = static_cast<int>(i);
    ASSERT_GE(end_of_tutor, 0);
    const Frame& lesson_end = run.frames[static_cast<std::size_t>(end_of_tutor)];
    EXPECT_EQ(lesson_end.row_text(8).substr(40, 5), "5 3 2");  // the answer row, board row 6
    EXPECT_TRUE(lesson_end.contains("This is the answer. "));
    const Frame& posed_again = run.frames[static_cast<std::size_t>(end_of_tutor) + 1];
    EXPECT_EQ(posed_again.row_text(4).substr(17, 2), "1.");
    EXPECT_EQ(posed_again.row_text(5).substr(40, 5), "4 9 1");  // the same problem, drawn afresh
    EXPECT_EQ(posed_again.row_text(6).substr(40, 5), "  4 1");
    EXPECT_EQ(posed_again.row_text(8).substr(40, 5), "     ");
    bool correct = false;
    for (std::size_t i = static_cast<std::size_t>(end_of_tutor); i < run.frames.size(); ++i)
        if (run.frames[i].trimmed(11) == "CORRECT") correct = true;
    EXPECT_TRUE(correct);
}

}  // namespace
