#include <cstdint>

#include "multiplication/multiplication.h"

namespace {
// In full: the typed answer is compared whole, so only the right product is right.
std::int32_t product(std::int16_t top, std::int16_t bottom) { return top * bottom; }
}  // namespace

const Tutor MULTIPLICATION_TUTOR{
    "multiplication",
    BoardKind::COLUMNS,
    "\n       (G) - Start Multipication Program",
    "\n       (P) - Print a 20 Question Worksheet (standard printer)",
    "How many questions do you want?\nMUST be an even number less than 30.\n",
    "ANSWER THE FOLLOWING\nMULTIPLICATION PROBLEMS.\n\n\n\n",
    "X",
    "X",
    product,
    multiplication_walkthrough,
};
