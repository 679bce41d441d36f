/*
 * Fans each drill event out to the followers and folds their replies into one. Where a single
 * value is wanted, the search stops at the first follower that gives one, so those after it are
 * not asked; lists of lines or problems are joined end to end. The followers are held as plain
 * pointers and not deleted here, so each must outlive the last call made through this object.
 */
#include "shell/drill_events.h"

namespace shell {

Followers::Followers(std::initializer_list<DrillEvents*> followers) {
    for (DrillEvents* follower : followers) add(follower);
}

void Followers::add(DrillEvents* follower) {
    // A null is dropped here because the loops below call through each pointer untested; run_tutor
    // passes its records pointer without checking it.
    if (follower) followers_.push_back(follower);
}

void Followers::tutor_started(TutorScreen& screen) {
    for (DrillEvents* f : followers_) f->tutor_started(screen);
}

std::optional<int> Followers::level_chosen() {
    for (DrillEvents* f : followers_)
        if (auto level = f->level_chosen()) return level;
    return std::nullopt;
}

std::string Followers::worksheet_printed(const PrintedWorksheet& printed) {
    std::string said;
    // Each follower is called before said is tested, so all hear of the printing though only the
    // first non-empty line is kept.
    for (DrillEvents* f : followers_)
        if (std::string line = f->worksheet_printed(printed); said.empty()) said = line;
    return said;
}

void Followers::drill_started(const DrillStart& start) {
    for (DrillEvents* f : followers_) f->drill_started(start);
}

void Followers::problem_posed(const PosedProblem& problem) {
    for (DrillEvents* f : followers_) f->problem_posed(problem);
}

std::optional<Problem> Followers::problem_to_pose(int k) {
    for (DrillEvents* f : followers_)
        if (auto problem = f->problem_to_pose(k)) return problem;
    return std::nullopt;
}

std::vector<std::string> Followers::answer_given(const GivenAnswer& answer) {
    std::vector<std::string> lines;
    for (DrillEvents* f : followers_)
        for (std::string& line : f->answer_given(answer)) lines.push_back(std::move(line));
    return lines;
}

void Followers::lesson_asked(const PosedProblem& problem) {
    for (DrillEvents* f : followers_) f->lesson_asked(problem);
}

bool Followers::lesson_first(const PosedProblem& problem) {
    bool first = false;
    // The call stands left of || so that it is made even when first is already true: Practice
    // clears its flag when asked.
    for (DrillEvents* f : followers_) first = f->lesson_first(problem) || first;
    return first;
}

void Followers::lesson_offered(const PosedProblem& problem) {
    for (DrillEvents* f : followers_) f->lesson_offered(problem);
}

std::optional<LessonMark> Followers::lesson_mark(const PosedProblem& problem) {
    for (DrillEvents* f : followers_)
        if (auto mark = f->lesson_mark(problem)) return mark;
    return std::nullopt;
}

void Followers::lesson_given(const GivenLesson& lesson) {
    for (DrillEvents* f : followers_) f->lesson_given(lesson);
}

std::vector<std::string> Followers::cell_wrong(const WrongCell& cell) {
    std::vector<std::string> lines;
    for (DrillEvents* f : followers_) {
        std::vector<std::string> more = f->cell_wrong(cell);
        lines.insert(lines.end(), more.begin(), more.end());
    }
    return lines;
}

std::optional<int> Followers::steps_to_take(const PosedProblem& problem) {
    // Tests for a value, not for non-zero: 0 cells written is an answer and ends the search.
    for (DrillEvents* f : followers_)
        if (auto worked = f->steps_to_take(problem)) return worked;
    return std::nullopt;
}

std::vector<Problem> Followers::extra_problems(const PosedProblem& problem) {
    std::vector<Problem> extras;
    for (DrillEvents* f : followers_)
        for (Problem p : f->extra_problems(problem)) extras.push_back(p);
    return extras;
}

void Followers::drill_ended(const DrillEnd& end) {
    for (DrillEvents* f : followers_) f->drill_ended(end);
}

}  // namespace shell
