// The test number asked for at a tutor's start, and the problem lists it
// gives (pupil/lists.h), by the names the shell and the tutors use.
#pragma once

#include <optional>

#include "pupil/lists.h"
#include "shell/tutor.h"

namespace shell {

class TutorScreen;

using pupil::DIVISOR_LIMIT;
using pupil::OPERAND_LIMIT;
using pupil::OperandLists;
using pupil::Problem;
using pupil::PROBLEM_COUNT;
using pupil::ProblemLists;
using pupil::SKILL_LEVEL;
using pupil::TestNumber;

// The start-up step: asks for the test number (unless it is given),
// announces the level, seeds the generator, fills the lists of the level.
ProblemLists take_test_number(TutorScreen& screen, int level, std::optional<TestNumber> given = std::nullopt);

}  // namespace shell
