// The path on a simulated clock: pupils who answer right 90 % or 40 % of the
// time, the reviews' days, and their interleaving.
#include "skills/path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace skills;

namespace {

constexpr Seconds MONDAY = 1'767'600'000;  // any moment will do
constexpr int PROBLEMS_A_DRILL = 10;

// A pupil right with probability `rate`, one drill a day. The skills it
// masters, in the order it masters them.
struct SimulatedPupil {
    explicit SimulatedPupil(double right_rate) : rate(right_rate) {}
    double rate;
    std::vector<Attempt> history;
    std::vector<const Skill*> mastered;
    std::mt19937 luck{20261225};

    PathPlace drill(Operation operation, int day) {
        Seconds now = MONDAY + day * DAY;
        PathDrill path(operation, history, now, "drill " + std::to_string(day), 7);
        std::bernoulli_distribution right(rate);
        for (int k = 0; k < PROBLEMS_A_DRILL; ++k) {
            auto next = path.next();
            if (!next) break;
            // Posed until right: the first try counts for the path.
            Seconds at = now + 60 * k;
            bool first = right(luck);
            if (const Skill* done = path.answered(*next->skill, true, first, at)) mastered.push_back(done);
            if (!first) path.answered(*next->skill, false, true, at + 20);
        }
        history = path.history();
        return path.place();
    }
};

TEST(Path, APupilRightNineTimesInTenMastersTheSkillsInOrder) {
    for (Operation operation :
         {Operation::ADDITION, Operation::SUBTRACTION, Operation::MULTIPLICATION, Operation::DIVISION}) {
        SimulatedPupil pupil(0.9);
        PathPlace place;
        for (int day = 0; day < 60 && (day == 0 || place.current); ++day) {
            place = pupil.drill(operation, day);
            // Never within the first drill: mastery takes two sessions.
            if (day == 0) {
                EXPECT_TRUE(pupil.mastered.empty());
            }
        }
        EXPECT_EQ(place.current, nullptr);
        // A review it answers wrong sends a skill back: mastered again, it counts once, where it was first.
        std::vector<const Skill*> first_mastered;
        for (const Skill* skill : pupil.mastered)
            if (std::find(first_mastered.begin(), first_mastered.end(), skill) == first_mastered.end())
                first_mastered.push_back(skill);
        auto path = skill_path(operation);
        ASSERT_EQ(first_mastered.size(), path.size());
        for (std::size_t k = 0; k < path.size(); ++k) EXPECT_EQ(first_mastered[k], &path[k]) << path[k].id;
    }
}

// A pupil right 4 times in 10 can be lucky five times running; over its first
// three drills most such pupils never get past the first skill, and hardly any
// of those right 9 times in 10 do (though one may miss a review and go back to it).
TEST(Path, APupilRightFourTimesInTenStaysOnItsSkill) {
    constexpr int PUPILS = 400;
    auto staying = [](double rate) {
        int stay = 0;
        for (int p = 0; p < PUPILS; ++p) {
            SimulatedPupil pupil(rate);
            pupil.luck.seed(static_cast<unsigned>(p));
            PathPlace place;
            for (int day = 0; day < 3; ++day) place = pupil.drill(Operation::ADDITION, day);
            if (pupil.mastered.empty()) ++stay;
        }
        return stay;
    };
    EXPECT_GT(staying(0.4), PUPILS * 7 / 10);
    EXPECT_LT(staying(0.9), PUPILS / 50);
}

// Six first tries at a skill: which are right, and in which session each was.
std::vector<Attempt> tries(const Skill& skill, const std::string& rights, const std::string& sessions, Seconds at) {
    std::vector<Attempt> history;
    for (std::size_t k = 0; k < rights.size(); ++k)
        history.push_back({skill.id, at + static_cast<Seconds>(k), std::string(1, sessions[k]), true, rights[k] == 'y'});
    return history;
}

TEST(Path, MasteryIsFiveOfTheLastSixFirstTriesOverTwoSessions) {
    const Skill& facts = skill_path(Operation::DIVISION)[0];
    struct Case {
        const char* rights;
        const char* sessions;
        bool mastered;
    };
    for (Case c : {Case{"yyyyyy", "aaabbb", true}, Case{"nyyyyy", "aaabbb", true}, Case{"yyyyyy", "aaaaaa", false},
                   Case{"yyyynn", "aaabbb", false}, Case{"yyyyy", "aabbb", false}, Case{"nnyyyyny", "aaaabbbb", true},
                   Case{"yyyyyynn", "aaabbbbb", true}}) {
        PathPlace place = place_on_path(Operation::DIVISION, tries(facts, c.rights, c.sessions, MONDAY), MONDAY + 10);
        EXPECT_EQ(place.current != &facts, c.mastered) << c.rights << " " << c.sessions;
    }
    // Once mastered, the skill stays mastered.
    auto history = tries(facts, "yyyyyynnnnnn", "aaabbbcccccc", MONDAY);
    EXPECT_EQ(place_on_path(Operation::DIVISION, history, MONDAY + 20).current, &skill_path(Operation::DIVISION)[1]);
}

// The first review a day after the day of mastery; each right one doubles the
// days to the next, counted from the day it was answered, up to 90; a first try
// before it is due is no review; a wrong review sends the skill back to
// practice, and mastered again its next review is a day away once more.
TEST(Path, EachRightReviewDoublesTheDaysToTheNextAndAWrongOneSendsTheSkillBack) {
    const Skill& facts = skill_path(Operation::ADDITION)[0];
    auto history = tries(facts, "yyyyyy", "aaabbb", MONDAY);
    auto place = [&](Seconds now) { return place_on_path(Operation::ADDITION, history, now); };
    auto next_review = [&]() {
        PathPlace p = place(MONDAY);
        return p.reviews.size() == 1 && p.reviews[0].skill == &facts ? p.reviews[0].due : Seconds{-1};
    };
    Seconds due = day_of(MONDAY) + DAY;
    EXPECT_EQ(next_review(), due);
    for (int days : {2, 4, 8, 16, 32, 64, 90, 90}) {
        EXPECT_TRUE(place(due - 1).due.empty()) << days;
        EXPECT_EQ(place(due).due, std::vector<const Skill*>{&facts}) << days;
        // Not yet due: wrong, and no review.
        history.push_back({facts.id, due - 60, "early", true, false});
        EXPECT_EQ(next_review(), due) << days;
        // Answered right in the afternoon of the day it fell due.
        Seconds answered = due + 15 * 3600;
        history.push_back({facts.id, answered, "review", true, true});
        due = day_of(answered) + days * DAY;
        EXPECT_EQ(next_review(), due) << days;
    }
    history.push_back({facts.id, due + 60, "review", true, false});
    EXPECT_EQ(place(due + 120).current, &facts);
    EXPECT_TRUE(place(due + 120).reviews.empty());
    auto again = tries(facts, "yyyyyy", "cccddd", due + DAY);
    history.insert(history.end(), again.begin(), again.end());
    EXPECT_NE(place(due + 2 * DAY).current, &facts);
    EXPECT_EQ(next_review(), day_of(history.back().at) + DAY);
}

TEST(Path, ReviewsAreOneProblemInFourAndTakeTurns) {
    auto path = skill_path(Operation::SUBTRACTION);
    std::vector<Attempt> history;
    for (int s = 0; s < 3; ++s) {
        auto mastered = tries(path[static_cast<std::size_t>(s)], "yyyyyy", "aaabbb", MONDAY + s * 10);
        history.insert(history.end(), mastered.begin(), mastered.end());
    }
    // Three skills mastered and due for their first review; the fourth is being learnt.
    Seconds now = MONDAY + 2 * DAY;
    PathDrill drill(Operation::SUBTRACTION, history, now, "today", 7);
    ASSERT_EQ(drill.place().current, &path[3]);
    ASSERT_EQ(drill.place().due.size(), 3u);
    const Skill* last_review = nullptr;
    for (int k = 1; k <= 12; ++k) {
        auto next = drill.next();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->review, k % REVIEW_EVERY == 0) << k;
        if (next->review) {
            EXPECT_NE(next->skill, &path[3]);
            EXPECT_NE(next->skill, last_review) << k;
            last_review = next->skill;
        } else {
            EXPECT_EQ(next->skill, &path[3]) << k;
        }
        drill.answered(*next->skill, true, true, now + k);
    }
}

TEST(Path, ADrillGoesOnWithTheProblemsItsSkillHasNotPosedYet) {
    const Skill& first = skill_path(Operation::MULTIPLICATION)[0];
    auto problems = skill_problems(first, 7, 8);
    PathDrill today(Operation::MULTIPLICATION, tries(first, "nnnnn", "aaaaa", MONDAY), MONDAY + DAY, "b", 7);
    auto next = today.next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->problem, problems[5]);
}

}  // namespace

namespace {

TEST(Path, APupilSentBackToAMasteredSkillLearnsItAgain) {
    auto path = skill_path(Operation::SUBTRACTION);
    auto history = tries(path[0], "yyyyyy", "aaabbb", MONDAY);
    auto borrowing = tries(path[1], "yyyyyy", "aaabbb", MONDAY + 100);
    history.insert(history.end(), borrowing.begin(), borrowing.end());
    PathDrill drill(Operation::SUBTRACTION, history, MONDAY + 200, "c", 7);
    ASSERT_EQ(drill.place().current, &path[2]);
    drill.send_back(path[1], MONDAY + 210);
    EXPECT_EQ(drill.place().current, &path[1]);
    // Its problems go on from those already posed, not from the first again.
    EXPECT_EQ(drill.next()->problem, skill_problems(path[1], 7, 7).back());
    // Five of six right over two sessions again, and the path goes on.
    auto again = tries(path[1], "yyyyyy", "ccddd" "d", MONDAY + 300);
    history = drill.history();
    history.insert(history.end(), again.begin(), again.end());
    EXPECT_EQ(place_on_path(Operation::SUBTRACTION, history, MONDAY + 400).current, &path[2]);
    history.resize(history.size() - 2);
    EXPECT_EQ(place_on_path(Operation::SUBTRACTION, history, MONDAY + 400).current, &path[1]);
}

}  // namespace
