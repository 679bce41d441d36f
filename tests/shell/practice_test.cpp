// The way out of a stuck problem, the score, and a pupil's path, through the
// real drill.
#include "shell/practice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addition/addition.h"
#include "diagnosis/catalogue.h"
#include "subtraction/subtraction.h"
#include "core/keyboard.h"
#include "core/scripted_backend.h"
#include "core/virtual_screen.h"
#include "shell/drill.h"
#include "shell/lists.h"
#include "shell/windows.h"
#include "support/session.h"

using namespace shell;
using addition::ADDITION_TUTOR;

namespace {

constexpr skills::Seconds MONDAY = 1'767'600'000;

// The row a text stands on, 0 when it is not on the screen.
int row_of(const VirtualScreen& screen, const std::string& text) {
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        if (screen.row_text(r).find(text) != std::string::npos) return r;
    return 0;
}

// One drill on test number 1 (addition: 491 + 41, then 292 + 153), followed by
// `events`; its frames, up to where the input ends.
std::vector<Snapshot> drill(const std::string& input, DrillEvents* events, const Tutor& tutor = ADDITION_TUTOR) {
    return run_drill_session(tutor, input, events).snapshots();
}

std::vector<const VirtualScreen*> showing(const std::vector<Snapshot>& frames, const std::string& text) {
    std::vector<const VirtualScreen*> found;
    for (const Snapshot& frame : frames)
        if (row_of(frame.screen, text)) found.push_back(&frame.screen);
    return found;
}

TEST(Practice, TheWayOutShowsBelowTheVerdictFromTheSecondWrongAnswerOn) {
    Practice practice(ADDITION_TUTOR, std::nullopt, nullptr, nullptr);
    auto frames = drill("1\nx500\n\n501\n\n502\n\n532\n\n\n", &practice);
    int wrong_verdicts = 0, way_outs = 0;
    for (const Snapshot& frame : frames) {
        if (frame.reason != FrameReason::LINE || !row_of(frame.screen, "Press RETURN")) continue;
        int verdict = row_of(frame.screen, "WRONG---TRY AGAIN");
        if (!verdict) continue;
        ++wrong_verdicts;
        int way_out = row_of(frame.screen, WAY_OUT);
        if (wrong_verdicts == 1) {
            EXPECT_EQ(way_out, 0);
        } else {
            EXPECT_EQ(way_out, verdict + 1);
            EXPECT_GT(row_of(frame.screen, "Press RETURN"), way_out);
            ++way_outs;
        }
    }
    EXPECT_EQ(wrong_verdicts, 3);
    EXPECT_EQ(way_outs, 2);
}

TEST(Practice, TheScoreShowsRightFirstTriesAndLessonsThenWaitsForReturn) {
    Practice practice(ADDITION_TUTOR, std::nullopt, nullptr, nullptr);
    // 491 + 41 right at once; 292 + 153 wrong, then the lesson, then right.
    auto frames = drill("2\nx532\n\n400\n\n9999\n" + std::string(200, '\n') + "445\n\n", &practice);
    auto score = showing(frames, "You answered 1 of 2 problems right at the first try.");
    ASSERT_FALSE(score.empty());
    EXPECT_TRUE(row_of(*score.back(), "You asked for 1 lesson."));
    EXPECT_TRUE(row_of(*score.back(), "Press RETURN"));
    EXPECT_FALSE(row_of(*score.back(), "Well done"));
    // The score is the last screen: it waited for RETURN before the menu.
    EXPECT_TRUE(row_of(frames.back().screen, "You answered"));
}

// A pupil's first tries at a skill, right or not, at a time, in a session.
std::vector<skills::Attempt> first_tries(const char* skill, const std::string& rights, skills::Seconds at,
                                         const std::string& session) {
    std::vector<skills::Attempt> tries;
    for (char right : rights) tries.push_back({skill, at, session, true, right == 'y'});
    return tries;
}

// The problems drawn for typing, once each.
struct PosedProblems : DrillEvents {
    std::vector<PosedProblem> problems;
    void problem_posed(const PosedProblem& p) override {
        if (problems.empty() || problems.back().question_number != p.question_number) problems.push_back(p);
    }
};

std::string answers_to(const std::vector<skills::Problem>& problems) {
    std::string typed;
    for (skills::Problem p : problems) typed += std::to_string(p.top + p.bottom) + "\n\n";
    return typed;
}

TEST(Practice, APupilOnItsPathIsPosedItsSkillAndToldTheNextOnceMastered) {
    const skills::Skill& facts = skills::skill_path(skills::Operation::ADDITION)[0];
    const skills::Skill& next = skills::skill_path(skills::Operation::ADDITION)[1];
    PupilPath ana{"Ana", first_tries(facts.id, "yyy", MONDAY - skills::DAY, "yesterday")};
    PosedProblems posed;
    Practice practice(ADDITION_TUTOR, ana, &posed, [] { return MONDAY; });
    EXPECT_EQ(practice.pupil_level(), 1);
    // Her next facts are the fourth to sixth of the test number's; three right master them.
    auto problems = skills::skill_problems(facts, 1, 6);
    std::vector<skills::Problem> todays(problems.begin() + 3, problems.end());
    auto frames = drill("3\nx" + answers_to(todays) + "\n", &practice);
    EXPECT_EQ(showing(frames, "CORRECT").size(), 3u);
    ASSERT_EQ(posed.problems.size(), todays.size());
    for (std::size_t k = 0; k < todays.size(); ++k) {
        EXPECT_EQ(posed.problems[k].top, todays[k].top) << k;
        EXPECT_EQ(posed.problems[k].bottom, todays[k].bottom) << k;
    }
    auto score = showing(frames, "You answered 3 of 3 problems right at the first try.");
    ASSERT_FALSE(score.empty());
    EXPECT_TRUE(row_of(*score.back(), std::string("Well done! Next: ") + next.name + "."));
    EXPECT_EQ(skills::place_on_path(skills::Operation::ADDITION, practice.history(), MONDAY).current, &next);
    EXPECT_EQ(practice.pupil_level(), next.level);
}

TEST(Practice, APupilStuckOnEveryProblemStaysOnItsSkillAndIsOfferedTheLesson) {
    const skills::Skill& facts = skills::skill_path(skills::Operation::ADDITION)[0];
    skills::Seconds now = MONDAY;
    Practice practice(ADDITION_TUTOR, PupilPath{"Ben", {}}, nullptr, [&now] { return now; });
    for (int day = 0; day < 3; ++day, now += skills::DAY) {
        auto problems = skills::skill_problems(facts, 1, 3 * (day + 1));
        std::string typed = "3\nx";
        // Twice wrong, then right.
        for (int k = 3 * day; k < 3 * day + 3; ++k)
            typed += "99\n\n98\n\n" + answers_to({problems[static_cast<std::size_t>(k)]});
        auto frames = drill(typed + "\n", &practice);
        EXPECT_EQ(showing(frames, "CORRECT").size(), 3u) << day;
        std::size_t offered = 0;
        for (const Snapshot& frame : frames)
            if (frame.reason == FrameReason::LINE && row_of(frame.screen, WAY_OUT)) ++offered;
        EXPECT_EQ(offered, 3u) << day;
        EXPECT_FALSE(showing(frames, "You answered 0 of 3 problems right at the first try.").empty()) << day;
    }
    EXPECT_EQ(skills::place_on_path(skills::Operation::ADDITION, practice.history(), now).current, &facts);
}

// Borrowing mastered, the pupil learning to borrow across a zero forgets to
// take the 1 off where it borrowed: back to borrowing.
TEST(Practice, AnErrorOfAMasteredStepSendsThePupilBackToIt) {
    auto path = skills::skill_path(skills::Operation::SUBTRACTION);
    std::vector<skills::Attempt> history;
    for (std::size_t s = 0; s < 3; ++s) {
        auto mastered = first_tries(path[s].id, "yyy", MONDAY - 2 * skills::DAY, "a");
        auto again = first_tries(path[s].id, "yyy", MONDAY - skills::DAY, "b");
        history.insert(history.end(), mastered.begin(), mastered.end());
        history.insert(history.end(), again.begin(), again.end());
    }
    PosedProblems posed;
    Practice practice(subtraction::SUBTRACTION_TUTOR, PupilPath{"Cleo", history}, &posed, [] { return MONDAY; });
    ASSERT_EQ(skills::place_on_path(skills::Operation::SUBTRACTION, history, MONDAY).current, &path[3]);
    // Each problem answered the erring way first, then right.
    auto problems = skills::skill_problems(path[3], 1, 2);
    std::string typed = "3\nx";
    for (skills::Problem p : problems) {
        diagnosis::Problem problem{diagnosis::Operation::SUBTRACTION, p.top, p.bottom};
        typed += std::to_string(diagnosis::erring_answer(diagnosis::ErrorId::SUB_BORROW_NO_DECREMENT, problem).value) +
                 "\n\n" + std::to_string(p.top - p.bottom) + "\n\n";
    }
    drill(typed, &practice, subtraction::SUBTRACTION_TUTOR);
    ASSERT_GE(posed.problems.size(), 3u);
    EXPECT_EQ(skills::skill_of(skills::Operation::SUBTRACTION, {posed.problems[2].top, posed.problems[2].bottom}),
              &path[2]);
    EXPECT_EQ(skills::place_on_path(skills::Operation::SUBTRACTION, practice.history(), MONDAY).current, &path[2]);
}

}  // namespace
