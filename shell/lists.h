// The test number and the problems it decides: a fixed generator seeded with
// the test number, so the same number gives the same problems on screen and paper.
#pragma once

#include <cstdint>

#include "shell/tutor.h"

namespace shell {

class TutorScreen;

inline constexpr int OPERAND_LIMIT = 1000;
inline constexpr int DIVISOR_LIMIT = 100;
inline constexpr int SKILL_LEVEL = 3;
inline constexpr int PROBLEM_COUNT = 50;

using TestNumber = std::int16_t;

void seed_random(std::int16_t seed);
int next_random();

struct OperandLists {
    std::int16_t dividends[PROBLEM_COUNT];
    std::int16_t divisors[PROBLEM_COUNT];
    std::int16_t numbers[2 * PROBLEM_COUNT];
};

struct Problem {
    std::int16_t top, bottom;
};

extern TestNumber test_number;
extern OperandLists operand_lists;

void generate_lists(BoardKind board);
// Problem k (from 0) as the drill and the worksheet pose it: division
// dividend over divisor, the column tutors the larger number on top.
Problem problem(BoardKind board, int k);

// The start-up step: asks for the test number, seeds the generator, fills the lists.
void take_test_number(TutorScreen& screen);

}  // namespace shell
