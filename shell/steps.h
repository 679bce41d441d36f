// Step mode: the child writes the problem on the board as the lesson writes
// it, one digit a cell, each checked as it is typed.
#pragma once

#include <vector>

#include "shell/drill.h"
#include "shell/windows.h"

namespace shell {

// The cells the tutor's lesson writes for the problem the drill drew on the
// screen, in the lesson's order: the lesson run on a copy of the screen, every
// pause passed, nothing said.
std::vector<BoardCell> lesson_cells(const TutorScreen& screen, const DrillState& drill);

}  // namespace shell
