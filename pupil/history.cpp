/*
 * Turns the recorded answers of a pupil into the attempts the skills path is worked out from.
 * path_history walks the answers in order, adds an attempt for those on the path, and passes the
 * ones that read as numbers to SendingBack, whose newly named errors add attempts that send the
 * pupil back. PupilHistory reads the records once and keeps what it read.
 */
#include "pupil/history.h"

#include <algorithm>
#include <utility>

#include "core/number_reading.h"

namespace pupil {

// Goes by the error's name to a skill id in the operations table, then to the skill itself;
// newly_named tests the result for null.
const skills::Skill* skill_of_error(diagnosis::ErrorId error) {
    return skills::find_skill(operations::skill_of_error(diagnosis::error_name(error)));
}

// Compares addresses, not ids, so the skill passed must be the very object the place points to,
// not a copy.
bool is_mastered(const skills::Skill& skill, const skills::PathPlace& place) {
    return std::find(place.mastered.begin(), place.mastered.end(), &skill) != place.mastered.end();
}

// The values are given by position and must follow the order of PastAnswer's fields.
PastAnswer past_answer(const records::Answer& a) {
    return {a.top,   a.bottom,       a.attempt,         a.right, a.lesson, a.lessons_before, records::seconds_since_1970(a.answered_at),
            a.drill, a.answer_typed, a.remainder_typed, a.extra, helped_on_board(a.steps)};
}

std::vector<PastAnswer> past_answers(const std::vector<records::Answer>& rows) {
    std::vector<PastAnswer> past;
    past.reserve(rows.size());
    for (const records::Answer& a : rows) past.push_back(past_answer(a));
    return past;
}

const PupilHistory::Known* PupilHistory::known() {
    if (!known_) {
        std::string pupil = records_.pupil_name();
        // Nothing is stored for an unnamed pupil, so a later call asks again.
        if (pupil.empty()) return nullptr;
        known_ = Known{std::move(pupil), records_.past_answers(tutor_), records_.past_stuck(tutor_)};
    }
    return &*known_;
}

void PupilHistory::keep_stuck(const StuckFact& fact) {
    // Reading the records first matters: read after the fact is kept, they could already hold it,
    // and push_back would list it twice. With no pupil named the fact is dropped.
    if (!known()) return;
    records_.keep_stuck(tutor_, fact);
    known_->stuck.push_back(fact);
}

bool right_at_first_try(const Try& answer) {
    return answer.right && answer.attempt == 1 && answer.lessons_before == 0 && !answer.helped;
}

bool helped_on_board(std::string_view steps) { return steps.find_first_of("!?") != std::string_view::npos; }

bool right_at_first_try(const records::Answer& answer) {
    return right_at_first_try({answer.right, answer.attempt, answer.lessons_before, helped_on_board(answer.steps)});
}

std::optional<diagnosis::Observation> observation_of(const PastAnswer& a, diagnosis::Operation operation) {
    std::optional<std::int32_t> value = decimal_answer(a.answer_typed);
    if (a.lesson || !value) return std::nullopt;
    // The remainder stays 0 outside division, whatever remainder_typed holds.
    diagnosis::Answer answer{*value, 0};
    if (operation == diagnosis::Operation::DIVISION) {
        std::optional<std::int32_t> remainder = decimal_answer(a.remainder_typed);
        if (!remainder) return std::nullopt;
        answer.remainder = *remainder;
    }
    return diagnosis::Observation{{operation, a.top, a.bottom}, answer};
}

SendingBack::SendingBack(skills::Operation operation) : operation_(operation) {}

// Compares the errors named before and after the answer is added, so one that stays named is not
// reported again. Two errors that lead to the same skill, as mul-no-shift and mul-column-by-column
// do, give it once.
std::vector<const skills::Skill*> SendingBack::newly_named(const diagnosis::Observation& answer) {
    std::vector<diagnosis::ErrorId> before = diagnosis_.named();
    diagnosis_.add(answer);
    std::vector<const skills::Skill*> skills;
    for (diagnosis::ErrorId error : diagnosis_.named()) {
        if (std::find(before.begin(), before.end(), error) != before.end()) continue;
        const skills::Skill* skill = skill_of_error(error);
        if (skill && std::find(skills.begin(), skills.end(), skill) == skills.end()) skills.push_back(skill);
    }
    return skills;
}

std::vector<skills::Attempt> path_history(skills::Operation operation, const std::vector<PastAnswer>& answers,
                                          SendingBack* errors) {
    SendingBack own(operation);
    // A SendingBack passed in goes on from the answers it has already followed. It should be for
    // the same operation, since its own operation is the one the answers are observed under.
    SendingBack& sending = errors ? *errors : own;
    std::vector<skills::Attempt> history;
    for (const PastAnswer& answer : answers) {
        if (answer.lesson) continue;
        // An extra problem adds no attempt for its skill, but its answer still goes to the
        // diagnosis below.
        const skills::Skill* skill = answer.extra ? nullptr : skills::skill_of(operation, {answer.top, answer.bottom});
        if (skill) {
            bool first = answer.attempt == 1;
            // A right first answer after one lesson is recorded as first but not right; a second
            // answer counts as right whenever it is.
            bool right = first ? right_at_first_try({answer.right, answer.attempt, answer.lessons_before, answer.helped})
                               : answer.right;
            history.push_back({skill->id, answer.at, answer.drill, first, right});
        }
        auto observed = observation_of(answer, sending.operation());
        if (!observed) continue;
        // What is mastered is worked out only when an error comes to be named: seldom.
        auto back = sending.answered(*observed, [&](const skills::Skill& s) {
            return is_mastered(s, skills::place_on_path(operation, history, answer.at));
        });
        // Added once answered has returned, so the skills one answer sends back are judged on the
        // same history, which already holds that answer's own attempt.
        for (const skills::Skill* s : back) history.push_back({s->id, answer.at, answer.drill, false, false, true});
    }
    return history;
}

}  // namespace pupil
