// What happens in a drill, told to whoever follows it (the pupil's records,
// the coach, the path): the drill started, a problem posed, an answer given,
// a lesson asked for and given, the drill ended. Every hook does nothing
// unless overridden; a drill without a follower shows what it always did.
// The followers of a drill are one (Followers), each overriding only what it
// handles.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "pupil/history.h"
#include "shell/lists.h"
#include "shell/tutor.h"
#include "shell/windows.h"

namespace shell {

class TutorScreen;

struct DrillStart {
    const Tutor* tutor;
    TestNumber test_number;
    const ProblemLists* lists;  // the drill's, of test_number; valid while the drill runs
    std::int16_t count_asked;  // as typed, before it is held to the lists' PROBLEM_COUNT
};

struct PosedProblem {
    std::int16_t top, bottom;  // division: dividend and divisor
    std::int16_t question_number;
    bool extra;  // supplied by a follower, not one of the test number's problems
};

struct GivenAnswer {
    PosedProblem problem;
    // Read as the drill checks them; none when the reply was not a number.
    std::optional<std::int32_t> answer;
    std::optional<std::int32_t> remainder_answer;  // division only
    // The lines as typed, without their line end.
    std::string answer_typed;
    std::string remainder_typed;  // division only
    bool right;
    int attempt;     // 1 for the first answer to this problem, 2 after one wrong answer, ...
    double seconds;  // from the problem shown ready for typing to the answer's RETURN
    // Worked on the board in step mode: each cell tried, as "ROW:COL=D" ("!"
    // after a wrong digit, "?" before a try after the hint), blank-separated;
    // empty for an answer typed whole.
    std::string steps = {};
    bool helped = false;        // a cell wrong, a hint asked or a cell written for the child
    bool cell_written = false;  // a cell typed wrong twice, written for the child
};

struct GivenLesson {
    PosedProblem problem;
    int pauses_followed;  // the lesson's pauses the pupil went on from
    bool finished;        // reached "end of tutor"; false when the program ended inside the lesson
};

// A digit typed wrong at a cell of the answer on the board (step mode).
struct WrongCell {
    PosedProblem problem;
    int place;  // of the answer: 0 the ones, 1 the tens, ...; REMAINDER_PLACE the remainder
    int digit;  // as typed
};

struct DrillEnd {
    std::int16_t count_asked;
    int problems_posed;      // extra problems not counted
    int right_first_time;    // extra problems not counted
    int wrong_answers;       // extra problems included
    int lessons_given;
    TutorScreen* screen = nullptr;  // the drill's, for a follower's screen before the menu
    // The extra problems a follower posed after the drill's own, apart.
    int extra_problems_posed = 0;
    int extra_right_first_time = 0;
};

// The first cells of a problem written for the child, about half of them:
// the lesson faded into practice.
inline constexpr int WORKED_START = -1;

struct PrintedWorksheet {
    const Tutor* tutor;
    TestNumber test_number;
    char how;  // 'P', the standard printer, or 'H', through PRTCR.DAT
};

struct DrillEvents {
    virtual ~DrillEvents() = default;

    // The screen set up, before the test number is asked: the screen is the
    // follower's (to ask who is learning); the test-number step clears it.
    virtual void tutor_started(TutorScreen&) {}
    // After tutor_started, before the test number is asked: the level the
    // follower poses its problems at (a pupil's path), none for the level asked for.
    virtual std::optional<int> level_chosen() { return std::nullopt; }
    // After a worksheet went to the printer, back at the menu: a line to show
    // under the menu, or none.
    virtual std::string worksheet_printed(const PrintedWorksheet&) { return {}; }

    virtual void drill_started(const DrillStart&) {}
    // Each time a problem is drawn for typing: again after a wrong answer or a lesson.
    virtual void problem_posed(const PosedProblem&) {}
    // Problem k (from 0) of the drill, when the follower chooses it (a pupil's
    // path); none: the lists' problem k.
    virtual std::optional<Problem> problem_to_pose(int) { return std::nullopt; }
    // Before the verdict shows. The lines returned are shown below it, before "Press RETURN".
    virtual std::vector<std::string> answer_given(const GivenAnswer&) { return {}; }
    // 9999 typed: the lesson is given on the next drawing of the problem.
    virtual void lesson_asked(const PosedProblem&) {}
    // Before a problem is first drawn: whether its lesson comes before any
    // answer, unasked (a pupil stuck on its skill).
    virtual bool lesson_first(const PosedProblem&) { return false; }
    // That lesson is to be given: a lesson before the answer, as if asked for.
    virtual void lesson_offered(const PosedProblem& problem) { lesson_asked(problem); }
    // Just before the lesson: the step it is to mark for the pupil, if any.
    virtual std::optional<LessonMark> lesson_mark(const PosedProblem&) { return std::nullopt; }
    virtual void lesson_given(const GivenLesson&) {}
    // After a problem is answered right: problems to pose next, each until it is
    // answered right, under the same question number. Not asked after an extra problem.
    virtual std::vector<Problem> extra_problems(const PosedProblem&) { return {}; }
    // A wrong digit at a cell of the answer, worked on the board: lines to
    // show under the cell's hint.
    virtual std::vector<std::string> cell_wrong(const WrongCell&) { return {}; }
    // Each time a problem is drawn for typing: worked on the board in steps
    // with that many of its cells written already (WORKED_START: about half),
    // or none: the answer typed whole. QUORVIK_STEPS=0 asks no follower.
    virtual std::optional<int> steps_to_take(const PosedProblem&) { return std::nullopt; }
    // After the last problem, before the menu: the screen is the follower's to
    // write on (a score); the menu clears it.
    virtual void drill_ended(const DrillEnd&) {}
};

// The follower that keeps the pupil's records: it also tells who the pupil
// is and what it answered before, which the path and the coach go by.
struct RecordsFollower : DrillEvents, pupil::PupilAnswers {};

// The drill's followers as one: every hook goes to each in the order they
// were added (the records, then the path, then the coach). A hook that asks
// for something (a level, a problem, a lesson's mark, the line under the
// menu) has the first follower's answer; the lines under a verdict and the
// extra problems are each follower's in turn; a lesson comes first when one
// follower asks for it.
class Followers : public DrillEvents {
public:
    Followers() = default;
    // None for a follower not there.
    Followers(std::initializer_list<DrillEvents*> followers);
    void add(DrillEvents* follower);

    void tutor_started(TutorScreen& screen) override;
    std::optional<int> level_chosen() override;
    std::string worksheet_printed(const PrintedWorksheet& printed) override;
    void drill_started(const DrillStart& start) override;
    void problem_posed(const PosedProblem& problem) override;
    std::optional<Problem> problem_to_pose(int k) override;
    std::vector<std::string> answer_given(const GivenAnswer& answer) override;
    void lesson_asked(const PosedProblem& problem) override;
    bool lesson_first(const PosedProblem& problem) override;
    void lesson_offered(const PosedProblem& problem) override;
    std::optional<LessonMark> lesson_mark(const PosedProblem& problem) override;
    void lesson_given(const GivenLesson& lesson) override;
    std::vector<Problem> extra_problems(const PosedProblem& problem) override;
    std::optional<int> steps_to_take(const PosedProblem& problem) override;
    std::vector<std::string> cell_wrong(const WrongCell& cell) override;
    void drill_ended(const DrillEnd& end) override;

private:
    std::vector<DrillEvents*> followers_;
};

}  // namespace shell
