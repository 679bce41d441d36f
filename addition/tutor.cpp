#include <cstdint>

#include "addition/addition.h"

namespace {
std::int32_t sum(std::int16_t top, std::int16_t bottom) { return top + bottom; }
}  // namespace

const Tutor ADDITION_TUTOR{
    "addition",
    BoardKind::COLUMNS,
    "\n       (G) - Start Addition Program",
    "\n       (P) - Print a 20 Question Worksheet (standard printer)",
    "How many questions do you want?\n MUST be an even number less than 30.\n",
    "ANSWER THE FOLLOWING\nADDITION PROBLEMS.\n\n\n\n",
    "+",
    "+",
    sum,
    addition_walkthrough,
};
