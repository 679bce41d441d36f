#include <cstdint>

#include "subtraction/subtraction.h"

namespace {
std::int16_t difference(std::int16_t top, std::int16_t bottom) { return static_cast<std::int16_t>(top - bottom); }
}  // namespace

const Tutor SUBTRACTION_TUTOR{
    "subtraction",
    BoardKind::COLUMNS,
    "\n       (G) - Start Subtraction Program",
    "\n       (P) - Print a 20 Question Worksheet (standard printer)",
    "How many questions do you want?\nMUST be an even number less than 30.\n",
    "ANSWER THE FOLLOWING\nSUBTRACTION PROBLEMS.\n\n\n\n",
    "-",
    "-",
    difference,
    subtraction_walkthrough,
};
