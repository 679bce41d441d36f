// The multiplication tutor: its texts, arithmetic and lesson for the drill shell.
#pragma once

#include "shell/tutor.h"

namespace multiplication {

extern const shell::Tutor MULTIPLICATION_TUTOR;

// The lesson 9999 asks for: works the problem on the board step by step.
void multiplication_walkthrough();

}  // namespace multiplication
