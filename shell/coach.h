// The coach: follows a drill beside the pupil's records. After a wrong answer
// that a systematic error explains it says, below the verdict, what went
// wrong at that step, and the first time in a run for each error the idea
// behind the step, in place value; once the error is named, the next lesson marks the step
// where the pupil's answer parts from the right one, and two problems made to
// show the error follow it (six at most in a drill).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagnosis/diagnose.h"
#include "shell/drill_events.h"
#include "pupil/sheet.h"
#include "shell/practice.h"

namespace shell {

// The coach is on with the pupil's records, or when QUORVIK_COACH=1 asks for
// it; QUORVIK_COACH=0 keeps it off.
bool coach_wanted(bool records_on);

class Coach : public DrillEvents {
public:
    // past: the pupil's earlier answers (from its records), if any.
    explicit Coach(pupil::PupilHistory* past = nullptr) : past_(past) {}

    void drill_started(const DrillStart& start) override;
    std::vector<std::string> answer_given(const GivenAnswer& answer) override;
    std::optional<LessonMark> lesson_mark(const PosedProblem& problem) override;
    std::vector<Problem> extra_problems(const PosedProblem& problem) override;
    // A wrong digit of the answer that an error writes there counts as an
    // answer that shows it, and the step where it goes wrong is said.
    std::vector<std::string> cell_wrong(const WrongCell& cell) override;

private:
    diagnosis::Problem problem_of(const PosedProblem& problem) const;
    void observe(const diagnosis::Observation& answer);

    pupil::PupilHistory* past_;
    bool past_read_ = false;
    const Tutor* tutor_ = nullptr;
    TestNumber test_number_ = 0;
    const ProblemLists* lists_ = nullptr;  // of the drill under way, and its level
    std::vector<diagnosis::Observation> answers_;
    // Followed answer by answer: the errors named after each without going
    // over the whole history again.
    diagnosis::RunningDiagnosis diagnosis_;
    std::vector<diagnosis::Finding> named_;
    // The problem whose lesson marked an error: once it is answered right,
    // the problems that show that error follow.
    std::optional<diagnosis::Problem> marked_problem_;
    std::optional<diagnosis::ErrorId> marked_error_;
    int extras_given_ = 0;  // in the drill under way
    bool cell_observed_ = false;  // the problem on the board: a wrong cell counted as the answer
    // The errors whose idea has been explained in this run: once each.
    std::vector<diagnosis::ErrorId> explained_;
};

// The extras' problems: those of a level that show an error, as a sheet for it has them.
using pupil::problems_for_error;

// Words run into lines of at most `width` characters.
std::vector<std::string> lines_of(const std::string& text, std::size_t width);

}  // namespace shell
