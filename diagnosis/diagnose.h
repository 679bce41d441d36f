// Naming a pupil's systematic errors from their answers, and telling an
// error from a slip: an error is named only when at least two answers are
// the ones it predicts and most of the problems that show it were answered
// its way, recent answers counting more than old ones.
#pragma once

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

// The errors named, in the catalogue's order.
std::vector<Finding> diagnose(std::span<const Observation> answers);

// The errors whose answer on the problem is this wrong answer, in the
// catalogue's order; none for a right answer.
std::vector<ErrorId> errors_explaining(const Problem& problem, const Answer& answer);

}  // namespace diagnosis
