#include <cstdint>

#include "division/division.h"

namespace {
std::int32_t quotient(std::int16_t dividend, std::int16_t divisor) {
    return divisor ? dividend / divisor : 0;
}
}  // namespace

const Tutor DIVISION_TUTOR{
    "division",
    BoardKind::DIVISION,
    "\n       (G) - Start Division Program",
    "\n       (P) - Print a 20 Question Worksheet",
    "How many questions do you want?\nMUST be less than 30.",
    "ANSWER THE FOLLOWING\nDIVISION PROBLEMS.\n\n\n\n",
    ")",
    ")",
    quotient,
    division_walkthrough,
};
