// What a child types at a pause, or after the count and the test number,
// through the real programs: a pause takes its whole line, and only a reply
// to a question is ever judged.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace {

// What the program made of the replies, read off the frames that waited for
// a line: R CORRECT, W WRONG---TRY AGAIN, L "end of tutor".
std::string verdicts(const ProgramRun& run) {
    std::string found;
    for (const Frame& frame : run.frames) {
        if (frame.reason != "line") continue;
        for (int r = 1; r <= 25; ++r) {
            std::string row = frame.row_text(r);
            if (row.rfind("CORRECT", 0) == 0) found += 'R';
            if (row.rfind("WRONG---TRY AGAIN", 0) == 0) found += 'W';
            if (row.find("end of tutor") != std::string::npos) found += 'L';
        }
    }
    return found;
}

bool back_at_the_menu(const ProgramRun& run) {
    return run.frames.size() >= 2 && run.frames[run.frames.size() - 2].reason == "key" &&
           run.frames[run.frames.size() - 2].contains("(Q) - Quit") && run.exit_status == 0;
}

struct TypedCase {
    const char* program;
    std::string drill;     // after the test number 1 and G
    const char* expected;  // verdicts, in order
};

// The same line typed n times.
std::string lines(int n, const std::string& line) {
    std::string typed;
    for (int i = 0; i < n; ++i) typed += line + "\n";
    return typed;
}

// Test number 1 poses 491 and 41 first, then 292 and 153 (21 and 41, then
// 65 and 491 in division). After the 9999 line the lesson waits for 26
// RETURNs in addition, 18 in subtraction, 51 in multiplication and 27 in
// division; "end of tutor" for one more.
TEST(TypedAtAPause, IsThePausesAndNeverTheNextReply) {
    const TypedCase cases[] = {
        // The verdict's pause.
        {"addition", "1\nx5\n532\n532\n\n", "WR"},
        {"addition", "2\nx532\n445\n445\n\n", "RR"},
        {"subtraction", "1\nx5\n450 450\n450\n\n", "WR"},
        {"multiplication", "1\nx7\n20131\n20131\n\n", "WR"},
        {"division", "1\nx1\n0\n120\n1\n20\n\n", "WR"},
        {"division", "2\nx1\n20\n7 R=36\n7\n36\n\n", "RR"},
        // The lesson's pauses and "end of tutor".
        {"addition", "1\nx9999\n" + lines(26, "532") + "532\n532\n\n", "LR"},
        {"subtraction", "1\nx9999\n" + lines(18, "450") + "450\n450\n\n", "LR"},
        {"multiplication", "1\nx9999\n" + lines(51, "20131") + "20131\n20131\n\n", "LR"},
        {"division", "1\nx9999\n" + lines(27, "1 20") + "1\n1\n20\n\n", "LR"},
        // Text after the count.
        {"addition", "1 please\nx532\n\n", "R"},
        {"addition", "2.\nx532\n\n445\n\n", "RR"},
        {"subtraction", "1x\nx450\n\n", "R"},
        {"multiplication", "1 question\nx20131\n\n", "R"},
        {"division", "2.\nx1\n20\n\n7\n36\n\n", "RR"},
    };
    for (const TypedCase& c : cases) {
        std::string input = "1\n\nG" + c.drill + "Q";
        SCOPED_TRACE(std::string(c.program) + ": " + input);
        ProgramRun run = run_headless(c.program, input);
        EXPECT_EQ(verdicts(run), c.expected);
        EXPECT_TRUE(back_at_the_menu(run));
    }
}

TEST(TypedAtAPause, TextAfterTheTestNumberLeavesItsPauseWaiting) {
    ProgramRun run = run_headless("addition", "17abc\n\nQ");
    ASSERT_GE(run.frames.size(), 3u);
    EXPECT_EQ(run.frames[1].reason, "line");
    EXPECT_EQ(run.frames[1].trimmed(1), "Skill Level set to 3");
    EXPECT_EQ(run.frames[1].trimmed(3), "Press Enter to continue");
    EXPECT_TRUE(back_at_the_menu(run));
}

}  // namespace
