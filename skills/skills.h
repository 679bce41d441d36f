// The skills of the written methods, in the order a teacher teaches them, and
// the three levels they stand in: level 1 the one-digit facts, level 2
// two-digit numbers, level 3 the test number's own lists. Each skill makes
// problems that need exactly that skill and none taught after it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "operations/operations.h"
#include "skills/random.h"

namespace skills {

using Operation = operations::Id;

// The operation of a tutor by its name ("addition", ...).
std::optional<Operation> operation_named(std::string_view tutor_name);

// As the drill poses it: the larger number on top; division dividend and divisor.
struct Problem {
    int top, bottom;
    bool operator==(const Problem&) const = default;
};

inline constexpr int LOWEST_LEVEL = 1;
inline constexpr int HIGHEST_LEVEL = 3;  // the test number's own lists

struct Skill {
    const char* id;    // kept in the pupil's records: never changes
    const char* name;  // as a sentence names it: "carrying in two columns"
    Operation operation;  // the row that teaches it
    int level;
    Problem (*make)(ProblemRandom&);
};

// The skills of an operation in teaching order.
std::span<const Skill> skill_path(Operation operation);
// Every skill: addition's, subtraction's, multiplication's, division's.
std::span<const Skill> all_skills();
const Skill* find_skill(std::string_view id);
// The skill's place on its operation's path, from 0.
int path_position(const Skill& skill);

// The skill a problem needs and none taught after it, as the drill poses it
// (the larger number on top); none for a problem off the path (a level 3
// problem with carries in one column of three, a final carry of two digits).
const Skill* skill_of(Operation operation, Problem problem);

// The most digits a level's problems have, top and bottom (level 1
// subtraction's top reaches 18 and division's dividend 89: two digits).
struct LevelLimits {
    int top_digits, bottom_digits;
};
LevelLimits level_limits(Operation operation, int level);

// The smallest and the largest numbers of a level's problems, top and bottom
// (division: dividend and divisor): its own problems' and its skills'.
struct LevelOperands {
    int smallest_top, largest_top, smallest_bottom, largest_bottom;
};
LevelOperands level_operands(Operation operation, int level);

// A problem the level could pose: within its operands, and at level 1 a fact
// (a difference below 10, a one-digit quotient).
bool is_of_level(Operation operation, int level, Problem problem);

// The version of the levels' generator: a sheet printed with one keeps its
// problems when the generator changes. 1: the facts of level 1 with 0 as
// often as any digit; 2: a 0 in at most one fact in twenty.
inline constexpr int FIRST_LEVEL_GENERATOR = 1;
inline constexpr int LEVEL_GENERATOR = 2;

// Problems of levels 1 and 2 (level 3 is the lists of the test number itself),
// drawn evenly over the level's numbers, as the generator of that version draws them.
std::vector<Problem> level_problems(Operation operation, int level, std::int16_t test_number, int count,
                                    int generator = LEVEL_GENERATOR);

// Problems of one skill, the same for a test number wherever they are made.
std::vector<Problem> skill_problems(const Skill& skill, std::int16_t test_number, int count);

// The skill's easiest problems for a test number: the smallest numbers among
// the first it makes, each once, in the order they were made.
std::vector<Problem> easiest_problems(const Skill& skill, std::int16_t test_number);

// The skill before it on its operation's path; none for the first.
const Skill* skill_before(const Skill& skill);

}  // namespace skills
