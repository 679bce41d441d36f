// Practice that fits the child, when a level is asked for or a pupil named:
// after a second wrong answer the way out ("Type 9999 and I will show you
// how."), a score at the end of each drill, and with a pupil the problems of
// its path, the skill it is learning with reviews of those it has mastered.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diagnosis/diagnose.h"
#include "shell/drill_events.h"
#include "shell/tutor.h"
#include "skills/path.h"

namespace shell {

inline constexpr const char* WAY_OUT = "Type 9999 and I will show you how.";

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
};

// Where a pupil's name and answers come from: the follower that keeps its records.
struct PupilAnswers {
    virtual ~PupilAnswers() = default;
    // Empty until the pupil is named.
    virtual std::string pupil_name() const = 0;
    // At a tutor, oldest first.
    virtual std::vector<PastAnswer> past_answers(const std::string& tutor) = 0;
};

// A recorded answer as the diagnosis reads it: a number typed (and a remainder
// in division); none for a lesson asked for or an answer that is no number.
std::optional<diagnosis::Observation> observation_of(const PastAnswer& answer, diagnosis::Operation operation);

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

class Practice : public DrillEvents {
public:
    // also: a follower told everything too (the pupil's records); clock: the
    // time now; answers: where the pupil named at the tutor's start is looked up
    // (its path then chooses the level and the problems).
    Practice(const Tutor& tutor, std::optional<PupilPath> pupil, DrillEvents* also,
             std::function<skills::Seconds()> clock, PupilAnswers* answers = nullptr);

    // The level the problems start at: the pupil's current skill's, else none.
    std::optional<int> pupil_level() const;
    // The pupil's answers, those of this run's drills included.
    const std::vector<skills::Attempt>& history() const;

    void tutor_started(TutorScreen& screen) override;
    // The level of the skill the pupil named at the start is learning.
    std::optional<int> level_chosen() override { return level_chosen_; }
    std::string worksheet_printed(const PrintedWorksheet& printed) override;
    void drill_started(const DrillStart& start) override;
    std::optional<Problem> problem_to_pose(int k) override;
    void problem_posed(const PosedProblem& problem) override;
    std::vector<std::string> answer_given(const GivenAnswer& answer) override;
    void lesson_asked(const PosedProblem& problem) override;
    std::optional<LessonMark> lesson_mark(const PosedProblem& problem) override { return also_.lesson_mark(problem); }
    void lesson_given(const GivenLesson& lesson) override;
    std::vector<Problem> extra_problems(const PosedProblem& problem) override;
    void drill_ended(const DrillEnd& end) override;

private:
    const Tutor& tutor_;
    std::optional<skills::Operation> operation_;
    std::optional<PupilPath> pupil_;
    DrillEvents& also_;
    DrillEvents none_;
    const std::vector<skills::Attempt> no_history_;  // a pupil not yet named
    std::function<skills::Seconds()> clock_;
    PupilAnswers* answers_;
    std::optional<skills::PathDrill> path_;
    std::optional<int> level_chosen_;
    const skills::Skill* posed_skill_ = nullptr;  // of the problem on the board
    bool lesson_before_answer_ = false;           // 9999 before its first answer
    const skills::Skill* mastered_ = nullptr;     // in this drill, the last
    int drills_ = 0;                              // of this run, each a session
    // The pupil's answers, its records' and this run's, for the errors they show.
    std::optional<SendingBack> errors_;
    void send_back_for_errors(const GivenAnswer& answer);
};

// The skill whose written step an error shows in.
const skills::Skill* skill_of_error(diagnosis::ErrorId error);

// The score screen at a drill's end, its lines; `next` the skill that comes
// after one mastered, none when none was mastered.
std::vector<std::string> score_lines(const DrillEnd& end, const skills::Skill* mastered, const skills::Skill* next);

}  // namespace shell
