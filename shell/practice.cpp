/*
 * Chooses a pupil's problems from the path and feeds each answer back to it, turning a stuck skill
 * or a recognised error into easier problems, a lesson or work in steps. The pupil is loaded once
 * at the tutor's start, and each drill then builds a new path from the history so far. Posing a
 * problem sets the skill that the answer, lesson and step hooks go by, so it must come before
 * them. Without a pupil there is no path, and what remains is the way-out line and the score.
 */
#include "shell/practice.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "core/keyboard.h"
#include "core/text.h"
#include "core/virtual_screen.h"
#include "core/words.h"
#include "shell/lists.h"
#include "shell/windows.h"

namespace shell {

using pupil::is_mastered;
using pupil::observation_of;
using pupil::path_history;

std::vector<std::string> score_lines(const DrillEnd& end, const skills::Skill* mastered, const skills::Skill* next) {
    std::vector<std::string> lines;
    // Every problem posed counts, the extra ones as the drill's own.
    int posed = end.problems_posed + end.extra_problems_posed;
    // With 10 problems and 2 extra posed, 7 and 1 of them right first time, the line says 8 of 12.
    int right = end.right_first_time + end.extra_right_first_time;
    lines.push_back(format_text(P_("You answered %d of %d problem right at the first try.",
                                   "You answered %d of %d problems right at the first try.", static_cast<unsigned long>(posed)),
                                right, posed));
    lines.push_back(format_text(P_("You asked for %d lesson.", "You asked for %d lessons.",
                                   static_cast<unsigned long>(end.lessons_given)),
                                end.lessons_given));
    // When the path still stands on the mastered skill at the end, no "Well done" is said; a null
    // next means no skill is left to learn.
    if (mastered && next != mastered)
        lines.push_back(next ? format_text(_("Well done! Next: %s."), translated(next->name))
                             : std::string(_("Well done! That was the last skill.")));
    else if (right > 0)
        lines.push_back(_("Good work! Each problem you get right makes you stronger."));
    else
        lines.push_back(_("Good work! Every problem you try helps you learn."));
    return lines;
}

Practice::Practice(const Tutor& tutor, std::optional<PupilPath> pupil, std::function<skills::Seconds()> clock,
                   pupil::PupilHistory* history)
    : operation_(tutor.operation.id), tutor_name_(tutor.operation.name), pupil_(std::move(pupil)),
      clock_(clock ? std::move(clock) : [] { return std::time(nullptr); }),
      history_(history) {
    // The operation is dereferenced untested wherever there is a pupil, so a tutor whose operation
    // has no id keeps neither pupil nor history.
    if (!operation_) {
        pupil_.reset();
        history_ = nullptr;
    }
}

void Practice::tutor_started(TutorScreen&) {
    // A pupil already set is kept, so a second call does not load the records over it.
    if (!history_ || pupil_) return;
    const pupil::PupilHistory::Known* known = history_->known();
    if (!known) return;
    // Made before path_history, which gets a pointer to it; send_back_for_errors then goes on with
    // the same object during the drills.
    errors_.emplace(*operation_);
    pupil_ = PupilPath{known->pupil, path_history(*operation_, known->answers, &*errors_)};
    stuck_ = known->stuck;
    // The skill screen names the level of the skill the pupil is learning.
    level_chosen_ = pupil_level();
}

std::optional<int> Practice::pupil_level() const {
    if (!pupil_) return std::nullopt;
    auto place = skills::place_on_path(*operation_, history(), clock_());
    // No current skill means the path is finished, which counts as the highest level.
    return place.current ? place.current->level : skills::HIGHEST_LEVEL;
}

const std::vector<skills::Attempt>& Practice::history() const {
    // The running path has the newest attempts; the pupil's own copy is brought up to date only
    // when the next drill starts.
    return path_ ? path_->history() : pupil_ ? pupil_->history : no_history_;
}

void Practice::drill_started(const DrillStart& start) {
    mastered_ = nullptr;
    // Held to the lists' size, as answer_given uses it to tell whether another problem follows.
    problems_in_drill_ = std::min<int>(start.count_asked, PROBLEM_COUNT);
    together_due_ = lesson_first_ = false;
    if (!pupil_) return;
    // Must come before the emplace below, which destroys the old path and with it the attempts of
    // the last drill.
    if (path_) pupil_->history = path_->history();
    skills::Seconds now = clock_();
    // Each drill is a session of its own.
    ++drills_;
    // The drill number keeps session names apart when two drills start within one second:
    // p@1000#1, then p@1000#2.
    path_.emplace(*operation_, pupil_->history, now,
                  pupil_->pupil + "@" + std::to_string(now) + "#" + std::to_string(drills_), start.test_number);
}

std::optional<Problem> Practice::problem_to_pose(int k) {
    // Cleared first, so that a problem taken from the lists is not credited to the skill posed
    // before it.
    posed_skill_ = nullptr;
    posing_ = k;
    if (!path_) return std::nullopt;
    auto next = path_->next();
    if (!next) return std::nullopt;
    posed_skill_ = next->skill;
    lessons_before_answer_ = 0;
    return Problem{static_cast<std::int16_t>(next->problem.top), static_cast<std::int16_t>(next->problem.bottom)};
}

std::vector<std::string> Practice::answer_given(const GivenAnswer& answer) {
    std::vector<std::string> lines;
    if (path_ && posed_skill_ && !answer.problem.extra) {
        bool first = answer.attempt == 1;
        // A lesson asked for before the first answer, or help on the board: the problem was not known.
        bool right = first ? pupil::right_at_first_try({answer.right, answer.attempt, lessons_before_answer_, answer.helped})
                           : answer.right;
        // Taken before the answer is counted, so stuck_on runs only when the pupil becomes stuck,
        // not again at each answer while it stays so.
        bool was_stuck = path_->stuck();
        if (const skills::Skill* done = path_->answered(*posed_skill_, first, right, clock_())) mastered_ = done;
        if (!was_stuck && path_->stuck()) stuck_on(*path_->stuck());
    }
    // Outside the block above, so the answers to extra problems are searched for errors too,
    // though they do not count on the path.
    if (path_) send_back_for_errors(answer);
    faded(answer);
    if (!answer.right && answer.attempt >= 2) lines.push_back(translated(WAY_OUT));
    if (together_due_ && answer.right) {
        // The promise is used up even when nothing follows. In a drill of 10, posing_ is 9 at the
        // last problem, and 9 + 1 < 10 fails, so no lesson is announced.
        together_due_ = false;
        // Said only where a problem of the drill follows.
        if (posing_ + 1 < problems_in_drill_) {
            lines.push_back(translated(TOGETHER));
            lesson_first_ = true;
        }
    }
    return lines;
}

// Stuck on a skill a second time, the pupil goes back to the one before it.
void Practice::stuck_on(const skills::Skill& skill) {
    // Looked up before the new fact is added, or every skill would seem stuck a second time.
    bool again = std::any_of(stuck_.begin(), stuck_.end(), [&skill](const auto& f) { return f.skill == skill.id; });
    pupil::StuckFact fact{skill.id, clock_()};
    stuck_.push_back(fact);
    if (history_) history_->keep_stuck(fact);
    // The first skill may have none before it; the easiest problems then come from the skill
    // itself.
    const skills::Skill* before = again ? skills::skill_before(skill) : nullptr;
    path_->practise_easiest(before ? *before : skill);
    together_due_ = true;
}

bool Practice::lesson_first(const PosedProblem&) {
    bool first = lesson_first_;
    // Cleared as it is read, so one announcement brings one lesson.
    lesson_first_ = false;
    return first;
}

// An error coming to be named in the pupil's answers sends it back to the
// mastered skill where it shows, by the same rule as over its records.
void Practice::send_back_for_errors(const GivenAnswer& answer) {
    // Still empty when the pupil was given to the constructor, since tutor_started then returns
    // early.
    if (!errors_) errors_.emplace(*operation_);
    PastAnswer given;
    given.top = answer.problem.top;
    given.bottom = answer.problem.bottom;
    given.answer_typed = answer.answer_typed;
    given.remainder_typed = answer.remainder_typed;
    auto observed = observation_of(given, errors_->operation());
    if (!observed) return;
    skills::Seconds now = clock_();
    for (const skills::Skill* skill :
         errors_->answered(*observed, [this](const skills::Skill& s) { return is_mastered(s, path_->place()); })) {
        path_->send_back(*skill, now);
        start_fading(skill);
    }
}

Practice::Fading* Practice::fading(const skills::Skill* skill) {
    // Matched by the skill's address, not its id. The pointer returned goes stale once fading_
    // grows or loses an entry.
    auto found = std::find_if(fading_.begin(), fading_.end(), [skill](const Fading& f) { return f.skill == skill; });
    return found == fading_.end() ? nullptr : &*found;
}

void Practice::start_fading(const skills::Skill* skill) {
    if (!skill) return;
    // A skill already fading starts over in its own entry, so no skill is listed twice.
    if (Fading* known = fading(skill))
        *known = Fading{skill};
    else
        fading_.push_back(Fading{skill});
}

std::optional<int> Practice::steps_to_take(const PosedProblem& problem) {
    if (!path_ || !posed_skill_ || problem.extra) return std::nullopt;
    // The problem of the lesson is posed again for its answer, as after any lesson.
    if (lesson_on_ && lesson_on_->question_number == problem.question_number && lesson_on_->top == problem.top &&
        lesson_on_->bottom == problem.bottom)
        return std::nullopt;
    Fading* f = fading(posed_skill_);
    // A skill mastered, its reviews too, is answered whole.
    if (!f || is_mastered(*posed_skill_, path_->place())) return std::nullopt;
    // The first problem worked in steps comes partly written; faded then clears worked_start, and
    // later ones start with 0 cells written.
    return f->worked_start ? WORKED_START : 0;
}

void Practice::faded(const GivenAnswer& answer) {
    Fading* f = posed_skill_ && !answer.problem.extra ? fading(posed_skill_) : nullptr;
    // An answer typed whole has no steps and leaves the fading as it was.
    if (!f || answer.steps.empty()) return;
    f->worked_start = false;
    // Two answers worked without a cell written for the pupil end the fading: done goes from 0 to
    // 1 and the entry stays, then to 2 and it is erased. One with a cell written does not count,
    // nor does it reset the count. f must not be used after the erase.
    if (!answer.cell_written && ++f->done >= 2)
        fading_.erase(fading_.begin() + (f - fading_.data()));
}

void Practice::lesson_asked(const PosedProblem& problem) {
    ++lessons_before_answer_;
    if (!path_ || problem.extra) return;
    // Fading begins with the skill's next problem: steps_to_take compares with lesson_on_ and
    // leaves this one to be answered whole.
    start_fading(posed_skill_);
    lesson_on_ = problem;
}

void Practice::drill_ended(const DrillEnd& end) {
    const skills::Skill* next = path_ ? path_->place().current : nullptr;
    // Dereferenced untested: whoever ends the drill must set the screen, which is null by default.
    TutorScreen& screen = *end.screen;
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.write_console("\n\n");
    for (const std::string& line : score_lines(end, mastered_, next)) screen.write_console("\n%s\n", line.c_str());
    screen.write_console(_("\n\nPress RETURN"));
    screen.console().input.pass_line_end();
    // The path goes on at another level: the skill screen names it before the next drill.
    std::optional<int> level = pupil_level();
    if (!level_chosen_ || !level || *level == *level_chosen_) return;
    // Remembered so that the level screen shows once per change: after a move from 1 to 2, the
    // next drill that ends at 2 returns above.
    level_chosen_ = level;
    show_skill_level(screen, *level);
    screen.console().input.pass_line_end();
}

}  // namespace shell
