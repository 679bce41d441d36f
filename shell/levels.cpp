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
    return pupil::level_lists(tutor.name, tutor.board, number, level);
}

}  // namespace shell
