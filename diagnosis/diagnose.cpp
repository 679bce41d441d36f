#include "diagnosis/diagnose.h"

#include <cmath>

namespace diagnosis {

namespace {

// Evidence on an error this many posings of problems that show it old
// counts half as much as the latest.
constexpr double HALF_LIFE = 10.0;
constexpr int LEAST_EVIDENCE = 2;

// Named: answered its way at least twice, and on most of the weight of the
// problems that show it.
bool named_on(int matching, double weight_matching, double weight_showing) {
    return matching >= LEAST_EVIDENCE && weight_matching > weight_showing / 2;
}

// `other` explains more of the pupil's answers, or as many with fewer
// problems against it, and what the error explains beyond it (`beyond`
// posings) is too little to name an error on.
bool outdoes(int other_matching, int other_contradicting, int matching, int contradicting, int beyond) {
    if (beyond >= LEAST_EVIDENCE) return false;
    return other_matching > matching || (other_matching == matching && other_contradicting < contradicting);
}

}  // namespace

std::vector<Finding> diagnose(std::span<const Observation> answers) {
    RunningDiagnosis running;
    for (const Observation& answer : answers) running.add(answer);
    return running.findings();
}

void RunningDiagnosis::matches(std::size_t e, const Observation& answer) {
    Weighed& w = errors_[e];
    w.first_matching = w.ever_matched ? w.first_matching : answers_;
    w.last_matching = answers_;
    w.example = answer;
    w.ever_matched = true;
    if (w.matched) return;
    // A posing matches an error if any of its answers does; the latest posing weighs 1.
    w.matched = true;
    ++w.matching;
    w.weight_matching += 1;
}

void RunningDiagnosis::add(const Observation& answer) {
    std::span<const ErrorEntry> errors = catalogue();
    std::array<bool, ERROR_COUNT> matched_before{};
    if (posed_ && answer.problem == latest_) {
        // A retry.
        for (std::size_t e : posing_errors_) matched_before[e] = errors_[e].matched;
        for (std::size_t e : posing_errors_)
            if (errors_[e].shown && answer.answer == errors_[e].predicted) matches(e, answer);
    } else {
        posed_ = true;
        latest_ = answer.problem;
        posing_errors_.clear();
        for (std::size_t e = 0; e < errors.size(); ++e) {
            errors_[e].shown = errors_[e].matched = false;
            if (errors[e].operation == answer.problem.operation) posing_errors_.push_back(e);
        }
        // Each posing that shows an error makes the older ones age by one.
        static const double AGEING = std::pow(0.5, 1 / HALF_LIFE);
        Answer right = right_answer(answer.problem);
        for (std::size_t e : posing_errors_) {
            Weighed& w = errors_[e];
            w.predicted = erring_answer(errors[e].id, answer.problem);
            if (w.predicted == right) continue;
            w.shown = true;
            ++w.showing;
            w.weight_showing = w.weight_showing * AGEING + 1;
            w.weight_matching *= AGEING;
            if (answer.answer == w.predicted) matches(e, answer);
        }
        for (std::size_t a : posing_errors_)
            for (std::size_t b : posing_errors_)
                if (errors_[a].predicted != errors_[b].predicted) disagree_[a][b] = true;
    }
    for (std::size_t a : posing_errors_)
        for (std::size_t b : posing_errors_)
            beyond_[a][b] += (errors_[a].matched && !errors_[b].matched) - (matched_before[a] && !matched_before[b]);
    ++answers_;
    named_.clear();
    for (std::size_t e = 0; e < errors.size(); ++e)
        if (candidate(e) && !outdone(e)) named_.push_back(errors[e].id);
}

bool RunningDiagnosis::candidate(std::size_t e) const {
    const Weighed& w = errors_[e];
    return named_on(w.matching, w.weight_matching, w.weight_showing);
}

// Another candidate of the operation that answered otherwise somewhere explains more.
bool RunningDiagnosis::outdone(std::size_t e) const {
    std::span<const ErrorEntry> errors = catalogue();
    const Weighed& w = errors_[e];
    for (std::size_t o = 0; o < errors.size(); ++o) {
        const Weighed& other = errors_[o];
        if (o != e && errors[o].operation == errors[e].operation && candidate(o) && disagree_[o][e] &&
            outdoes(other.matching, other.showing - other.matching, w.matching, w.showing - w.matching, beyond_[e][o]))
            return true;
    }
    return false;
}

std::vector<Finding> RunningDiagnosis::findings() const {
    std::span<const ErrorEntry> errors = catalogue();
    std::vector<Finding> found;
    for (std::size_t e = 0; e < errors.size(); ++e) {
        if (!candidate(e) || outdone(e)) continue;
        const Weighed& w = errors_[e];
        Finding finding{errors[e].id, w.matching, w.showing, w.example, w.first_matching, w.last_matching, {}};
        // Candidates that gave the same answers on every problem the pupil did.
        for (std::size_t o = 0; o < errors.size(); ++o)
            if (o != e && errors[o].operation == errors[e].operation && candidate(o) && !disagree_[o][e])
                finding.tied_with.push_back(errors[o].id);
        found.push_back(std::move(finding));
    }
    return found;
}

std::vector<ErrorId> errors_explaining(const Problem& problem, const Answer& answer) {
    std::vector<ErrorId> errors;
    if (answer == right_answer(problem)) return errors;
    for (const ErrorEntry& error : catalogue())
        if (error.operation == problem.operation && erring_answer(error.id, problem) == answer)
            errors.push_back(error.id);
    return errors;
}

}  // namespace diagnosis
