/*
 * Replays a pupil's attempts to decide which skill of an operation comes next, and runs one drill
 * on that decision. skill_state reads the attempts of one skill, place_on_path joins the states
 * along the path, and PathDrill keeps the result in place_. Mastery is not stored: answered and
 * send_back append to history_ and work place_ out anew, so the attempts must stand in the order
 * they happened. Skills are told apart by address, so PathDrill must be given elements of
 * all_skills(), not copies.
 */
#include "skills/path.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <set>
#include <utility>

namespace skills {

namespace {

int tries_posed(const Skill& skill, const std::vector<Attempt>& history) {
    return static_cast<int>(std::count_if(history.begin(), history.end(), [&skill](const Attempt& a) {
        return a.skill == skill.id && a.first_try && !a.sent_back;
    }));
}

// A skill as its first tries leave it: mastered (5 of the last 6 right, the 6
// from two sessions or more) and when its next review is due. A first try
// once the review is due is the review: right, the days to the next double;
// wrong, the skill is learnt again from it on, as when the pupil is sent back.
struct SkillState {
    bool mastered = false;
    Seconds due = 0;
    // Days from the mastery or the last right review to the next one: 1, 2, 4 and so on to 64,
    // then 90.
    int days = REVIEW_FIRST_DAYS;
    Seconds learning_since = 0;  // when it was last sent back or failed its review
};

SkillState skill_state(const Skill& skill, const std::vector<Attempt>& history) {
    SkillState state;
    std::deque<const Attempt*> last;
    for (const Attempt& attempt : history) {
        if (attempt.skill != skill.id) continue;
        if (attempt.sent_back) {
            last.clear();
            // Clears the mastery, the due time and the days as well, so six new first tries are
            // needed.
            state = {.learning_since = attempt.at};
            continue;
        }
        if (!attempt.first_try) continue;
        if (state.mastered) {
            // Practice before the review is due changes nothing, right or wrong.
            if (attempt.at < state.due) continue;
            if (attempt.right) {
                state.days = std::min(2 * state.days, REVIEW_MOST_DAYS);
                // Counted from the day of the answer, not the due day: a first review answered
                // right on day 10 comes back at the start of day 12.
                state.due = day_of(attempt.at) + state.days * DAY;
                continue;
            }
            // The wrong review goes on to the push below as the first of the new six, so the next
            // five must all be right for mastery at the sixth.
            last.clear();
            state = {.learning_since = attempt.at};
        }
        last.push_back(&attempt);
        if (static_cast<int>(last.size()) > MASTERY_TRIES) last.pop_front();
        if (static_cast<int>(last.size()) < MASTERY_TRIES) continue;
        auto right = std::count_if(last.begin(), last.end(), [](const Attempt* a) { return a->right; });
        std::set<std::string> sessions;
        for (const Attempt* a : last) sessions.insert(a->session);
        // Six right tries in one session do not master the skill; a seventh right one in another
        // session does.
        if (right >= MASTERY_RIGHT && static_cast<int>(sessions.size()) >= MASTERY_SESSIONS)
            state = {true, day_of(attempt.at) + REVIEW_FIRST_DAYS * DAY, REVIEW_FIRST_DAYS, state.learning_since};
    }
    return state;
}

}  // namespace

bool is_stuck(const Skill& skill, const std::vector<Attempt>& history, const std::string& session) {
    std::vector<bool> rights;
    for (const Attempt& a : history)
        if (a.skill == skill.id && a.session == session && a.first_try && !a.sent_back) rights.push_back(a.right);
    // STUCK_TRIES must not fall below MASTERY_TRIES, or the range below would begin before the
    // vector does.
    if (static_cast<int>(rights.size()) < STUCK_TRIES) return false;
    auto right = std::count(rights.end() - MASTERY_TRIES, rights.end(), true);
    return right < MASTERY_RIGHT;
}

// The second remainder serves moments before 1970: for -1 it gives 86399, so the day starts at
// -86400.
Seconds day_of(Seconds at) { return at - ((at % DAY) + DAY) % DAY; }

Seconds learning_since(const Skill& skill, const std::vector<Attempt>& history) {
    return skill_state(skill, history).learning_since;
}

PathPlace place_on_path(Operation operation, const std::vector<Attempt>& history, Seconds now) {
    PathPlace place;
    for (const Skill& skill : skill_path(operation)) {
        SkillState state = skill_state(skill, history);
        if (!state.mastered) {
            // Only the first unmastered skill is current; the loop goes on, for later ones may be
            // mastered and have reviews.
            if (!place.current) place.current = &skill;
            continue;
        }
        place.mastered.push_back(&skill);
        place.reviews.push_back({&skill, state.due});
    }
    std::vector<Review> due;
    for (const Review& review : place.reviews)
        if (review.due <= now) due.push_back(review);
    std::stable_sort(due.begin(), due.end(), [](const Review& a, const Review& b) { return a.due < b.due; });
    for (const Review& review : due) place.due.push_back(review.skill);
    return place;
}

PathDrill::PathDrill(Operation operation, std::vector<Attempt> history, Seconds now, std::string session,
                     std::int16_t test_number)
    : operation_(operation), history_(std::move(history)), now_(now), session_(std::move(session)),
      test_number_(test_number), place_(place_on_path(operation, history_, now)), drawn_(all_skills().size(), 0) {
    // A pupil's problems of a skill go on where its last drill left them.
    for (std::size_t s = 0; s < all_skills().size(); ++s)
        drawn_[s] = tries_posed(all_skills()[s], history_);
}

void PathDrill::practise_easiest(const Skill& skill) {
    easiest_skill_ = &skill;
    easiest_ = easiest_problems(skill, test_number_);
    easiest_posed_ = 0;
}

std::optional<PathDrill::Next> PathDrill::next() {
    ++posed_;
    if (easiest_skill_ && !easiest_.empty())
        return Next{easiest_[easiest_posed_++ % easiest_.size()], easiest_skill_, false};
    const Skill* skill = place_.current;
    bool review = false;
    // With a skill still to learn, problems 4, 8, 12 and so on are reviews; with none, each
    // problem is, while one is due.
    if (!place_.due.empty() && (posed_ % REVIEW_EVERY == 0 || !skill)) {
        // Reviews take turns: never the same skill twice running while another is due.
        auto other = std::find_if(place_.due.begin(), place_.due.end(), [this](const Skill* s) { return s != last_review_; });
        skill = other != place_.due.end() ? *other : place_.due.front();
        last_review_ = skill;
        review = true;
    }
    if (!skill) return std::nullopt;
    int& drawn = drawn_[static_cast<std::size_t>(skill - all_skills().data())];
    // Makes the skill's problems from the first and takes the last: after three drawn, it asks for
    // four. The count is at least 1, so back() has an element.
    Problem problem = skill_problems(*skill, test_number_, ++drawn).back();
    return Next{problem, skill, review};
}

void PathDrill::send_back(const Skill& skill, Seconds at) {
    now_ = std::max(now_, at);
    history_.push_back(Attempt{skill.id, at, session_, false, false, true});
    place_ = place_on_path(operation_, history_, now_);
}

const Skill* PathDrill::answered(const Skill& skill, bool first_try, bool right, Seconds at) {
    now_ = std::max(now_, at);
    history_.push_back(Attempt{skill.id, at, session_, first_try, right});
    // Read before place_ is rebuilt: the skill is reported only if this answer ends its turn as
    // current, so a review gives null.
    bool was_current = place_.current == &skill;
    place_ = place_on_path(operation_, history_, now_);
    // Set once and kept; later right answers do not clear it.
    if (!stuck_ && first_try && is_stuck(skill, history_, session_)) stuck_ = &skill;
    return was_current && place_.current != &skill ? &skill : nullptr;
}

}  // namespace skills
