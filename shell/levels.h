// The level a tutor poses its problems at: 3, the test number's own lists,
// unless another is asked for (QUORVIK_LEVEL, quorvik-plus --level).
#pragma once

#include <optional>

#include "shell/lists.h"
#include "shell/tutor.h"

namespace shell {

// The level of this run, announced at start-up and printed on worksheets.
extern int skill_level;

// QUORVIK_LEVEL=path: the level and the problems chosen by the path of the
// pupil named.
inline constexpr int LEVEL_FROM_PATH = 0;

// QUORVIK_LEVEL=1, 2, 3 or path: the level asked for. Anything else is said
// once on standard error and asks for none.
std::optional<int> level_asked_in_environment();

// Seeds the generator with the test number and fills the lists of the level:
// at level 3 the test number's own, at 1 and 2 the level's problems.
void generate_level_lists(const Tutor& tutor, TestNumber number, int level);

}  // namespace shell
