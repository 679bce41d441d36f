#include "shell/practice.h"

#include <algorithm>
#include <ctime>
#include <utility>
#include <utility>

#include "core/keyboard.h"
#include "core/virtual_screen.h"
#include "shell/windows.h"

namespace shell {

namespace {

std::string plural(int count, const char* one, const char* more) {
    return std::to_string(count) + " " + (count == 1 ? one : more);
}

using diagnosis::ErrorId;

constexpr std::pair<ErrorId, const char*> ERROR_SKILLS[] = {
    {ErrorId::ADD_NO_CARRY, "addition.carrying-one-column"},
    {ErrorId::ADD_WHOLE_COLUMN_SUM, "addition.carrying-one-column"},
    {ErrorId::ADD_CARRY_ALWAYS, "addition.no-carrying"},
    {ErrorId::ADD_FINAL_CARRY_DROPPED, "addition.final-carry"},
    {ErrorId::ADD_DIGIT_AND_CARRY_SWAPPED, "addition.carrying-one-column"},
    {ErrorId::SUB_SMALLER_FROM_LARGER, "subtraction.borrowing"},
    {ErrorId::SUB_BORROW_NO_DECREMENT, "subtraction.borrowing"},
    {ErrorId::SUB_BORROW_ACROSS_ZERO, "subtraction.borrowing-across-one-zero"},
    {ErrorId::SUB_STOPS_BORROW_AT_ZERO, "subtraction.borrowing-across-one-zero"},
    {ErrorId::SUB_ZERO_MINUS_N_IS_N, "subtraction.borrowing"},
    {ErrorId::SUB_ZERO_MINUS_N_IS_ZERO, "subtraction.borrowing"},
    {ErrorId::SUB_N_MINUS_ZERO_IS_ZERO, "subtraction.no-borrowing"},
    {ErrorId::MUL_NO_SHIFT, "multiplication.two-digit-multiplier"},
    {ErrorId::MUL_NO_CARRY, "multiplication.one-digit-with-carries"},
    {ErrorId::MUL_CARRY_BEFORE_MULTIPLY, "multiplication.one-digit-with-carries"},
    {ErrorId::MUL_ZERO_TIMES_IS_DIGIT, "multiplication.zeros-in-multiplier"},
    {ErrorId::MUL_COLUMN_BY_COLUMN, "multiplication.two-digit-multiplier"},
    {ErrorId::MUL_ZERO_ROW_SKIPPED, "multiplication.zeros-in-multiplier"},
    {ErrorId::DIV_ZERO_DROPPED, "division.zeros-in-quotient"},
    {ErrorId::DIV_STEP_REMAINDER_DROPPED, "division.one-digit-divisor"},
    {ErrorId::DIV_REMAINDER_NOT_LESS_THAN_DIVISOR, "division.facts-with-remainders"},
    {ErrorId::DIV_REMAINDER_IGNORED, "division.facts-with-remainders"},
};

}  // namespace

const skills::Skill* skill_of_error(diagnosis::ErrorId error) {
    for (auto [id, skill] : ERROR_SKILLS)
        if (id == error) return skills::find_skill(skill);
    return nullptr;
}

std::vector<std::string> score_lines(const DrillEnd& end, const skills::Skill* mastered, const skills::Skill* next) {
    std::vector<std::string> lines;
    lines.push_back("You answered " + std::to_string(end.right_first_time) + " of " +
                    plural(end.problems_posed, "problem", "problems") + " right at the first try.");
    lines.push_back("You asked for " + plural(end.lessons_given, "lesson", "lessons") + ".");
    if (mastered) lines.push_back(next ? std::string("Well done! Next: ") + next->name + "."
                                       : std::string("Well done! That was the last skill."));
    return lines;
}

std::vector<skills::Attempt> path_history(skills::Operation operation, const std::vector<PastAnswer>& answers) {
    std::vector<skills::Attempt> history;
    for (const PastAnswer& answer : answers) {
        if (answer.lesson) continue;
        const skills::Skill* skill = skills::skill_of(operation, {answer.top, answer.bottom});
        if (!skill) continue;
        bool first = answer.attempt == 1;
        history.push_back({skill->id, answer.at, answer.drill, first, answer.right && !(first && answer.lessons_before)});
    }
    return history;
}

Practice::Practice(const Tutor& tutor, std::optional<PupilPath> pupil, DrillEvents* also,
                   std::function<skills::Seconds()> clock, PupilAnswers* answers)
    : tutor_(tutor), operation_(skills::operation_named(tutor.name)), pupil_(std::move(pupil)),
      also_(also ? *also : none_), clock_(clock ? std::move(clock) : [] { return std::time(nullptr); }),
      answers_(answers) {
    if (!operation_) {
        pupil_.reset();
        answers_ = nullptr;
    }
}

void Practice::tutor_started(TutorScreen& screen) {
    also_.tutor_started(screen);
    if (!answers_ || pupil_) return;
    std::string name = answers_->pupil_name();
    if (name.empty()) return;
    pupil_ = PupilPath{name, path_history(*operation_, answers_->past_answers(tutor_.name))};
    // The skill screen names the level of the skill the pupil is learning.
    level_chosen_ = pupil_level();
}

std::string Practice::worksheet_printed(const PrintedWorksheet& printed) { return also_.worksheet_printed(printed); }

std::optional<int> Practice::pupil_level() const {
    if (!pupil_) return std::nullopt;
    auto place = skills::place_on_path(*operation_, history(), clock_());
    return place.current ? place.current->level : skills::HIGHEST_LEVEL;
}

const std::vector<skills::Attempt>& Practice::history() const {
    static const std::vector<skills::Attempt> none;
    return path_ ? path_->history() : pupil_ ? pupil_->history : none;
}

void Practice::drill_started(const DrillStart& start) {
    also_.drill_started(start);
    mastered_ = nullptr;
    if (!pupil_) return;
    if (path_) pupil_->history = path_->history();
    skills::Seconds now = clock_();
    // Each drill is a session of its own.
    ++drills_;
    path_.emplace(*operation_, pupil_->history, now,
                  pupil_->pupil + "@" + std::to_string(now) + "#" + std::to_string(drills_), start.test_number);
}

std::optional<Problem> Practice::problem_to_pose(int k) {
    if (auto own = also_.problem_to_pose(k)) return own;
    posed_skill_ = nullptr;
    if (!path_) return std::nullopt;
    auto next = path_->next();
    if (!next) return std::nullopt;
    posed_skill_ = next->skill;
    lesson_before_answer_ = false;
    return Problem{static_cast<std::int16_t>(next->problem.top), static_cast<std::int16_t>(next->problem.bottom)};
}

void Practice::problem_posed(const PosedProblem& problem) { also_.problem_posed(problem); }

std::vector<std::string> Practice::answer_given(const GivenAnswer& answer) {
    std::vector<std::string> lines = also_.answer_given(answer);
    if (path_ && posed_skill_ && !answer.problem.extra) {
        bool first = answer.attempt == 1;
        // A lesson asked for before the first answer: the problem was not known.
        bool right = answer.right && !(first && lesson_before_answer_);
        if (const skills::Skill* done = path_->answered(*posed_skill_, first, right, clock_())) mastered_ = done;
        send_back_for_errors(answer);
    }
    if (!answer.right && answer.attempt >= 2) lines.push_back(WAY_OUT);
    return lines;
}

// An error named in the pupil's answers sends it back to the mastered skill
// where it shows, once a run.
void Practice::send_back_for_errors(const GivenAnswer& answer) {
    auto operation = diagnosis::find_operation(tutor_.name);
    if (!operation || !answer.answer) return;
    diagnosis::Problem problem{*operation, answer.problem.top, answer.problem.bottom};
    answers_seen_.push_back({problem, {*answer.answer, answer.remainder_answer.value_or(0)}});
    for (const diagnosis::Finding& finding : diagnosis::diagnose(answers_seen_)) {
        if (std::find(sent_back_for_.begin(), sent_back_for_.end(), finding.id) != sent_back_for_.end()) continue;
        const skills::Skill* skill = skill_of_error(finding.id);
        const auto& mastered = path_->place().mastered;
        if (!skill || std::find(mastered.begin(), mastered.end(), skill) == mastered.end()) continue;
        sent_back_for_.push_back(finding.id);
        path_->send_back(*skill, clock_());
    }
}

void Practice::lesson_asked(const PosedProblem& problem) {
    also_.lesson_asked(problem);
    lesson_before_answer_ = true;
}

void Practice::lesson_given(const GivenLesson& lesson) { also_.lesson_given(lesson); }

std::vector<Problem> Practice::extra_problems(const PosedProblem& problem) { return also_.extra_problems(problem); }

void Practice::drill_ended(const DrillEnd& end) {
    also_.drill_ended(end);
    const skills::Skill* next = path_ ? path_->place().current : nullptr;
    TutorScreen& screen = *end.screen;
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.write_console("\n\n");
    for (const std::string& line : score_lines(end, mastered_, next)) screen.write_console("\n%s\n", line.c_str());
    screen.write_console("\n\nPress RETURN");
    pass_line_end();
}

}  // namespace shell
