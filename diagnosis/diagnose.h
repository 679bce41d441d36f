// Naming a pupil's systematic errors from their answers, and telling an
// error from a slip: an error is named only when at least two answers are
// the ones it predicts and most of the problems that show it were answered
// its way, recent answers counting more than old ones.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "diagnosis/catalogue.h"

namespace diagnosis {

// One answer of a pupil, oldest first: drill first tries, retries and paper
// answers alike. Answers in a row to the same problem are one posing of it
// (a first try and its retries).
struct Observation {
    Problem problem;
    Answer answer;
};

struct Finding {
    ErrorId id;
    int matching = 0;  // posings of problems that show the error answered its way
    int showing = 0;   // posings of problems that show the error
    // The most recent answer given its way, and the first (the index of the
    // observation, for "since when").
    Observation example;
    std::size_t first_matching = 0, last_matching = 0;
    // Named errors that give the same answers on every problem the pupil
    // did: they cannot be told apart yet.
    std::vector<ErrorId> tied_with;
};

// The errors named, in the catalogue's order: the running diagnosis below
// folded over the answers, so the two never disagree.
std::vector<Finding> diagnose(std::span<const Observation> answers);

// The errors named as the answers come one after another: after each, those
// diagnose() names over all the answers so far, without going over them again
// (a year of answers is followed in a blink).
class RunningDiagnosis {
public:
    void add(const Observation& answer);
    // In the catalogue's order.
    const std::vector<ErrorId>& named() const { return named_; }
    // The same errors with their evidence; an observation's index counts the
    // answers added, from 0.
    std::vector<Finding> findings() const;

private:
    struct Weighed {
        int showing = 0, matching = 0;
        double weight_showing = 0, weight_matching = 0;  // recent posings count more
        // On the latest posing: what the error answers there, and how the pupil did.
        Answer predicted;
        bool shown = false, matched = false;
        // Every answer given its way: the first and the latest.
        bool ever_matched = false;
        std::size_t first_matching = 0, last_matching = 0;
        Observation example;
    };
    std::array<Weighed, ERROR_COUNT> errors_{};
    // Per pair of errors of one operation: they answered differently somewhere;
    // the posings the first matched and the second did not.
    std::array<std::array<bool, ERROR_COUNT>, ERROR_COUNT> disagree_{};
    std::array<std::array<int, ERROR_COUNT>, ERROR_COUNT> beyond_{};
    std::vector<std::size_t> posing_errors_;  // the errors of the latest posing's operation
    bool posed_ = false;
    Problem latest_{};
    std::size_t answers_ = 0;
    std::vector<ErrorId> named_;
    bool candidate(std::size_t e) const;
    bool outdone(std::size_t e) const;
    void matches(std::size_t e, const Observation& answer);
};

// The errors whose answer on the problem is this wrong answer, in the
// catalogue's order; none for a right answer.
std::vector<ErrorId> errors_explaining(const Problem& problem, const Answer& answer);

}  // namespace diagnosis
