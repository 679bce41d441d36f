#include "diagnosis/diagnose.h"

#include <algorithm>
#include <cmath>

namespace diagnosis {

namespace {

// Evidence on an error this many posings of problems that show it old
// counts half as much as the latest.
constexpr double HALF_LIFE = 10.0;
constexpr int LEAST_EVIDENCE = 2;

// One posing of a problem: its answers, first try and retries.
struct Posing {
    Problem problem;
    std::size_t first, end;  // observations [first, end)
};

std::vector<Posing> posings_of(std::span<const Observation> answers) {
    std::vector<Posing> posings;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (!posings.empty() && posings.back().problem == answers[i].problem && posings.back().end == i)
            posings.back().end = i + 1;
        else
            posings.push_back({answers[i].problem, i, i + 1});
    }
    return posings;
}

// How one error fares on the pupil's posings.
struct Evidence {
    const ErrorEntry* error = nullptr;
    std::vector<Answer> predicted;     // per posing
    std::vector<bool> shown, matched;  // per posing
    int showing = 0, matching = 0, contradicting = 0;
    double weight_showing = 0, weight_matching = 0;
    std::size_t first_matching = 0, last_matching = 0;

    bool named() const { return matching >= LEAST_EVIDENCE && weight_matching > weight_showing / 2; }
};

Evidence weigh(const ErrorEntry& error, const std::vector<Posing>& posings, std::span<const Observation> answers) {
    Evidence e;
    e.error = &error;
    e.predicted.resize(posings.size());
    e.shown.resize(posings.size());
    e.matched.resize(posings.size());
    bool any = false;
    // Recent posings count more: the clock of an error runs on the problems that show it.
    int age = 0;
    for (std::size_t k = posings.size(); k-- > 0;) {
        const Posing& posing = posings[k];
        if (posing.problem.operation != error.operation) continue;
        e.predicted[k] = erring_answer(error.id, posing.problem);
        if (e.predicted[k] == right_answer(posing.problem)) continue;
        double weight = std::pow(0.5, age++ / HALF_LIFE);
        e.shown[k] = true;
        ++e.showing;
        e.weight_showing += weight;
        for (std::size_t i = posing.first; i < posing.end; ++i) {
            if (answers[i].answer != e.predicted[k]) continue;
            e.first_matching = any ? std::min(e.first_matching, i) : i;
            e.last_matching = any ? std::max(e.last_matching, i) : i;
            any = true;
            e.matched[k] = true;
        }
        if (e.matched[k]) {
            ++e.matching;
            e.weight_matching += weight;
        } else {
            ++e.contradicting;
        }
    }
    return e;
}

// The two errors give the same answer on every problem the pupil did.
bool agree_everywhere(const Evidence& a, const Evidence& b, const std::vector<Posing>& posings) {
    for (std::size_t k = 0; k < posings.size(); ++k)
        if (posings[k].problem.operation == a.error->operation && a.predicted[k] != b.predicted[k]) return false;
    return true;
}

// `other` explains more of the pupil's answers, or as many with fewer
// problems against it, and what `e` explains beyond it is too little to
// name an error on.
bool explains_more(const Evidence& other, const Evidence& e) {
    int beyond = 0;
    for (std::size_t k = 0; k < e.matched.size(); ++k) beyond += e.matched[k] && !other.matched[k];
    if (beyond >= LEAST_EVIDENCE) return false;
    return other.matching > e.matching || (other.matching == e.matching && other.contradicting < e.contradicting);
}

}  // namespace

std::vector<Finding> diagnose(std::span<const Observation> answers) {
    std::vector<Posing> posings = posings_of(answers);
    std::vector<Evidence> candidates;
    for (const ErrorEntry& error : catalogue()) {
        bool asked = std::any_of(posings.begin(), posings.end(),
                                 [&](const Posing& p) { return p.problem.operation == error.operation; });
        if (!asked) continue;
        Evidence e = weigh(error, posings, answers);
        if (e.named()) candidates.push_back(std::move(e));
    }
    std::vector<Finding> findings;
    for (const Evidence& e : candidates) {
        bool outdone = std::any_of(candidates.begin(), candidates.end(), [&](const Evidence& other) {
            return &other != &e && other.error->operation == e.error->operation &&
                   !agree_everywhere(other, e, posings) && explains_more(other, e);
        });
        if (outdone) continue;
        Finding finding{e.error->id, e.matching, e.showing, answers[e.last_matching], e.first_matching,
                        e.last_matching, {}};
        for (const Evidence& other : candidates)
            if (&other != &e && other.error->operation == e.error->operation && agree_everywhere(other, e, posings))
                finding.tied_with.push_back(other.error->id);
        findings.push_back(std::move(finding));
    }
    return findings;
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
