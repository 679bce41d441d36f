// The level a tutor poses its problems at: 3, the test number's own lists,
// unless another is asked for (QUORVIK_LEVEL, quorvik-plus --level) or a
// pupil is named, whose path then chooses it.
#pragma once

#include <optional>

#include "shell/lists.h"
#include "shell/tutor.h"

namespace shell {

// QUORVIK_LEVEL=path, or a pupil named with no level asked for: the level and
// the problems chosen by the pupil's path.
inline constexpr int LEVEL_FROM_PATH = 0;

// QUORVIK_LEVEL=1, 2, 3 or path: the level asked for. Anything else is said
// once on standard error and asks for none.
std::optional<int> level_asked_in_environment();

// With a pupil named and no level asked for, the pupil's path chooses the
// problems; QUORVIK_PATH=0 (quorvik-plus --no-path) keeps the records alone,
// with the test number's own lists.
bool path_wanted();

// QUORVIK_TEST_NUMBER (the page's ?test=): the test number, read as the tutors
// read the one typed at their prompt, which is then not asked for. Which
// number it is, when its digits say another, is said on standard error; so is
// a value that is no number, and the tutor asks as it always does.
std::optional<TestNumber> test_number_asked_in_environment();

// The lists of the test number at the level: at level 3 the test number's
// own, at 1 and 2 the level's problems.
ProblemLists generate_level_lists(const Tutor& tutor, TestNumber number, int level);

}  // namespace shell
