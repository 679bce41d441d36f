#include "diagnosis/diagnose.h"

#include <algorithm>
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

    bool named() const { return named_on(matching, weight_matching, weight_showing); }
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

bool explains_more(const Evidence& other, const Evidence& e) {
    int beyond = 0;
    for (std::size_t k = 0; k < e.matched.size(); ++k) beyond += e.matched[k] && !other.matched[k];
    return outdoes(other.matching, other.contradicting, e.matching, e.contradicting, beyond);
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

void RunningDiagnosis::add(const Observation& answer) {
    std::span<const ErrorEntry> errors = catalogue();
    std::array<bool, ERROR_COUNT> matched_before{};
    for (std::size_t e : posing_errors_) matched_before[e] = errors_[e].matched;
    if (posed_ && answer.problem == latest_) {
        // A retry: the posing matches an error if any of its answers does.
        for (std::size_t e : posing_errors_) {
            Weighed& w = errors_[e];
            if (!w.shown || w.matched || answer.answer != w.predicted) continue;
            w.matched = true;
            ++w.matching;
            w.weight_matching += 1;  // the latest posing weighs 1
        }
    } else {
        posed_ = true;
        latest_ = answer.problem;
        posing_errors_.clear();
        matched_before = {};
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
            if (answer.answer != w.predicted) continue;
            w.matched = true;
            ++w.matching;
            w.weight_matching += 1;
        }
        for (std::size_t a : posing_errors_)
            for (std::size_t b : posing_errors_)
                if (errors_[a].predicted != errors_[b].predicted) disagree_[a][b] = true;
    }
    for (std::size_t a : posing_errors_)
        for (std::size_t b : posing_errors_)
            beyond_[a][b] += (errors_[a].matched && !errors_[b].matched) - (matched_before[a] && !matched_before[b]);
    name();
}

void RunningDiagnosis::name() {
    std::span<const ErrorEntry> errors = catalogue();
    auto candidate = [this](std::size_t e) {
        const Weighed& w = errors_[e];
        return named_on(w.matching, w.weight_matching, w.weight_showing);
    };
    named_.clear();
    for (std::size_t e = 0; e < errors.size(); ++e) {
        if (!candidate(e)) continue;
        const Weighed& w = errors_[e];
        bool outdone = false;
        for (std::size_t o = 0; o < errors.size() && !outdone; ++o) {
            const Weighed& other = errors_[o];
            outdone = o != e && errors[o].operation == errors[e].operation && candidate(o) && disagree_[o][e] &&
                      outdoes(other.matching, other.showing - other.matching, w.matching, w.showing - w.matching,
                              beyond_[e][o]);
        }
        if (!outdone) named_.push_back(errors[e].id);
    }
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
