/*
 * Reads the level, the path switch and the test number from the environment, and has the lists of
 * a level made. An unset level or test number gives none silently; one that cannot be read gives
 * none with a line on standard error, so the caller keeps its default.
 */
#include "shell/levels.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/number_reading.h"
#include "core/words.h"
#include "skills/skills.h"

namespace shell {

std::optional<int> level_asked_in_environment() {
    const char* asked = std::getenv("QUORVIK_LEVEL");
    if (!asked) return std::nullopt;
    std::string level = asked;
    if (level == "path") return LEVEL_FROM_PATH;
    // One character exactly: "2" gives '2' - '0' = 2, while "02" and an empty value go to the
    // message.
    if (level.size() == 1 && level[0] >= '0' + skills::LOWEST_LEVEL && level[0] <= '0' + skills::HIGHEST_LEVEL)
        return level[0] - '0';
    std::fprintf(stderr, _("Quorvik Plus: QUORVIK_LEVEL is 1, 2, 3 or path, not \"%s\"; the level stays %d.\n"), asked,
                 SKILL_LEVEL);
    return std::nullopt;
}

bool path_wanted() {
    const char* value = std::getenv("QUORVIK_PATH");
    // Only the exact text "0" turns the path off; unset or empty leaves it on.
    return !(value && std::string(value) == "0");
}

std::optional<TestNumber> test_number_asked_in_environment() {
    const char* asked = std::getenv("QUORVIK_TEST_NUMBER");
    if (!asked) return std::nullopt;
    auto number = read_test_number(asked);
    if (!number) {
        std::fprintf(stderr, _("Quorvik Plus: QUORVIK_TEST_NUMBER is a number as the tutors read one, not \"%s\"; "
                               "the tutor asks for it.\n"), asked);
        return std::nullopt;
    }
    if (std::string note = test_number_note(asked, *number); !note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    return number;
}

ProblemLists generate_level_lists(const Tutor& tutor, TestNumber number, int level) {
    return pupil::level_lists(tutor.operation, number, level);
}

}  // namespace shell
