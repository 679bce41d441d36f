// Pupils made up for the diagnosis: each answers the first problems of a
// test number's list by one error of the catalogue (or rightly), now and
// then slipping, one digit of the answer changed.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "diagnosis/diagnose.h"
#include "shell/lists.h"

namespace simulated {

// The first `count` problems of the test number, as the drill poses them.
inline std::vector<diagnosis::Problem> drill_problems(diagnosis::Operation operation, int test_number, int count) {
    shell::BoardKind board =
        operation == diagnosis::Operation::DIVISION ? shell::BoardKind::DIVISION : shell::BoardKind::COLUMNS;
    shell::ProblemLists lists(static_cast<shell::TestNumber>(test_number), board);
    std::vector<diagnosis::Problem> problems;
    for (int k = 0; k < count; ++k) {
        shell::Problem p = lists.problem(board, k);
        problems.push_back({operation, p.top, p.bottom});
    }
    return problems;
}

// One digit of the written answer (quotient and remainder together) changed
// to another digit.
inline diagnosis::Answer slip(diagnosis::Answer answer, bool division, std::mt19937& random) {
    std::string value = std::to_string(answer.value);
    std::string remainder = division ? std::to_string(answer.remainder) : "";
    std::size_t place = std::uniform_int_distribution<std::size_t>(0, value.size() + remainder.size() - 1)(random);
    std::string& text = place < value.size() ? value : remainder;
    char& digit = text[place < value.size() ? place : place - value.size()];
    digit = static_cast<char>('0' + (digit - '0' + std::uniform_int_distribution<int>(1, 9)(random)) % 10);
    return {std::stoll(value), division ? std::stoll(remainder) : 0};
}

struct Pupil {
    std::optional<diagnosis::ErrorId> error;  // none: right but for slips
    double slip_rate;
};

// The pupil's one answer to each problem.
inline std::vector<diagnosis::Observation> answers_of(const Pupil& pupil,
                                                      const std::vector<diagnosis::Problem>& problems,
                                                      std::mt19937& random) {
    std::vector<diagnosis::Observation> answers;
    std::bernoulli_distribution slips(pupil.slip_rate);
    for (const diagnosis::Problem& problem : problems) {
        diagnosis::Answer answer =
            pupil.error ? diagnosis::erring_answer(*pupil.error, problem) : diagnosis::right_answer(problem);
        if (slips(random)) answer = slip(answer, problem.operation == diagnosis::Operation::DIVISION, random);
        answers.push_back({problem, answer});
    }
    return answers;
}

// How many of the problems show the error.
inline int showing(diagnosis::ErrorId error, const std::vector<diagnosis::Problem>& problems) {
    int count = 0;
    for (const diagnosis::Problem& problem : problems) count += diagnosis::shows(error, problem);
    return count;
}

// The error is named, and nothing else but errors that answer as it does on
// every one of the problems.
inline bool named_rightly(diagnosis::ErrorId error, const std::vector<diagnosis::Finding>& findings,
                          const std::vector<diagnosis::Problem>& problems) {
    bool found = false;
    for (const diagnosis::Finding& finding : findings) {
        if (finding.id == error) {
            found = true;
            continue;
        }
        for (const diagnosis::Problem& problem : problems)
            if (diagnosis::erring_answer(finding.id, problem) != diagnosis::erring_answer(error, problem))
                return false;
    }
    return found;
}

}  // namespace simulated
