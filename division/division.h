// The division tutor: its texts, arithmetic and lesson for the drill shell.
#pragma once

#include "shell/drill.h"
#include "shell/tutor.h"
#include "shell/windows.h"

namespace division {

extern const shell::Tutor DIVISION_TUTOR;

// The lesson 9999 asks for: works the problem on the board step by step.
void division_walkthrough(const shell::DrillState& drill, shell::TutorScreen& screen);

}  // namespace division
