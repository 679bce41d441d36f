// The division tutor: its texts, arithmetic and lesson for the drill shell.
#pragma once

#include "shell/tutor.h"

namespace division {

extern const shell::Tutor DIVISION_TUTOR;

// The lesson 9999 asks for: works the problem on the board step by step.
void division_walkthrough();

}  // namespace division
