#include "shell/levels.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/words.h"
#include "skills/skills.h"

namespace shell {

std::optional<int> level_asked_in_environment() {
    const char* asked = std::getenv("QUORVIK_LEVEL");
    if (!asked) return std::nullopt;
    std::string level = asked;
    if (level == "path") return LEVEL_FROM_PATH;
    if (level.size() == 1 && level[0] >= '0' + skills::LOWEST_LEVEL && level[0] <= '0' + skills::HIGHEST_LEVEL)
        return level[0] - '0';
    std::fprintf(stderr, _("Quorvik Plus: QUORVIK_LEVEL is 1, 2, 3 or path, not \"%s\"; the level stays %d.\n"), asked,
                 SKILL_LEVEL);
    return std::nullopt;
}

bool path_wanted() {
    const char* value = std::getenv("QUORVIK_PATH");
    return !(value && std::string(value) == "0");
}

ProblemLists generate_level_lists(const Tutor& tutor, TestNumber number, int level) {
    auto operation = skills::operation_named(tutor.name);
    if (level == SKILL_LEVEL || !operation) return ProblemLists(number, tutor.board);
    ProblemLists lists;
    lists.test_number = number;
    lists.level = level;
    OperandLists& operand_lists = lists.operand_lists;
    auto problems = skills::level_problems(*operation, level, number, PROBLEM_COUNT);
    for (int k = 0; k < PROBLEM_COUNT; ++k) {
        auto top = static_cast<std::int16_t>(problems[k].top), bottom = static_cast<std::int16_t>(problems[k].bottom);
        operand_lists.dividends[k] = top;
        operand_lists.divisors[k] = bottom;
        operand_lists.numbers[2 * k] = top;
        operand_lists.numbers[2 * k + 1] = bottom;
    }
    return lists;
}

}  // namespace shell
