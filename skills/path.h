// The path through an operation's skills for one pupil: the skill being
// learnt, the skills mastered, and the reviews they come due for, worked out
// from the pupil's answers and the time now, nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skills/skills.h"

namespace skills {

using Seconds = std::int64_t;  // since 1970-01-01 UTC
inline constexpr Seconds DAY = 24 * 60 * 60;

// A mastered skill comes back for review a day after the day it was
// mastered; each review answered right doubles the days to the next, counted
// from the day it was answered, up to REVIEW_MOST_DAYS. One answered wrong
// sends the skill back to practice, and once mastered again it starts at a day.
inline constexpr int REVIEW_FIRST_DAYS = 1, REVIEW_MOST_DAYS = 90;
// Mastered: this many of the last first tries right, from two sessions or more.
inline constexpr int MASTERY_RIGHT = 5, MASTERY_TRIES = 6, MASTERY_SESSIONS = 2;
// About one problem in this many is a review, when one is due.
inline constexpr int REVIEW_EVERY = 4;
// Stuck on a skill: this many first tries at it in one drill, and fewer than
// MASTERY_RIGHT of the last MASTERY_TRIES of them right.
inline constexpr int STUCK_TRIES = 10;

// One answer to a problem of a skill.
struct Attempt {
    std::string skill;    // the skill's id
    Seconds at = 0;
    std::string session;  // the drill it was given in
    bool first_try = true;
    bool right = false;
    // Not an answer: the pupil sent back to the skill (an error of its written
    // step showed); it is mastered again only by the tries after this.
    bool sent_back = false;
};

// A mastered skill's next review.
struct Review {
    const Skill* skill;
    Seconds due;  // from this moment on
};

struct PathPlace {
    const Skill* current = nullptr;  // none when the whole path is mastered
    std::vector<const Skill*> mastered;  // in the order of the path
    std::vector<const Skill*> due;       // mastered skills due for review now, the longest due first
    std::vector<Review> reviews;         // every mastered skill's next review, in the order of the path
};

// The start of the UTC day a moment falls in.
Seconds day_of(Seconds at);

// Since when the skill is learnt afresh: the moment the pupil was last sent
// back to it or answered its review wrong; 0 when neither happened.
Seconds learning_since(const Skill& skill, const std::vector<Attempt>& history);

// Where a pupil stands on the operation's path, from its answers in the order given.
PathPlace place_on_path(Operation operation, const std::vector<Attempt>& history, Seconds now);

// One drill on the path: which skill each problem comes from, and what the
// pupil's answers change. The problems of a skill follow the test number.
class PathDrill {
public:
    PathDrill(Operation operation, std::vector<Attempt> history, Seconds now, std::string session,
              std::int16_t test_number);

    // The problem to pose next and its skill; none when the path is all mastered
    // and nothing is due.
    struct Next {
        Problem problem;
        const Skill* skill;
        bool review;
    };
    std::optional<Next> next();

    // An answer to the problem of `skill` last given by next(). The skill it
    // masters, if it does.
    const Skill* answered(const Skill& skill, bool first_try, bool right, Seconds at);

    // Back to a mastered skill: it is learnt again from the next problem on.
    void send_back(const Skill& skill, Seconds at);

    // The skill this drill's first tries have shown the pupil stuck on; none
    // while it is not.
    const Skill* stuck() const { return stuck_; }
    // The rest of the drill poses the skill's easiest problems, nothing else.
    void practise_easiest(const Skill& skill);

    const PathPlace& place() const { return place_; }
    const std::vector<Attempt>& history() const { return history_; }

private:
    Operation operation_;
    std::vector<Attempt> history_;
    Seconds now_;
    std::string session_;
    std::int16_t test_number_;
    PathPlace place_;
    int posed_ = 0;
    const Skill* last_review_ = nullptr;
    std::vector<int> drawn_;  // per skill of all_skills(): problems drawn so far
    const Skill* stuck_ = nullptr;
    std::vector<Problem> easiest_;  // once stuck, posed in turn
    std::size_t easiest_posed_ = 0;
    const Skill* easiest_skill_ = nullptr;
};

// Whether the first tries at the skill in the session, of the answers given,
// show the pupil stuck on it.
bool is_stuck(const Skill& skill, const std::vector<Attempt>& history, const std::string& session);

}  // namespace skills
