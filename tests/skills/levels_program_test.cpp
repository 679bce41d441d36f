// The levels in the real programs, run headless: the skill screen names the
// level, the drill poses the level's problems, and their lessons run through.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "skills/skills.h"
#include "support/session.h"
#include "support/temporary_directory.h"

using namespace skills;

namespace {

// The number written in a row between two screen columns, blanks left out.
int number_at(const Frame& frame, int row, int first, int last) {
    std::string digits;
    for (int column = first; column <= last; ++column)
        if (frame.at(row, column) != ' ') digits += frame.at(row, column);
    return std::stoi(digits);
}

// The problem on the board: column tutors top on screen row 5 and bottom on 6,
// columns 41 to 45; division divisor at 29 to 31 and dividend 37 to 41 of row 4.
Problem problem_on(const Frame& frame, bool division) {
    if (division) return {number_at(frame, 4, 37, 41), number_at(frame, 4, 29, 31)};
    return {number_at(frame, 5, 41, 45), number_at(frame, 6, 41, 45)};
}

const char* const TUTORS[] = {"addition", "subtraction", "multiplication", "division"};

// The test number, the skill screen, one problem, and its lesson.
std::string one_lesson() { return "7\n\nG1\n\n9999\n" + std::string(80, '\n') + "Q"; }

TEST(LevelsInTheTutors, TheLevelAskedForIsAnnouncedPosedAndItsLessonRunsThrough) {
    for (const char* tutor : TUTORS) {
        for (int level : {1, 2}) {
            std::string what = std::string(tutor) + " level " + std::to_string(level);
            ProgramRun run = run_headless(tutor, one_lesson(), {{"QUORVIK_LEVEL", std::to_string(level)}});
            ASSERT_EQ(run.exit_status, 0) << what << run.error_output;
            ASSERT_GT(run.frames.size(), 5u) << what;
            EXPECT_EQ(run.frames[1].trimmed(1), "Skill Level set to " + std::to_string(level)) << what;
            Problem first = level_problems(*operation_named(tutor), level, 7, 1)[0];
            auto drawn = std::find_if(run.frames.begin(), run.frames.end(),
                                      [](const Frame& f) { return f.trimmed(4).find("1.") != std::string::npos; });
            ASSERT_NE(drawn, run.frames.end()) << what;
            EXPECT_EQ(problem_on(*drawn, std::string(tutor) == "division"), first) << what;
            EXPECT_TRUE(std::any_of(run.frames.begin(), run.frames.end(),
                                    [](const Frame& f) { return f.contains("end of tutor"); }))
                << what;
        }
    }
}

TEST(LevelsInTheTutors, QuorvikPlusAsksForTheLevelAndRefusesOthers) {
    ProgramRun two = run_headless("quorvik-plus", "7\n\nQ", {}, "", 0, {"--level", "2", "division"});
    ASSERT_GT(two.frames.size(), 1u) << two.error_output;
    EXPECT_EQ(two.frames[1].trimmed(1), "Skill Level set to 2");
    ProgramRun one = run_headless("quorvik-plus", "7\n\nQ", {}, "", 0, {"addition", "--level=1"});
    ASSERT_GT(one.frames.size(), 1u) << one.error_output;
    EXPECT_EQ(one.frames[1].trimmed(1), "Skill Level set to 1");
    for (const char* bad : {"0", "4", "two", ""}) {
        ProgramRun refused = run_headless("quorvik-plus", "", {}, "", 0, {"--level", bad, "addition"});
        EXPECT_EQ(refused.exit_status, 2) << bad;
        EXPECT_TRUE(refused.frames.empty()) << bad;
        EXPECT_NE(refused.error_output.find("1, 2, 3 or path"), std::string::npos) << refused.error_output;
    }
}

TEST(LevelsInTheTutors, AnUnknownLevelIsSaidAndTheTutorsOwnListsArePosed) {
    ProgramRun run = run_headless("addition", "1\n\nQ", {{"QUORVIK_LEVEL", "7"}});
    ASSERT_GT(run.frames.size(), 1u);
    EXPECT_EQ(run.frames[1].trimmed(1), "Skill Level set to 3");
    EXPECT_NE(run.error_output.find("QUORVIK_LEVEL is 1, 2, 3 or path"), std::string::npos) << run.error_output;
}

// With a level asked for: the way out after the second wrong answer and the
// score before the menu; without, neither.
TEST(LevelsInTheTutors, ALevelAskedForBringsTheWayOutAndTheScore) {
    Problem first = level_problems(Operation::ADDITION, 1, 7, 1)[0];
    std::string right = std::to_string(first.top + first.bottom);
    std::string input = "7\n\nG1\n\n99\n\n98\n\n" + right + "\n\n\nQ";
    auto shows = [](const ProgramRun& run, const std::string& text) {
        return std::any_of(run.frames.begin(), run.frames.end(), [&](const Frame& f) { return f.contains(text); });
    };
    ProgramRun asked = run_headless("addition", input, {{"QUORVIK_LEVEL", "1"}});
    EXPECT_TRUE(shows(asked, "Type 9999 and I will show you how."));
    EXPECT_TRUE(shows(asked, "You answered 0 of 1 problem right at the first try."));
    EXPECT_TRUE(shows(asked, "You asked for 0 lessons."));
    // RETURN leaves the score for the menu.
    auto score = std::find_if(asked.frames.begin(), asked.frames.end(),
                              [](const Frame& f) { return f.contains("You answered"); });
    ASSERT_NE(score, asked.frames.end());
    ASSERT_NE(score + 1, asked.frames.end());
    EXPECT_TRUE((score + 1)->contains("(Q) - Quit"));
    // Right after its lesson is not right at the first try.
    ProgramRun taught = run_headless("addition", "7\n\nG1\n\n9999\n" + std::string(200, '\n') + right + "\n\n\nQ",
                                     {{"QUORVIK_LEVEL", "1"}});
    EXPECT_TRUE(shows(taught, "You answered 0 of 1 problem right at the first try."));
    EXPECT_TRUE(shows(taught, "You asked for 1 lesson."));
    ProgramRun plain = run_headless("addition", "7\n\nG1\n\n99\n\n98\n\n56\n\nQ");
    EXPECT_FALSE(shows(plain, "Type 9999"));
    EXPECT_FALSE(shows(plain, "You answered"));
}

std::string sums_of(const std::vector<Problem>& problems, std::size_t from, std::size_t to) {
    std::string typed;
    for (std::size_t k = from; k < to; ++k) typed += std::to_string(problems[k].top + problems[k].bottom) + "\n\n";
    return typed;
}

// A pupil named starts with the facts, masters them over two drills, and the
// next start of the tutor begins where the records left it.
TEST(LevelsInTheTutors, APupilNamedFollowsItsPathFromOneRunToTheNext) {
    TemporaryDirectory store;
    std::map<std::string, std::string> ana = {{"QUORVIK_PUPIL", "Ana"}, {"QUORVIK_LEVEL", "path"},
                                              {"QUORVIK_RECORDS", (store / "records.sqlite").string()}};
    auto path = skill_path(Operation::ADDITION);
    auto facts = skill_problems(path[0], 7, 6);
    ProgramRun first = run_headless(
        "addition", "7\n\nG3\n\n" + sums_of(facts, 0, 3) + "\nG3\n\n" + sums_of(facts, 3, 6) + "\nQ", ana);
    ASSERT_EQ(first.exit_status, 0) << first.error_output;
    ASSERT_GT(first.frames.size(), 2u) << first.error_output;
    EXPECT_EQ(first.frames[1].trimmed(1), "Skill Level set to 1");
    int scores = 0;
    for (const Frame& frame : first.frames) {
        if (!frame.contains("You answered 3 of 3 problems right at the first try.")) continue;
        // Mastered only in the second drill: two sessions.
        EXPECT_EQ(frame.contains(std::string("Well done! Next: ") + path[1].name + "."), scores > 0);
        ++scores;
    }
    EXPECT_GE(scores, 2);
    // The teacher sees where she is.
    ProgramRun report = run_headless("quorvik-report", "", {}, "", 0, {"--records", ana["QUORVIK_RECORDS"]});
    EXPECT_EQ(report.exit_status, 0) << report.error_output;
    EXPECT_NE(report.raw_output.find(std::string("path in addition: ") + path[1].name + " (" + path[1].id +
                                     "), 1 of 5 skills mastered"),
              std::string::npos)
        << report.raw_output;
    ProgramRun second = run_headless("addition", "7\n\nG1\n\nQ", ana);
    ASSERT_GT(second.frames.size(), 3u) << second.error_output;
    EXPECT_EQ(second.frames[1].trimmed(1), "Skill Level set to " + std::to_string(path[1].level));
    auto drawn = std::find_if(second.frames.begin(), second.frames.end(),
                              [](const Frame& f) { return f.trimmed(4).find("1.") != std::string::npos; });
    ASSERT_NE(drawn, second.frames.end());
    EXPECT_EQ(problem_on(*drawn, false), skill_problems(path[1], 7, 1)[0]);
}


// The first problem a drill poses, and the skill screen's line, of a run.
std::pair<std::string, Problem> level_and_first_problem(const ProgramRun& run) {
    auto announced = std::find_if(run.frames.begin(), run.frames.end(),
                                  [](const Frame& f) { return f.contains("Skill Level set to"); });
    auto drawn = std::find_if(run.frames.begin(), run.frames.end(),
                              [](const Frame& f) { return f.trimmed(4).find("1.") != std::string::npos; });
    if (announced == run.frames.end() || drawn == run.frames.end()) return {"", {}};
    return {announced->trimmed(1), problem_on(*drawn, false)};
}

// A pupil named once, however named and with nothing else asked, starts with
// the facts of its path; a level asked for, or the path turned off, keeps
// the test number's own lists.
TEST(LevelsInTheTutors, APupilNamedWithNothingElseStartsWithTheFacts) {
    const Problem facts = skill_problems(skill_path(Operation::ADDITION)[0], 7, 1)[0];
    const auto own = level_and_first_problem(run_headless("addition", "7\n\nG1\n\nQ"));
    ASSERT_EQ(own.first, "Skill Level set to 3");
    struct Case {
        const char* what;
        std::string program;
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        const char* typed_name;  // at "Who is learning today?"
        bool on_the_path;
    };
    const Case cases[] = {
        {"QUORVIK_PUPIL", "addition", {}, {{"QUORVIK_PUPIL", "Ana"}}, "", true},
        {"--pupil", "quorvik-plus", {"--pupil", "Ana", "addition"}, {}, "", true},
        {"typed at the tutor's start", "addition", {}, {}, "Ana\n", true},
        {"QUORVIK_LEVEL=3", "addition", {}, {{"QUORVIK_PUPIL", "Ana"}, {"QUORVIK_LEVEL", "3"}}, "", false},
        {"QUORVIK_PATH=0", "addition", {}, {{"QUORVIK_PUPIL", "Ana"}, {"QUORVIK_PATH", "0"}}, "", false},
        {"--no-path", "quorvik-plus", {"--no-path", "--pupil", "Ana", "addition"}, {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory store;
        auto environment = c.environment;
        environment["QUORVIK_RECORDS"] = (store / "records.sqlite").string();
        ProgramRun run = run_headless(c.program, std::string(c.typed_name) + "7\n\nG1\n\nQ", environment, store.string(),
                                      0, c.arguments);
        EXPECT_EQ(run.exit_status, 0) << run.error_output;
        auto [level, first] = level_and_first_problem(run);
        if (c.on_the_path) {
            EXPECT_EQ(level, "Skill Level set to 1");
            EXPECT_EQ(first, facts);
        } else {
            EXPECT_EQ(level, own.first);
            EXPECT_EQ(first, own.second);
        }
    }
}

}  // namespace
