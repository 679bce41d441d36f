// Practice that fits the child, when a level is asked for or a pupil named:
// after a second wrong answer the way out ("Type 9999 and I will show you
// how."), a score at the end of each drill, and with a pupil the problems of
// its path, the skill it is learning with reviews of those it has mastered.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/words.h"
#include "pupil/history.h"
#include "shell/drill_events.h"
#include "shell/tutor.h"
#include "skills/path.h"

namespace shell {

inline constexpr const char* WAY_OUT = N_("Type 9999 and I will show you how.");
// A pupil stuck on a skill: the next problem's lesson comes by itself.
inline constexpr const char* TOGETHER = N_("Let us work this one together.");

using pupil::PastAnswer;
using pupil::PupilAnswers;
using pupil::PupilPath;

class Practice : public DrillEvents {
public:
    // clock: the time now; history: the answers of the pupil named at the
    // tutor's start (its path then chooses the level and the problems).
    Practice(const Tutor& tutor, std::optional<PupilPath> pupil, std::function<skills::Seconds()> clock,
             pupil::PupilHistory* history = nullptr);

    // The level the problems start at: the pupil's current skill's, else none.
    std::optional<int> pupil_level() const;
    // The pupil's answers, those of this run's drills included.
    const std::vector<skills::Attempt>& history() const;

    void tutor_started(TutorScreen& screen) override;
    // The level of the skill the pupil named at the start is learning.
    std::optional<int> level_chosen() override { return level_chosen_; }
    void drill_started(const DrillStart& start) override;
    std::optional<Problem> problem_to_pose(int k) override;
    std::vector<std::string> answer_given(const GivenAnswer& answer) override;
    void lesson_asked(const PosedProblem& problem) override;
    bool lesson_first(const PosedProblem& problem) override;
    // After a lesson, or an error named, the skill's next problems are worked
    // on the board: a worked start, then none written, until two are done
    // with no cell written for the child.
    std::optional<int> steps_to_take(const PosedProblem& problem) override;
    void drill_ended(const DrillEnd& end) override;
    // The times the pupil was found stuck at this tutor, this run's too.
    const std::vector<pupil::StuckFact>& stuck() const { return stuck_; }

private:
    std::optional<skills::Operation> operation_;
    std::string tutor_name_;
    std::optional<PupilPath> pupil_;
    const std::vector<skills::Attempt> no_history_;  // a pupil not yet named
    std::function<skills::Seconds()> clock_;
    pupil::PupilHistory* history_;
    std::optional<skills::PathDrill> path_;
    std::optional<int> level_chosen_;
    const skills::Skill* posed_skill_ = nullptr;  // of the problem on the board
    int lessons_before_answer_ = 0;               // 9999s before its first answer
    const skills::Skill* mastered_ = nullptr;     // in this drill, the last
    int drills_ = 0;                              // of this run, each a session
    // The pupil's answers, its records' and this run's, for the errors they show.
    std::optional<pupil::SendingBack> errors_;
    void send_back_for_errors(const GivenAnswer& answer);
    // The skills whose lesson fades into practice, and how far.
    struct Fading {
        const skills::Skill* skill;
        bool worked_start = true;  // the next problem comes with its first cells written
        int done = 0;              // problems done in steps with no cell written for the child
    };
    std::vector<Fading> fading_;
    std::optional<PosedProblem> lesson_on_;  // the problem of the last lesson
    Fading* fading(const skills::Skill* skill);
    void start_fading(const skills::Skill* skill);
    void faded(const GivenAnswer& answer);
    // Stuck: kept, then the easiest problems and the next problem's lesson.
    std::vector<pupil::StuckFact> stuck_;
    int problems_in_drill_ = 0;
    int posing_ = 0;              // the drill's problem on the board, from 0
    bool together_due_ = false;   // said once the problem on the board is done
    bool lesson_first_ = false;   // for the next problem
    void stuck_on(const skills::Skill& skill);
};

// The score screen at a drill's end, its lines; `next` the skill that comes
// after one mastered, none when none was mastered.
std::vector<std::string> score_lines(const DrillEnd& end, const skills::Skill* mastered, const skills::Skill* next);

}  // namespace shell
