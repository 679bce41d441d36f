/*
 * Makes the problems of a test, either drawn at random from a generator seeded with the test
 * number or taken from the problems of a skill level. Both ways fill the same operand lists, which
 * problem reads back one pair at a time. The order of the draws decides which problems a number
 * gives, so changing it changes them.
 */
#include "pupil/lists.h"

#include <utility>

#include "skills/skills.h"

namespace pupil {

namespace {

// Draws again rather than cutting a value down, so that the highest number does not come up too
// often. Each refused value still moves the generator on.
std::int16_t draw_until(ProblemLists& lists, int highest, bool zero_allowed) {
    for (;;) {
        int value = lists.next_random();
        if (value <= highest && (zero_allowed || value != 0)) return static_cast<std::int16_t>(value);
    }
}

}  // namespace

ProblemLists::ProblemLists(TestNumber number, BoardKind board) : test_number(number) {
    seed_random(number);
    generate_lists(board);
}

void ProblemLists::generate_lists(BoardKind board) {
    if (board == BoardKind::DIVISION) {
        for (auto& dividend : operand_lists.dividends) dividend = draw_until(*this, OPERAND_LIMIT - 1, false);
        for (auto& divisor : operand_lists.divisors) divisor = draw_until(*this, DIVISOR_LIMIT - 1, false);
        // Puts the larger number on top: 7 and 45 become 45 divided by 7, so no quotient is 0. The
        // divisor stays under its limit, as a swap only makes it smaller.
        for (int k = 0; k < PROBLEM_COUNT; ++k)
            if (operand_lists.dividends[k] < operand_lists.divisors[k])
                std::swap(operand_lists.dividends[k], operand_lists.divisors[k]);
    } else {
        for (auto& number : operand_lists.numbers) number = draw_until(*this, OPERAND_LIMIT - 1, true);
    }
}

// Problem 3 in columns is numbers 6 and 7. The swap is made on the copy, so a difference is not
// negative and the lists keep the order drawn.
Problem ProblemLists::problem(BoardKind board, int k) const {
    if (board == BoardKind::DIVISION) return {operand_lists.dividends[k], operand_lists.divisors[k]};
    Problem p{operand_lists.numbers[2 * k], operand_lists.numbers[2 * k + 1]};
    if (p.top < p.bottom) std::swap(p.top, p.bottom);
    return p;
}

ProblemLists level_lists(const operations::Operation& operation, TestNumber number, int level, int generator) {
    if (level == SKILL_LEVEL) return ProblemLists(number, operation.board);
    ProblemLists lists;
    lists.test_number = number;
    lists.level = level;
    OperandLists& operand_lists = lists.operand_lists;
    auto problems = skills::level_problems(operation.id, level, number, PROBLEM_COUNT, generator);
    // Each pair goes into both layouts, so problem finds it whichever board it is asked for.
    for (int k = 0; k < PROBLEM_COUNT; ++k) {
        auto top = static_cast<std::int16_t>(problems[k].top), bottom = static_cast<std::int16_t>(problems[k].bottom);
        operand_lists.dividends[k] = top;
        operand_lists.divisors[k] = bottom;
        operand_lists.numbers[2 * k] = top;
        operand_lists.numbers[2 * k + 1] = bottom;
    }
    return lists;
}

}  // namespace pupil
