// The way out of a stuck problem, the score, and a pupil's path, through the
// real drill.
#include "shell/practice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "addition/addition.h"
#include "diagnosis/catalogue.h"
#include "subtraction/subtraction.h"
#include "core/keyboard.h"
#include "core/scripted_backend.h"
#include "core/virtual_screen.h"
#include "shell/coach.h"
#include "shell/drill.h"
#include "shell/lists.h"
#include "shell/steps.h"
#include "shell/windows.h"
#include "support/session.h"
#include "support/temporary_directory.h"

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

// A follower that poses one extra problem, 5 + 3, after the first.
struct OneExtra : DrillEvents {
    std::vector<Problem> extra_problems(const PosedProblem& p) override {
        if (p.question_number != 1) return {};
        return {Problem{5, 3}};
    }
};

// The score counts every problem posed, the extra ones too, and always has a
// kind word for the work done, right answers or none.
TEST(Practice, TheScoreCountsTheExtraProblemsAndIsAlwaysKind) {
    struct Case {
        std::string answers;
        std::string score;
    };
    const Case cases[] = {
        // 491 + 41, the extra 5 + 3, 292 + 153, all right at once.
        {"532\n\n8\n\n445\n\n", "You answered 3 of 3 problems right at the first try."},
        // The extra answered wrong first.
        {"532\n\n9\n\n8\n\n445\n\n", "You answered 2 of 3 problems right at the first try."},
        // None right at the first try.
        {"500\n\n532\n\n9\n\n8\n\n400\n\n445\n\n", "You answered 0 of 3 problems right at the first try."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        OneExtra extra;
        Practice practice(ADDITION_TUTOR, std::nullopt, nullptr);
        Followers both{&extra, &practice};
        auto frames = drill("2\nx" + c.answers + "\n", &both);
        auto score = showing(frames, c.score);
        ASSERT_FALSE(score.empty());
        EXPECT_TRUE(row_of(*score.back(), "Good work!"));
        EXPECT_FALSE(row_of(*score.back(), "Well done"));
    }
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

// What the drill gave: each answer, its cells tried on the board.
struct AnswersHeard : DrillEvents {
    std::vector<GivenAnswer> answers;
    std::vector<std::string> answer_given(const GivenAnswer& a) override {
        answers.push_back(a);
        return {};
    }
};

// The digits of the problem's cells, in the lesson's order, from the `from`-th on.
std::string cell_digits(const Tutor& tutor, skills::Problem p, std::size_t from = 0) {
    auto fresh = draw_fresh_problem(tutor, p.top, p.bottom);
    std::string digits;
    for (const BoardCell& cell : lesson_cells(fresh->screen, fresh->drill)) digits += cell.digit;
    return digits.substr(std::min(from, digits.size()));
}

// After a lesson the next problem of the skill comes on the board with about
// half its cells written, the one after with none; two done so, and the
// answers are typed whole again.
TEST(Practice, TheLessonFadesIntoPracticeOnTheBoard) {
    const skills::Skill& facts = skills::skill_path(skills::Operation::ADDITION)[0];
    Practice practice(ADDITION_TUTOR, PupilPath{"Ben", {}}, [] { return MONDAY; });
    AnswersHeard heard;
    Followers followers{&heard, &practice};
    auto p = skills::skill_problems(facts, 1, 6);
    auto wrong_then_right = [](skills::Problem q) { return std::to_string(q.top + q.bottom + 1) + "\n\n" + answers_to({q}); };
    // Test number 1's facts: the lesson on the third (5 + 3), then two of two cells (8 + 2: 0, and the carry).
    std::string full = cell_digits(ADDITION_TUTOR, p[3]);
    ASSERT_EQ(full.size(), 2u);
    std::string typed = "6\nx" + wrong_then_right(p[0]) + wrong_then_right(p[1]);
    typed += "9999\n" + std::string(60, '\n') + answers_to({p[2]});
    typed += cell_digits(ADDITION_TUTOR, p[3], full.size() / 2) + "\n";
    typed += cell_digits(ADDITION_TUTOR, p[4]) + "\n";
    typed += answers_to({p[5]});
    drill(typed + "\n", &followers);
    std::vector<std::string> steps;
    for (const GivenAnswer& a : heard.answers)
        if (a.right) steps.push_back(a.steps);
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[2], "");  // posed again after its lesson: typed whole
    auto tries = [](const std::string& s) { return std::count(s.begin(), s.end(), '='); };
    EXPECT_EQ(tries(steps[3]), 1);  // the first of its two cells written for the child
    EXPECT_EQ(tries(steps[4]), static_cast<long>(cell_digits(ADDITION_TUTOR, p[4]).size()));
    EXPECT_EQ(steps[5], "");  // two done on the board: typed whole again
    // The worked start is help: right, but not at the first try.
    EXPECT_TRUE(heard.answers[heard.answers.size() - 3].helped);
    EXPECT_FALSE(heard.answers[heard.answers.size() - 2].helped);
}

// QUORVIK_STEPS=0 asks no follower: the same drill is answered whole.
TEST(Practice, StepModeOffKeepsThePathsProblemsTypedWhole) {
    const skills::Skill& facts = skills::skill_path(skills::Operation::ADDITION)[0];
    Practice practice(ADDITION_TUTOR, PupilPath{"Ben", {}}, [] { return MONDAY; });
    AnswersHeard heard;
    Followers followers{&heard, &practice};
    auto p = skills::skill_problems(facts, 1, 2);
    DrillState state{};
    state.steps_asked = false;
    ScriptedBackend& session = start_scripted_session("2\nx9999\n" + std::string(60, '\n') + answers_to(p) + "\n");
    session.screen().set_video_mode(14);
    ProblemLists lists(1, BoardKind::COLUMNS);
    TutorScreen screen(ADDITION_TUTOR, session.screen(), scripted_console());
    try {
        run_drill(screen, lists, state, &followers);
    } catch (const InputEnded&) {
    }
    ASSERT_EQ(heard.answers.size(), 2u);
    for (const GivenAnswer& a : heard.answers) EXPECT_EQ(a.steps, "");
}

TEST(Practice, APupilOnItsPathIsPosedItsSkillAndToldTheNextOnceMastered) {
    const skills::Skill& facts = skills::skill_path(skills::Operation::ADDITION)[0];
    const skills::Skill& next = skills::skill_path(skills::Operation::ADDITION)[1];
    PupilPath ana{"Ana", first_tries(facts.id, "yyy", MONDAY - skills::DAY, "yesterday")};
    PosedProblems posed;
    Practice practice(ADDITION_TUTOR, ana, [] { return MONDAY; });
    Followers followers{&posed, &practice};
    EXPECT_EQ(practice.pupil_level(), 1);
    // Her next facts are the fourth to sixth of the test number's; three right master them.
    auto problems = skills::skill_problems(facts, 1, 6);
    std::vector<skills::Problem> todays(problems.begin() + 3, problems.end());
    auto frames = drill("3\nx" + answers_to(todays) + "\n", &followers);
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
    Practice practice(ADDITION_TUTOR, PupilPath{"Ben", {}}, [&now] { return now; });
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

// A pupil's records as the path reads and keeps them: its answers and the
// drills it was found stuck in.
struct PupilKept : PupilAnswers {
    std::vector<PastAnswer> answers;
    std::vector<pupil::StuckFact> stuck;
    std::vector<std::pair<std::string, pupil::StuckFact>> kept;  // tutor and fact
    std::string pupil_name() const override { return "Ben"; }
    std::vector<PastAnswer> past_answers(const std::string&) override { return answers; }
    std::vector<pupil::StuckFact> past_stuck(const std::string&) override { return stuck; }
    void keep_stuck(const std::string& tutor, const pupil::StuckFact& fact) override { kept.emplace_back(tutor, fact); }
};

// The lines typed for a lesson the tutor gives by itself: RETURN for each of
// its pauses, then for "end of tutor".
std::string returns_for_lesson(const Tutor& tutor, skills::Problem p) {
    return std::string(static_cast<std::size_t>(run_lesson(tutor, p.top, p.bottom).pauses + 1), '\n');
}

// Ten first tries at a skill in one drill with fewer than five of the last six
// right: the tutor says so, the next problem's lesson comes by itself, the
// rest of the drill is the skill's easiest problems (the skill before it, when
// stuck on it once before), and the fact is kept with its skill and time.
TEST(Practice, APupilStuckOnASkillIsNoticedWithinTenProblemsAndTheTutorChangesCourse) {
    auto path = skills::skill_path(skills::Operation::ADDITION);
    const skills::Skill &facts = path[0], &no_carrying = path[1];
    // Facts mastered an hour ago, over two drills: no review due yet.
    std::vector<PastAnswer> facts_mastered;
    for (int k = 0; k < 6; ++k) {
        skills::Problem p = skills::skill_problems(facts, 1, k + 1)[static_cast<std::size_t>(k)];
        PastAnswer right;
        right.top = p.top;
        right.bottom = p.bottom;
        right.right = true;
        right.at = MONDAY - 3600;
        right.drill = k < 3 ? "a" : "b";
        right.answer_typed = std::to_string(p.top + p.bottom);
        facts_mastered.push_back(right);
    }
    struct Case {
        const char* what;
        std::vector<PastAnswer> answers;
        std::vector<pupil::StuckFact> stuck_before;
        const skills::Skill* learning;
        bool wrong_first;
        const skills::Skill* easiest;  // posed after the tenth, none when not stuck
    };
    const Case cases[] = {
        {"right every time", {}, {}, &facts, false, nullptr},
        {"wrong at every first try", {}, {}, &facts, true, &facts},
        {"stuck a second time", facts_mastered, {{no_carrying.id, MONDAY - 7 * skills::DAY}}, &no_carrying, true, &facts},
    };
    constexpr int PROBLEMS = 14, STUCK_AT = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<skills::Problem> problems = skills::skill_problems(*c.learning, 1, c.easiest ? STUCK_AT : PROBLEMS);
        std::vector<skills::Problem> easiest = c.easiest ? skills::easiest_problems(*c.easiest, 1) : problems;
        if (c.easiest) problems.insert(problems.end(), easiest.begin(), easiest.begin() + (PROBLEMS - STUCK_AT));
        std::string typed = std::to_string(PROBLEMS) + "\nx";
        for (std::size_t k = 0; k < problems.size(); ++k) {
            if (c.easiest && k == STUCK_AT) typed += returns_for_lesson(ADDITION_TUTOR, problems[k]);
            if (c.wrong_first && (!c.easiest || k < STUCK_AT)) typed += "99\n\n";
            typed += answers_to({problems[k]});
        }
        PupilKept kept;
        kept.answers = c.answers;
        kept.stuck = c.stuck_before;
        pupil::PupilHistory history(kept, "addition");
        PosedProblems posed;
        Practice practice(ADDITION_TUTOR, std::nullopt, [] { return MONDAY; }, &history);
        Followers followers{&posed, &practice};
        {
            VirtualScreen picture;
            ScriptedBackend nothing_typed("");
            TutorScreen screen(ADDITION_TUTOR, picture, {nothing_typed.keyboard(), test_voice(), test_printer()});
            followers.tutor_started(screen);
        }
        auto frames = drill(typed + "\n", &followers);
        ASSERT_EQ(posed.problems.size(), problems.size());
        for (std::size_t k = 0; k < problems.size(); ++k)
            EXPECT_EQ((skills::Problem{posed.problems[k].top, posed.problems[k].bottom}), problems[k]) << "problem " << k + 1;
        auto together = showing(frames, TOGETHER);
        auto lessons = showing(frames, "end of tutor");
        if (!c.easiest) {
            EXPECT_TRUE(together.empty());
            EXPECT_TRUE(lessons.empty());
            EXPECT_TRUE(kept.kept.empty());
            continue;
        }
        // Said below the tenth problem's last verdict, the lesson of the eleventh before any answer to it.
        ASSERT_FALSE(together.empty());
        for (const VirtualScreen* screen : together) {
            EXPECT_TRUE(row_of(*screen, "CORRECT"));
            EXPECT_EQ(window_text(*screen, NUMBER_WINDOW, 1).find("10."), 0u);
        }
        ASSERT_FALSE(lessons.empty());
        for (const VirtualScreen* screen : lessons) EXPECT_EQ(window_text(*screen, NUMBER_WINDOW, 1).find("11."), 0u);
        ASSERT_EQ(kept.kept.size(), 1u);
        EXPECT_EQ(kept.kept[0].first, "addition");
        EXPECT_EQ(kept.kept[0].second.skill, c.learning->id);
        EXPECT_EQ(kept.kept[0].second.at, MONDAY);
        // The answer after that lesson is no first try right, however right; the rest are.
        const auto& tries = practice.history();
        ASSERT_GE(tries.size(), static_cast<std::size_t>(PROBLEMS - STUCK_AT));
        const skills::Attempt& after_lesson = tries[tries.size() - (PROBLEMS - STUCK_AT)];
        EXPECT_TRUE(after_lesson.first_try);
        EXPECT_FALSE(after_lesson.right);
        EXPECT_TRUE(tries.back().right);
        EXPECT_FALSE(showing(frames, "You asked for 0 lessons.").empty());
    }
}

// The facts mastered two days ago, their review due: the fourth problem of the
// drill reviews them; answered wrong, they are back in practice from the next
// problem on, no longer mastered and no review waiting.
TEST(Practice, APupilWhoForgetsASkillPractisesItAgain) {
    auto path = skills::skill_path(skills::Operation::ADDITION);
    const skills::Skill &facts = path[0], &no_carrying = path[1];
    auto mastered = first_tries(facts.id, "yyy", MONDAY - 2 * skills::DAY - 3600, "a");
    auto again = first_tries(facts.id, "yyy", MONDAY - 2 * skills::DAY, "b");
    mastered.insert(mastered.end(), again.begin(), again.end());
    ASSERT_EQ(skills::place_on_path(skills::Operation::ADDITION, mastered, MONDAY).due,
              std::vector<const skills::Skill*>{&facts});
    PosedProblems posed;
    Practice practice(ADDITION_TUTOR, PupilPath{"Eva", mastered}, [] { return MONDAY; });
    Followers followers{&posed, &practice};
    auto learning = skills::skill_problems(no_carrying, 1, 3);
    // The pupil's facts went on from the sixth: the review is the seventh, the practice after it the eighth and ninth.
    auto facts_problems = skills::skill_problems(facts, 1, 9);
    std::vector<skills::Problem> expected = {learning[0], learning[1], learning[2], facts_problems[6], facts_problems[7],
                                             facts_problems[8]};
    std::string typed = "6\nx" + answers_to({learning[0], learning[1], learning[2]}) + "99\n\n" +
                        answers_to({facts_problems[6], facts_problems[7], facts_problems[8]});
    drill(typed + "\n", &followers);
    ASSERT_EQ(posed.problems.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ((skills::Problem{posed.problems[k].top, posed.problems[k].bottom}), expected[k]) << "problem " << k + 1;
    auto place = skills::place_on_path(skills::Operation::ADDITION, practice.history(), MONDAY);
    EXPECT_EQ(place.current, &facts);
    EXPECT_TRUE(place.reviews.empty());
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
    Practice practice(subtraction::SUBTRACTION_TUTOR, PupilPath{"Cleo", history}, [] { return MONDAY; });
    Followers followers{&posed, &practice};
    ASSERT_EQ(skills::place_on_path(skills::Operation::SUBTRACTION, history, MONDAY).current, &path[3]);
    // Each problem answered the erring way first, then right.
    auto problems = skills::skill_problems(path[3], 1, 2);
    std::string typed = "3\nx";
    for (skills::Problem p : problems) {
        diagnosis::Problem problem{diagnosis::Operation::SUBTRACTION, p.top, p.bottom};
        typed += std::to_string(diagnosis::erring_answer(diagnosis::ErrorId::SUB_BORROW_NO_DECREMENT, problem).value) +
                 "\n\n" + std::to_string(p.top - p.bottom) + "\n\n";
    }
    drill(typed, &followers, subtraction::SUBTRACTION_TUTOR);
    ASSERT_GE(posed.problems.size(), 3u);
    EXPECT_EQ(skills::skill_of(skills::Operation::SUBTRACTION, {posed.problems[2].top, posed.problems[2].bottom}),
              &path[2]);
    EXPECT_EQ(skills::place_on_path(skills::Operation::SUBTRACTION, practice.history(), MONDAY).current, &path[2]);
}

// The pupil's answers as its records keep them, and handed back at a run's start.
struct KeptAnswers : DrillEvents, PupilAnswers {
    std::vector<PastAnswer> rows;
    int drills = 0;
    const skills::Seconds* now = nullptr;
    void drill_started(const DrillStart&) override { ++drills; }
    std::vector<std::string> answer_given(const GivenAnswer& a) override {
        PastAnswer row;
        row.top = a.problem.top;
        row.bottom = a.problem.bottom;
        row.attempt = a.attempt;
        row.right = a.right;
        row.at = *now;
        row.drill = "drill " + std::to_string(drills);
        row.answer_typed = a.answer_typed;
        rows.push_back(row);
        return {};
    }
    int reads = 0;
    std::string pupil_name() const override { return "Dev"; }
    std::vector<PastAnswer> past_answers(const std::string&) override {
        ++reads;
        return rows;
    }
};

// A drill of four subtractions, a day after the last: each answered the
// erring way when the error gives a wrong answer (then rightly), else rightly.
void subtraction_drill(DrillEvents& practice, std::optional<diagnosis::ErrorId> way, skills::Seconds& now,
                       std::vector<skills::Problem>& posed) {
    now += skills::DAY;
    practice.drill_started({&subtraction::SUBTRACTION_TUTOR, 1, nullptr, 4});
    for (int k = 0; k < 4; ++k) {
        auto problem = practice.problem_to_pose(k);
        if (!problem) break;
        posed.push_back({problem->top, problem->bottom});
        PosedProblem on_board{problem->top, problem->bottom, static_cast<std::int16_t>(k + 1), false};
        practice.problem_posed(on_board);
        int right = problem->top - problem->bottom;
        int first = way ? static_cast<int>(diagnosis::erring_answer(
                              *way, {diagnosis::Operation::SUBTRACTION, problem->top, problem->bottom}).value)
                        : right;
        for (int attempt = 1, typed = first;; ++attempt, typed = right) {
            now += 60;
            practice.answer_given({on_board, typed, std::nullopt, std::to_string(typed), "", typed == right, attempt, 5});
            if (typed == right) break;
        }
    }
}

struct PathLeft {
    std::vector<skills::Attempt> history, read_afresh;
    std::vector<skills::Problem> posed;
};

// The drills, the pupil's records read at the start of each run, a new run
// before each drill of `splits`.
PathLeft runs_of(const std::vector<std::optional<diagnosis::ErrorId>>& drills, const std::set<std::size_t>& splits) {
    skills::Seconds now = MONDAY;
    KeptAnswers kept;
    kept.now = &now;
    PathLeft left;
    std::optional<pupil::PupilHistory> read;
    std::optional<Practice> run;
    std::optional<Followers> followers;
    VirtualScreen picture;
    ScriptedBackend nothing_typed("");
    TutorScreen screen(subtraction::SUBTRACTION_TUTOR, picture, {nothing_typed.keyboard(), test_voice(), test_printer()});
    for (std::size_t d = 0; d < drills.size(); ++d) {
        if (!run || splits.count(d)) {
            read.emplace(kept, "subtraction");
            run.emplace(subtraction::SUBTRACTION_TUTOR, std::nullopt, [&now] { return now; }, &*read);
            followers.emplace(std::initializer_list<DrillEvents*>{&kept, &*run});
            followers->tutor_started(screen);
        }
        subtraction_drill(*followers, drills[d], now, left.posed);
    }
    left.history = run->history();
    left.read_afresh = pupil::path_history(skills::Operation::SUBTRACTION, kept.rows);
    return left;
}

// The place a run leaves, sent back for an error or not, is where the next
// starts: one run, the same answers over two runs or three, and the records
// read afresh (as the report reads them) give the same place and problems.
TEST(Practice, ASendBackForAnErrorLastsIntoTheNextRun) {
    using diagnosis::ErrorId;
    constexpr std::optional<ErrorId> RIGHT, ERRING = ErrorId::SUB_BORROW_NO_DECREMENT;
    auto path = skills::skill_path(skills::Operation::SUBTRACTION);
    const skills::Skill& borrowing = path[2];
    ASSERT_EQ(pupil::skill_of_error(*ERRING), &borrowing);
    struct Case {
        const char* what;
        std::vector<std::optional<ErrorId>> drills;
        bool sent_back;
        bool past_borrowing;  // at the end, else learning borrowing
    } cases[] = {
        // Five right drills reach borrowing across one zero, borrowing mastered.
        {"named, then mended", {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, ERRING, ERRING, RIGHT, RIGHT, RIGHT, RIGHT}, true, true},
        {"named and never mended", {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, ERRING, ERRING, ERRING, ERRING, ERRING}, true, false},
        // Three right drills reach borrowing, not yet mastered when the error is named.
        {"named before its skill was mastered", {RIGHT, RIGHT, RIGHT, ERRING, ERRING, RIGHT, RIGHT, RIGHT, RIGHT},
         false, true},
    };
    for (const Case& c : cases) {
        PathLeft one = runs_of(c.drills, {});
        auto place = skills::place_on_path(skills::Operation::SUBTRACTION, one.history, MONDAY + 30 * skills::DAY);
        ASSERT_TRUE(place.current) << c.what;
        bool sent_back = std::any_of(one.history.begin(), one.history.end(), [](const auto& a) { return a.sent_back; });
        EXPECT_EQ(sent_back, c.sent_back) << c.what;
        EXPECT_EQ(place.current > &borrowing, c.past_borrowing) << c.what << ": " << place.current->id;
        // Not past borrowing: on it, or back further where a review answered its way sent it.
        EXPECT_EQ(place.current <= &borrowing, !c.past_borrowing) << c.what << ": " << place.current->id;
        auto read = skills::place_on_path(skills::Operation::SUBTRACTION, one.read_afresh, MONDAY + 30 * skills::DAY);
        EXPECT_EQ(read.current, place.current) << c.what;
        EXPECT_EQ(read.mastered, place.mastered) << c.what;
        for (std::set<std::size_t> splits : std::vector<std::set<std::size_t>>{{1}, {5}, {6}, {7}, {3, 6}, {4, 6, 8}}) {
            PathLeft split = runs_of(c.drills, splits);
            auto again = skills::place_on_path(skills::Operation::SUBTRACTION, split.history, MONDAY + 30 * skills::DAY);
            EXPECT_EQ(again.current, place.current) << c.what << ", new runs from drill " << *splits.begin();
            EXPECT_EQ(again.mastered, place.mastered) << c.what << ", new runs from drill " << *splits.begin();
            EXPECT_EQ(split.posed, one.posed) << c.what << ", new runs from drill " << *splits.begin();
        }
    }
}

// A pupil named who masters the facts in a run's second drill: the skill
// screen names level 1 at the start, then level 2 before the next drill,
// whose problems are the next skill's.
TEST(Practice, TheSkillScreenNamesTheLevelTheNextDrillPoses) {
    TemporaryDirectory folder;
    const skills::Skill& facts = skills::skill_path(skills::Operation::ADDITION)[0];
    auto problems = skills::skill_problems(facts, 1, 6);
    std::string program = QUORVIK_BIN_DIR + std::string("/addition");
    std::map<std::string, std::string> ana = {{"QUORVIK_PUPIL", "Ana"},
                                              {"QUORVIK_RECORDS", (folder / "records.sqlite").string()}};
    std::string first_drill = "1\n\nG6\n\n" + answers_to(problems) + "\nG1\n\n";
    // The second drill's problem, as its board shows it, answered right.
    TemporaryDirectory trial;
    std::map<std::string, std::string> trial_ana = ana;
    trial_ana["QUORVIK_RECORDS"] = (trial / "records.sqlite").string();
    ProgramRun tried = run_headless(program, first_drill, trial_ana, trial.string());
    ASSERT_FALSE(tried.frames.empty());
    const Frame& board = tried.last();
    int sum = 0;
    for (int row = 2; row <= 25; ++row) {
        std::string line = board.trimmed(row);
        if (auto plus = line.find('+'); plus != std::string::npos)
            sum = std::atoi(board.trimmed(row - 1).c_str()) + std::atoi(line.c_str() + plus + 1);
    }
    ASSERT_GT(sum, 0);
    ProgramRun run = run_headless(program, first_drill + std::to_string(sum) + "\n\n\nQ", ana, folder.string());
    std::vector<std::string> named;
    for (const Frame& frame : run.frames)
        for (const char* level : {"Skill Level set to 1", "Skill Level set to 2"})
            if (frame.contains(level) && (named.empty() || named.back() != level)) named.push_back(level);
    EXPECT_EQ(named, (std::vector<std::string>{"Skill Level set to 1", "Skill Level set to 2"}));
}

// The sum on a board: the top number above the "+" row, the bottom after the
// sign, each digit in its place column; none when the board holds no sum.
std::optional<skills::Problem> sum_on(const Frame& board) {
    auto number = [](const std::string& digits) {
        std::string written;
        for (char c : digits)
            if (c != ' ') written += c;
        return std::atoi(written.c_str());
    };
    for (int row = 2; row <= 25; ++row) {
        std::string line = board.trimmed(row);
        if (auto plus = line.find('+'); plus != std::string::npos)
            return skills::Problem{number(board.trimmed(row - 1)), number(line.substr(plus + 1))};
    }
    return std::nullopt;
}

// The path going on to level 2 between two drills of a run: the coach's
// extra problems in the next drill are level 2's too, not the facts the run
// began with. Each step is typed after a run that shows the board it answers.
TEST(Practice, TheExtrasAfterALevelChangeKeepToTheNewLevel) {
    const skills::Skill& facts = skills::skill_path(skills::Operation::ADDITION)[0];
    std::string program = QUORVIK_BIN_DIR + std::string("/addition");
    auto run_to = [&](const std::string& typed) {
        TemporaryDirectory folder;
        return run_headless(program, typed, {{"QUORVIK_PUPIL", "Ana"}, {"QUORVIK_RECORDS", (folder / "r.sqlite").string()}},
                            folder.string());
    };
    // The facts mastered over two drills (the score's RETURN, the skill
    // screen's), the third posing level 2.
    auto sums = skills::skill_problems(facts, 1, 6);
    std::string typed = "1\n\nG3\n\n" + answers_to({sums.begin(), sums.begin() + 3}) + "\nG3\n\n" +
                        answers_to({sums.begin() + 3, sums.end()}) + "\n\nG4\n\n";
    // Two problems answered the way of an error (a carry always added), then right: the error is named.
    for (int k = 0; k < 2; ++k) {
        auto problem = sum_on(run_to(typed).last());
        ASSERT_TRUE(problem) << typed;
        ASSERT_TRUE(skills::is_of_level(skills::Operation::ADDITION, 2, *problem)) << problem->top << " + " << problem->bottom;
        diagnosis::Problem posed{diagnosis::Operation::ADDITION, problem->top, problem->bottom};
        typed += std::to_string(diagnosis::erring_answer(diagnosis::ErrorId::ADD_CARRY_ALWAYS, posed).value) + "\n\n" +
                 std::to_string(problem->top + problem->bottom) + "\n\n";
    }
    // The lesson of the third, to its end, and the problem answered right.
    auto third = sum_on(run_to(typed).last());
    ASSERT_TRUE(third);
    typed += "9999\n";
    // Cut short, the run's last frames are the lesson's first pause and the end.
    std::size_t first_pause = run_to(typed).frames.size() - 2;
    ProgramRun lesson = run_to(typed + std::string(300, '\n'));
    auto ended = std::find_if(lesson.frames.begin() + static_cast<std::ptrdiff_t>(first_pause), lesson.frames.end(),
                              [](const Frame& f) { return f.contains("end of tutor"); });
    ASSERT_NE(ended, lesson.frames.end());
    // A RETURN a pause, and one key after "end of tutor".
    typed += std::string(static_cast<std::size_t>(ended - lesson.frames.begin()) - first_pause + 1, '\n') +
             std::to_string(third->top + third->bottom) + "\n\n";
    ProgramRun extra = run_to(typed);
    // An extra problem stands under the question number of the one it follows.
    std::string number = extra.last().trimmed(4);
    EXPECT_EQ(number.substr(number.find_first_not_of(' ')), "3.");
    auto on_board = sum_on(extra.last());
    ASSERT_TRUE(on_board);
    EXPECT_NE(*on_board, *third);
    EXPECT_TRUE(skills::is_of_level(skills::Operation::ADDITION, 2, *on_board)) << on_board->top << " + " << on_board->bottom;
    EXPECT_TRUE(diagnosis::shows(diagnosis::ErrorId::ADD_CARRY_ALWAYS,
                                 {diagnosis::Operation::ADDITION, on_board->top, on_board->bottom}));
}

// Borrowing mastered in a drill, then an error of its step sends the pupil
// back to it before the drill ends: the score names no skill to go on to (least
// of all borrowing, the skill just done) and says a kind word instead.
TEST(Practice, NoNextSkillIsNamedWhenASendBackUndoesTheSkillMastered) {
    auto path = skills::skill_path(skills::Operation::SUBTRACTION);
    std::vector<skills::Attempt> history;
    for (std::size_t s = 0; s < 2; ++s) {
        auto mastered = first_tries(path[s].id, "yyy", MONDAY - 3 * 3600, "a");
        auto again = first_tries(path[s].id, "yyy", MONDAY - 2 * 3600, "b");
        history.insert(history.end(), mastered.begin(), mastered.end());
        history.insert(history.end(), again.begin(), again.end());
    }
    auto begun = first_tries(path[2].id, "yyyy", MONDAY - 3600, "c");
    history.insert(history.end(), begun.begin(), begun.end());
    ASSERT_EQ(skills::place_on_path(skills::Operation::SUBTRACTION, history, MONDAY).current, &path[2]);
    PosedProblems posed;
    Practice practice(subtraction::SUBTRACTION_TUTOR, PupilPath{"Cleo", history}, [] { return MONDAY; });
    Followers followers{&posed, &practice};
    // Two borrowings right master it; two borrowings across a zero with the 1 not taken off.
    auto borrowings = skills::skill_problems(path[2], 1, 6);
    std::string typed = "4\nx";
    for (std::size_t k = 4; k < 6; ++k) typed += std::to_string(borrowings[k].top - borrowings[k].bottom) + "\n\n";
    for (skills::Problem p : skills::skill_problems(path[3], 1, 2)) {
        diagnosis::Problem problem{diagnosis::Operation::SUBTRACTION, p.top, p.bottom};
        typed += std::to_string(diagnosis::erring_answer(diagnosis::ErrorId::SUB_BORROW_NO_DECREMENT, problem).value) +
                 "\n\n" + std::to_string(p.top - p.bottom) + "\n\n";
    }
    auto frames = drill(typed + "\n", &followers, subtraction::SUBTRACTION_TUTOR);
    ASSERT_EQ(posed.problems.size(), 4u);
    EXPECT_EQ(skills::skill_of(skills::Operation::SUBTRACTION, {posed.problems[2].top, posed.problems[2].bottom}),
              &path[3]);
    EXPECT_EQ(skills::place_on_path(skills::Operation::SUBTRACTION, practice.history(), MONDAY).current, &path[2]);
    auto score = showing(frames, "You answered 2 of 4 problems right at the first try.");
    ASSERT_FALSE(score.empty());
    EXPECT_FALSE(row_of(*score.back(), "Next:"));
    EXPECT_FALSE(row_of(*score.back(), "Well done"));
    EXPECT_TRUE(row_of(*score.back(), "Good work!"));
}

// The path and the coach take the pupil's answers from one reading of its
// records a run, however many drills the run has.
TEST(Practice, ThePupilsAnswersAreReadOnceARunForThePathAndTheCoach) {
    skills::Seconds now = MONDAY;
    KeptAnswers kept;
    kept.now = &now;
    std::vector<skills::Problem> posed;
    for (int run = 0; run < 2; ++run) {
        pupil::PupilHistory history(kept, "subtraction");
        Practice path(subtraction::SUBTRACTION_TUTOR, std::nullopt, [&now] { return now; }, &history);
        Coach coach(&history);
        Followers followers{&kept, &path, &coach};
        VirtualScreen picture;
        ScriptedBackend nothing_typed("");
        TutorScreen screen(subtraction::SUBTRACTION_TUTOR, picture, {nothing_typed.keyboard(), test_voice(), test_printer()});
        followers.tutor_started(screen);
        for (int drill = 0; drill < 2; ++drill)
            subtraction_drill(followers, diagnosis::ErrorId::SUB_BORROW_NO_DECREMENT, now, posed);
        EXPECT_EQ(kept.reads, run + 1) << "run " << run;
    }
}

}  // namespace
