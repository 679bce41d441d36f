#include "skills/path.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <set>
#include <utility>

namespace skills {

namespace {

// The first tries at a skill since the pupil was last sent back to it.
std::vector<const Attempt*> first_tries(const Skill& skill, const std::vector<Attempt>& history) {
    std::vector<const Attempt*> tries;
    for (const Attempt& attempt : history) {
        if (attempt.skill != skill.id) continue;
        if (attempt.sent_back) tries.clear();
        else if (attempt.first_try) tries.push_back(&attempt);
    }
    return tries;
}

int tries_posed(const Skill& skill, const std::vector<Attempt>& history) {
    return static_cast<int>(std::count_if(history.begin(), history.end(), [&skill](const Attempt& a) {
        return a.skill == skill.id && a.first_try && !a.sent_back;
    }));
}

// When the skill was mastered: the first try that made 5 of the last 6 right,
// the 6 from two sessions or more.
std::optional<Seconds> mastered_at(const std::vector<const Attempt*>& tries) {
    std::deque<const Attempt*> last;
    for (const Attempt* attempt : tries) {
        last.push_back(attempt);
        if (static_cast<int>(last.size()) > MASTERY_TRIES) last.pop_front();
        if (static_cast<int>(last.size()) < MASTERY_TRIES) continue;
        auto right = std::count_if(last.begin(), last.end(), [](const Attempt* a) { return a->right; });
        std::set<std::string> sessions;
        for (const Attempt* a : last) sessions.insert(a->session);
        if (right >= MASTERY_RIGHT && static_cast<int>(sessions.size()) >= MASTERY_SESSIONS) return attempt->at;
    }
    return std::nullopt;
}

// When the next review of a skill mastered at `mastered` falls due; none once
// all are done. A review is done by a right first try once it is due.
std::optional<Seconds> next_review(Seconds mastered, const std::vector<const Attempt*>& tries) {
    std::size_t done = 0;
    for (const Attempt* attempt : tries)
        if (done < std::size(REVIEW_DAYS) && attempt->right && attempt->at >= mastered + REVIEW_DAYS[done] * DAY)
            ++done;
    if (done == std::size(REVIEW_DAYS)) return std::nullopt;
    return mastered + REVIEW_DAYS[done] * DAY;
}

}  // namespace

bool is_stuck(const Skill& skill, const std::vector<Attempt>& history, const std::string& session) {
    std::vector<bool> rights;
    for (const Attempt& a : history)
        if (a.skill == skill.id && a.session == session && a.first_try && !a.sent_back) rights.push_back(a.right);
    if (static_cast<int>(rights.size()) < STUCK_TRIES) return false;
    auto right = std::count(rights.end() - MASTERY_TRIES, rights.end(), true);
    return right < MASTERY_RIGHT;
}

PathPlace place_on_path(Operation operation, const std::vector<Attempt>& history, Seconds now) {
    PathPlace place;
    std::vector<std::pair<Seconds, const Skill*>> due;
    for (const Skill& skill : skill_path(operation)) {
        auto tries = first_tries(skill, history);
        auto mastered = mastered_at(tries);
        if (!mastered) {
            if (!place.current) place.current = &skill;
            continue;
        }
        place.mastered.push_back(&skill);
        auto review = next_review(*mastered, tries);
        if (review && *review <= now) due.emplace_back(*review, &skill);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [when, skill] : due) place.due.push_back(skill);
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
    if (!place_.due.empty() && (posed_ % REVIEW_EVERY == 0 || !skill)) {
        // Reviews take turns: never the same skill twice running while another is due.
        auto other = std::find_if(place_.due.begin(), place_.due.end(), [this](const Skill* s) { return s != last_review_; });
        skill = other != place_.due.end() ? *other : place_.due.front();
        last_review_ = skill;
        review = true;
    }
    if (!skill) return std::nullopt;
    int& drawn = drawn_[static_cast<std::size_t>(skill - all_skills().data())];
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
    bool was_current = place_.current == &skill;
    place_ = place_on_path(operation_, history_, now_);
    if (!stuck_ && first_try && is_stuck(skill, history_, session_)) stuck_ = &skill;
    return was_current && place_.current != &skill ? &skill : nullptr;
}

}  // namespace skills
