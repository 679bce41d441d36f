// The subtraction tutor: its texts, arithmetic and lesson for the drill shell.
#pragma once

#include "shell/tutor.h"

namespace subtraction {

extern const shell::Tutor SUBTRACTION_TUTOR;

// The lesson 9999 asks for: works the problem on the board step by step.
void subtraction_walkthrough();

}  // namespace subtraction
