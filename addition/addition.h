// The addition tutor: its texts, arithmetic and lesson for the drill shell.
#pragma once

#include <cstdint>

#include "shell/tutor.h"

namespace addition {

extern const shell::Tutor ADDITION_TUTOR;

// The lesson 9999 asks for: column addition with carries, on the board.
void addition_walkthrough();

// One column on the scratch pad: top + bottom, then the carry brought in,
// explained. Returns the column total.
std::int16_t scratch_pad_add(std::int16_t top_digit, std::int16_t bottom_digit, std::int16_t carry_in);

}  // namespace addition
