#include <cstdint>

#include "multiplication/multiplication.h"

namespace {
// Wraps to 16 bits, as the typed answer does, so a product above 32767 is still accepted.
std::int16_t product(std::int16_t top, std::int16_t bottom) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(top * bottom));
}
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
