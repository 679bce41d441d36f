// The test number and the problems it decides: a fixed generator seeded with
// the test number, so the same number gives the same problems on screen and paper.
#pragma once

#include <cstdint>
#include <string_view>

#include "operations/operations.h"
#include "skills/random.h"
#include "skills/skills.h"

namespace pupil {

inline constexpr int OPERAND_LIMIT = 1000;
inline constexpr int DIVISOR_LIMIT = 100;
inline constexpr int SKILL_LEVEL = 3;
inline constexpr int PROBLEM_COUNT = 50;

using TestNumber = std::int16_t;

// How a tutor's problems are drawn and drawn from the lists: one column under
// another, or a dividend and its divisor.
using operations::BoardKind;

struct OperandLists {
    std::int16_t dividends[PROBLEM_COUNT];
    std::int16_t divisors[PROBLEM_COUNT];
    std::int16_t numbers[2 * PROBLEM_COUNT];
};

struct Problem {
    std::int16_t top, bottom;
};

// The problems of one program run: the test number, the level, the lists
// they gave, and the generator they came from. A value handed to what poses
// or prints them, so two runs in one process never see each other's problems.
class ProblemLists {
public:
    // Empty lists, the generator at 0: fill them with seed_random and generate_lists.
    ProblemLists() = default;
    // The test number's own lists for the board.
    ProblemLists(TestNumber number, BoardKind board);

    void seed_random(std::int16_t seed) { generator_.seed(seed); }
    int next_random() { return generator_.next(); }
    void generate_lists(BoardKind board);
    // Problem k (from 0) as the drill and the worksheet pose it: division
    // dividend over divisor, the column tutors the larger number on top.
    Problem problem(BoardKind board, int k) const;

    TestNumber test_number = 0;
    // The level the lists pose their problems at: announced with the test
    // number, printed on the worksheets.
    int level = SKILL_LEVEL;
    OperandLists operand_lists{};

private:
    skills::ProblemRandom generator_;
};

// The lists of the test number at the level, for the tutor of that name: at
// level 3 the test number's own, at 1 and 2 the level's problems, as the
// levels' generator of that version draws them.
ProblemLists level_lists(const operations::Operation& operation, TestNumber number, int level,
                         int generator = skills::LEVEL_GENERATOR);

}  // namespace pupil
