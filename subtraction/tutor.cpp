#include <cstdint>

#include "subtraction/subtraction.h"

namespace {
std::int32_t difference(std::int16_t top, std::int16_t bottom) { return top - bottom; }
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
