#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// Test number 1, 491 + 41, worked on the board: 1 + 1 = 2 under the ones,
// "NO CARRY"; 9 + 4 = 13, its 3 under the tens and 1 above the hundreds; 4 + 1 = 5.
constexpr const char* WORKED = "1\n\nG1\nx2315\nQ";

TEST(AdditionProgram, StepModeAsksForEachDigitWhereItGoes) {
    struct Way {
        const char* what;
        std::string program;
        std::map<std::string, std::string> environment;
        std::vector<std::string> arguments;
    };
    const Way ways[] = {
        {"QUORVIK_STEPS=1", "addition", {{"QUORVIK_STEPS", "1"}}, {}},
        {"--steps", "quorvik-plus", {}, {"--steps", "addition"}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        ProgramRun run = run_headless(way.program, WORKED, way.environment, "", 0, way.arguments);
        EXPECT_EQ(run.exit_status, 0) << run.error_output;
        std::vector<std::pair<int, int>> cells;
        for (const Frame& f : run.frames)
            if (f.key_row > 0) cells.emplace_back(f.key_row, f.key_column);
        // Screen row 8 is the answer row, row 4 the carries'; the top number's
        // ones, tens and hundreds stand in columns 45, 43 and 41.
        const std::vector<std::pair<int, int>> where = {{8, 45}, {8, 43}, {4, 41}, {8, 41}};
        EXPECT_EQ(cells, where);
        for (const Frame& f : run.frames) {
            if (f.key_row > 0) {
                EXPECT_EQ(f.reason, "key");
            }
        }
        bool correct = false;
        for (const Frame& f : run.frames)
            if (f.trimmed(11) == "CORRECT") correct = f.row_text(8).substr(40, 5) == "5 3 2";
        EXPECT_TRUE(correct);
    }
}

TEST(AdditionProgram, StepModeOffLeavesEveryFrameAsItWas) {
    const std::string typed = "1\n\nG1\nx532\n\nQ";
    ProgramRun plain = run_headless("addition", typed);
    ProgramRun off = run_headless("addition", typed, {{"QUORVIK_STEPS", "0"}});
    EXPECT_EQ(off.raw_output, plain.raw_output);
    EXPECT_EQ(off.exit_status, plain.exit_status);
    for (const Frame& f : plain.frames) EXPECT_EQ(f.key_row, 0);
}

}  // namespace
