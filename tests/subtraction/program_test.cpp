// The subtraction program itself, run headless: 9999 at a problem gives the
// lesson pause by pause, then the same problem is posed again.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

using namespace shell;

namespace {

TEST(SubtractionProgram, TheLessonRunsBetweenTheRequestAndTheSameProblemAgain) {
    // Test number 1 poses 491 - 41 first: three columns, no borrow, 19 pauses,
    // the first of which takes the line end of the 9999 reply.
    const std::string lesson_returns(18, '\n');
    ProgramRun run = run_headless("subtraction", "1\n\nG1\n 9999\n" + lesson_returns + "\n450\n\nQ");
    ASSERT_FALSE(run.frames.empty()) << run.error_output;

    // The frame of the answer read that takes the 9999 is the first to show the problem.
    std::size_t request = 0, end_of_tutor = 0;
    for (std::size_t k = 0; k < run.frames.size(); ++k) {
        if (!request && run.frames[k].row_text(5).substr(40, 5) == "4 9 1") request = k;
        if (!end_of_tutor && run.frames[k].contains("end of tutor")) end_of_tutor = k;
    }
    ASSERT_GT(request, 0u);
    ASSERT_GT(end_of_tutor, request);
    EXPECT_EQ(end_of_tutor - request, lesson_returns.size() + 1);

    // Board row 6 is screen row 8, its columns 14, 16, 18 are screen 41, 43, 45;
    // message row 4 is screen row 21.
    const Frame& lesson_end = run.frames[end_of_tutor];
    EXPECT_EQ(lesson_end.row_text(8).substr(40, 5), "4 5 0");
    EXPECT_EQ(lesson_end.row_text(21).substr(1, 20), "This is the answer. ");

    bool correct = false;
    for (std::size_t k = end_of_tutor + 1; k < run.frames.size(); ++k) correct = correct || run.frames[k].contains("CORRECT");
    EXPECT_TRUE(correct);
    EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
