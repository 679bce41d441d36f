/*
 * Follows a drill through its events and turns the pupil's answers into lines under the verdict, a
 * mark in the lesson and extra problems. Typed answers and wrong cells both go through observe
 * into one running diagnosis, and named_ is refreshed from it for the lesson to choose its error
 * from. A marked lesson leaves its problem and error behind, and extra_problems uses them up once
 * that same problem is done. drill_started has to come first, because the tutor and lists it
 * stores are what the other steps work from.
 */
#include "shell/coach.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/text.h"
#include "core/words.h"
#include "diagnosis/explanation.h"
#include "diagnosis/practice.h"
#include "shell/lists.h"
#include "skills/skills.h"

namespace shell {

namespace {

// Below the verdict the lines run to the screen's edge; in the lesson, the message window's.
constexpr std::size_t VERDICT_WIDTH = 78;
constexpr std::size_t MESSAGE_WIDTH = 73;
constexpr int EXTRA_PROBLEMS = 2;        // after each marked lesson
constexpr int EXTRA_PROBLEMS_IN_A_DRILL = 6;

// No answer gives nothing, but a missing remainder becomes 0, so answer_given itself turns away a
// division whose remainder was not typed.
std::optional<diagnosis::Answer> answer_of(const GivenAnswer& given) {
    if (!given.answer) return std::nullopt;
    diagnosis::Answer answer{*given.answer, 0};
    if (given.remainder_answer) answer.remainder = *given.remainder_answer;
    return answer;
}

// An empty string stands for a place where no digit was written; lesson_mark picks its wording by
// it.
std::string written_at(const diagnosis::Parting& parting) {
    return parting.written_digit ? std::to_string(*parting.written_digit) : "";
}

}  // namespace

// Only exactly "1" or "0" decides; any other value, such as "yes", leaves the choice to
// records_on.
bool coach_wanted(bool records_on) {
    const char* value = std::getenv("QUORVIK_COACH");
    if (value && std::strcmp(value, "1") == 0) return true;
    if (value && std::strcmp(value, "0") == 0) return false;
    return records_on;
}

// Fills each line greedily. With width 5, "ab cd ef" gives "ab cd" (2 + 1 + 2 = 5 still fits) and
// "ef". A word longer than the width is not split and runs over on a line of its own.
std::vector<std::string> lines_of(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        // For the last word find returns npos; the clamp to the text's size lets the loop end
        // after it.
        std::size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Drops the question number and the extra flag, so the same operands compare equal however they
// were posed.
diagnosis::Problem Coach::problem_of(const PosedProblem& problem) const {
    return {tutor_->operation.id, problem.top, problem.bottom};
}

// Keeps the list and the running diagnosis in step. named_ is left as it was, so callers refresh
// it, once after a whole batch if they like.
void Coach::observe(const diagnosis::Observation& answer) {
    answers_.push_back(answer);
    diagnosis_.add(answer);
}

void Coach::drill_started(const DrillStart& start) {
    tutor_ = start.tutor;
    test_number_ = start.test_number;
    lists_ = start.lists;
    extras_given_ = 0;
    // The pupil's answers of earlier runs come first, once: an error seen
    // before is named again sooner, and one mended since has faded.
    const pupil::PupilHistory::Known* known = past_ && !past_read_ ? past_->known() : nullptr;
    if (known) {
        // Set only when the history was there to read; otherwise the next drill tries again.
        past_read_ = true;
        for (const PastAnswer& a : known->answers)
            if (auto observation = pupil::observation_of(a, tutor_->operation.id)) observe(*observation);
        named_ = diagnosis_.findings();
    }
}

std::vector<std::string> Coach::answer_given(const GivenAnswer& given) {
    std::vector<std::string> lines;
    std::optional<diagnosis::Answer> answer = answer_of(given);
    bool division = tutor_->operation.board == BoardKind::DIVISION;
    if (!answer || (division && !given.remainder_answer)) return lines;
    diagnosis::Problem problem = problem_of(given.problem);
    // Worked on the board, its wrong cell already counted as the error's answer.
    bool counted = cell_observed_ && !given.steps.empty();
    // Cleared before the return below, so that wrong cells of the next problem are watched again.
    cell_observed_ = false;
    if (counted) return lines;
    observe({problem, *answer});
    // Refreshed after right answers as well, since they too enter the diagnosis.
    named_ = diagnosis_.findings();
    if (given.right) return lines;
    std::vector<diagnosis::ErrorId> explaining = diagnosis::errors_explaining(problem, *answer);
    if (explaining.empty()) return lines;
    // An error already named explains it best.
    diagnosis::ErrorId error = explaining.front();
    // With no break, the last named error in the list wins; if none is named, the first
    // explanation stands.
    for (diagnosis::ErrorId id : explaining)
        if (std::any_of(named_.begin(), named_.end(), [id](const auto& f) { return f.id == id; })) error = id;
    std::string said = diagnosis::explain_step(error, problem);
    // The idea behind the step follows, once a run for each error.
    if (std::find(explained_.begin(), explained_.end(), error) == explained_.end()) {
        // An error without an idea for this problem is not marked as explained, so a later problem
        // can still bring it.
        if (std::string idea = diagnosis::explain_idea(error, problem); !idea.empty()) {
            said += " " + idea;
            explained_.push_back(error);
        }
    }
    for (const std::string& line : lines_of(said, VERDICT_WIDTH)) lines.push_back(line);
    return lines;
}

// The first catalogue error that writes this digit at this place is taken. A digit that fits none
// leaves the flag unset, so a later cell of the problem can still match.
std::vector<std::string> Coach::cell_wrong(const WrongCell& cell) {
    if (!tutor_ || cell_observed_) return {};
    diagnosis::Problem problem = problem_of(cell.problem);
    for (const diagnosis::ErrorEntry& entry : diagnosis::catalogue()) {
        if (entry.operation != problem.operation) continue;
        std::vector<int> places = diagnosis::shown_at(entry.id, problem);
        if (std::find(places.begin(), places.end(), cell.place) == places.end()) continue;
        diagnosis::Answer erring = diagnosis::erring_answer(entry.id, problem);
        // A remainder of two digits is two cells: only a one-digit one is read from one.
        if (cell.place == diagnosis::REMAINDER_PLACE && erring.remainder > 9) continue;
        if (diagnosis::digit_at(erring, cell.place) != cell.digit) continue;
        // One cell stands for the whole answer: what the error would have given is recorded, not
        // what the pupil finished with.
        observe({problem, erring});
        named_ = diagnosis_.findings();
        cell_observed_ = true;
        return lines_of(diagnosis::explain_step(entry.id, problem), MESSAGE_WIDTH);
    }
    return {};
}

std::optional<LessonMark> Coach::lesson_mark(const PosedProblem& posed) {
    if (named_.empty()) return std::nullopt;
    diagnosis::Problem problem = problem_of(posed);
    // The pupil's own wrong answer to this problem when a named error gave it,
    // else what the named error gives here.
    std::optional<diagnosis::ErrorId> error;
    std::optional<diagnosis::Answer> written;
    // Newest answer first, so the pupil's latest slip on this problem is the one shown.
    for (auto a = answers_.rbegin(); a != answers_.rend() && !error; ++a) {
        if (a->problem != problem) continue;
        for (const diagnosis::Finding& f : named_)
            if (diagnosis::erring_answer(f.id, problem) == a->answer && diagnosis::shows(f.id, problem))
                error = f.id, written = a->answer;
    }
    // Must be read before the next loop, which sets error also for a problem the pupil has not got
    // wrong this way.
    bool own = error.has_value();
    for (const diagnosis::Finding& f : named_)
        if (!error && diagnosis::shows(f.id, problem)) error = f.id, written = diagnosis::erring_answer(f.id, problem);
    if (!error) return std::nullopt;
    std::optional<diagnosis::Parting> parting = diagnosis::parting(problem, *written);
    if (!parting) return std::nullopt;
    std::string wrote = written_at(*parting);
    std::string right = std::to_string(parting->right_digit);
    // What the pupil wrote, or, on a problem not yet answered, what the error would write.
    std::string first;
    if (parting->place == diagnosis::REMAINDER_PLACE)
        first = own ? format_text(_("You wrote R=%s. The remainder is %s."), wrote.c_str(), right.c_str())
                    : format_text(_("The remainder is %s, not %s."), right.c_str(), wrote.c_str());
    else if (own)
        first = wrote.empty() ? format_text(_("You wrote no digit here. The right digit is %s."), right.c_str())
                              : format_text(_("You wrote %s here. The right digit is %s."), wrote.c_str(), right.c_str());
    else
        first = wrote.empty() ? format_text(_("The digit here is %s."), right.c_str())
                              : format_text(_("The digit here is %s, not %s."), right.c_str(), wrote.c_str());
    LessonMark result{.place = parting->place, .written = wrote, .why = {first}};
    for (const std::string& line : lines_of(diagnosis::explain_step(*error, problem), MESSAGE_WIDTH))
        result.why.push_back(line);
    // Remembered only once a mark is certain, for extra_problems to compare with the problem just
    // done.
    marked_problem_ = problem;
    marked_error_ = error;
    return result;
}

std::vector<Problem> Coach::extra_problems(const PosedProblem& posed) {
    std::vector<Problem> extras;
    if (!marked_problem_ || *marked_problem_ != problem_of(posed)) return extras;
    diagnosis::ErrorId error = *marked_error_;
    // Cleared so that one marked lesson brings its extras only once.
    marked_problem_.reset();
    marked_error_.reset();
    // Outside the test number's own problems, and none the pupil has done.
    std::vector<diagnosis::Problem> avoid;
    // Covers the full list, even where the pupil asked for fewer problems.
    for (int k = 0; k < PROBLEM_COUNT; ++k) {
        Problem p = lists_->problem(tutor_->operation.board, k);
        avoid.push_back(problem_of({.top = p.top, .bottom = p.bottom, .question_number = 0, .extra = false}));
    }
    for (const diagnosis::Observation& a : answers_) avoid.push_back(a.problem);
    // The same test number and error give the same seed: test 3 and error 5 make 3 * 64 + 5 = 197.
    // The 16-bit cast keeps a negative number from spreading its sign over the upper bits.
    std::uint32_t seed = static_cast<std::uint16_t>(test_number_) * 64u + static_cast<std::uint32_t>(error);
    // Errors that agree on everything the pupil did are told apart first.
    std::optional<diagnosis::ErrorId> tied;
    for (const diagnosis::Finding& f : named_)
        if (f.id == error && !f.tied_with.empty()) tied = f.tied_with.front();
    // With 5 already given, min(2, 6 - 5) leaves room for 1; with 6 given, for none.
    int room = std::min(EXTRA_PROBLEMS, EXTRA_PROBLEMS_IN_A_DRILL - extras_given_);
    std::vector<diagnosis::Problem> made = problems_for_error(error, tied, lists_->level, room, seed, avoid);
    // Counts the problems really made, so room left unfilled stays open for a later lesson.
    extras_given_ += static_cast<int>(made.size());
    for (const diagnosis::Problem& p : made)
        extras.push_back({static_cast<std::int16_t>(p.top), static_cast<std::int16_t>(p.bottom)});
    return extras;
}

}  // namespace shell
