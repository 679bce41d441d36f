// What the records tell of a pupil at a tutor: its answers as the path and
// the coach read them, what the diagnosis observes in them, and the path's
// history they give.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/diagnose.h"
#include "records/records.h"
#include "skills/path.h"

namespace pupil {

// A pupil's answers so far, each with its skill.
struct PupilPath {
    std::string pupil;
    std::vector<skills::Attempt> history;
};

// One answer of a pupil as its records keep it.
struct PastAnswer {
    int top = 0, bottom = 0;  // as posed: division dividend and divisor
    int attempt = 1;          // 1 for the first answer to the problem
    bool right = false;
    bool lesson = false;      // a 9999 that asked for the lesson
    int lessons_before = 0;   // lessons asked for on the problem before this answer
    skills::Seconds at = 0;
    std::string drill;        // which drill it was given in
    std::string answer_typed, remainder_typed;  // as typed (division: the quotient and the remainder)
    bool extra = false;       // a problem the coach added, off the path
    bool helped = false;      // worked on the board with a cell wrong or a hint asked
};

// A drill in which the pupil was found stuck on a skill.
struct StuckFact {
    std::string skill;  // the skill's id
    skills::Seconds at = 0;
};

// Where a pupil's name and answers come from: the follower that keeps its records.
struct PupilAnswers {
    virtual ~PupilAnswers() = default;
    // Empty until the pupil is named.
    virtual std::string pupil_name() const = 0;
    // At a tutor, oldest first.
    virtual std::vector<PastAnswer> past_answers(const std::string& tutor) = 0;
    // The times the pupil was stuck at a tutor, oldest first; none where nothing keeps them.
    virtual std::vector<StuckFact> past_stuck(const std::string& /*tutor*/) { return {}; }
    // Kept among the pupil's records at that tutor.
    virtual void keep_stuck(const std::string& /*tutor*/, const StuckFact&) {}
};

// One try at a problem, as far as its being right at the first try goes.
struct Try {
    bool right = false;
    int attempt = 1;         // 1: no wrong answer to the problem before it
    int lessons_before = 0;  // lessons asked for on the problem before it
    bool helped = false;     // worked on the board: a cell wrong, a hint asked or a cell written
};

// Right at the first try: right, with no wrong answer and no lesson before it
// on the problem, and on the board no cell wrong, no hint and no cell written. The drill's score, the path and the report count it so.
bool right_at_first_try(const Try& answer);
// A problem worked on the board, as its records keep the cells tried, had a
// cell wrong ("!", a cell written for the child too) or a hint asked ("?").
bool helped_on_board(std::string_view steps);
// The same of an answer as its records keep it.
bool right_at_first_try(const records::Answer& answer);

// The pupil's name and answers at one tutor, read from its records once a
// run: the path and the coach take the same.
class PupilHistory {
public:
    struct Known {
        std::string pupil;
        std::vector<PastAnswer> answers;  // oldest first
        std::vector<StuckFact> stuck;     // oldest first, this run's too
    };
    PupilHistory(PupilAnswers& records, std::string tutor) : records_(records), tutor_(std::move(tutor)) {}
    // Read the first time it is asked for once the pupil is named; none before.
    const Known* known();
    // Kept in the records, and known from now on.
    void keep_stuck(const StuckFact& fact);

private:
    PupilAnswers& records_;
    std::string tutor_;
    std::optional<Known> known_;
};

// A row of the records as the path reads it.
PastAnswer past_answer(const records::Answer& row);
std::vector<PastAnswer> past_answers(const std::vector<records::Answer>& rows);

// A recorded answer as the diagnosis reads it: a number typed (and a remainder
// in division), read as the drill reads it, the operands as posed; none for a
// lesson asked for or an answer that is no number.
std::optional<diagnosis::Observation> observation_of(const PastAnswer& answer, diagnosis::Operation operation);

// The skill whose written step an error shows in.
const skills::Skill* skill_of_error(diagnosis::ErrorId error);

// The errors named in a pupil's answers at a tutor, followed answer by
// answer: an error coming to be named sends the pupil back to the skill where
// it shows, when that skill is mastered then. The same rule in a drill and
// over the records, so the place a run leaves is the place the next starts at.
class SendingBack {
public:
    explicit SendingBack(skills::Operation operation);
    // One more answer, of any problem; the skills the errors it made named send
    // the pupil back to, of those `mastered` says are.
    template <typename Mastered>
    std::vector<const skills::Skill*> answered(const diagnosis::Observation& answer, Mastered mastered) {
        std::vector<const skills::Skill*> back;
        for (const skills::Skill* skill : newly_named(answer))
            if (mastered(*skill)) back.push_back(skill);
        return back;
    }
    diagnosis::Operation operation() const { return operation_; }

private:
    diagnosis::Operation operation_;
    diagnosis::RunningDiagnosis diagnosis_;
    std::vector<const skills::Skill*> newly_named(const diagnosis::Observation& answer);
};

// The answers on the path: each with the skill its problem needs (those off
// the path left out); a first answer after a lesson counts as not known; the
// pupil sent back where an error of a mastered step came to be named.
// `errors`, if given, is left where the answers leave it.
std::vector<skills::Attempt> path_history(skills::Operation operation, const std::vector<PastAnswer>& answers,
                                          SendingBack* errors = nullptr);

// Whether the skill is among those the place has mastered.
bool is_mastered(const skills::Skill& skill, const skills::PathPlace& place);

}  // namespace pupil
