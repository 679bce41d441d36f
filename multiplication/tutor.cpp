#include <cstdint>

#include "multiplication/multiplication.h"

namespace multiplication {

namespace {
// Wraps to 16 bits, as the typed answer does, so a product above 32767 is still accepted.
std::int16_t product(std::int16_t top, std::int16_t bottom) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(top * bottom));
}
}  // namespace

const shell::Tutor MULTIPLICATION_TUTOR{
    .name = "multiplication",
    .board = shell::BoardKind::COLUMNS,
    .start_line = "\n       (G) - Start Multipication Program",
    .print_line = "\n       (P) - Print a 20 Question Worksheet (standard printer)",
    .count_prompt = "How many questions do you want?\nMUST be an even number less than 30.\n",
    .introduction = "ANSWER THE FOLLOWING\nMULTIPLICATION PROBLEMS.\n\n\n\n",
    .operator_sign = "X",
    .spoken_operator = "times",
    .spoken_words = {},
    .worksheet_sign = "X",
    .result = product,
    .walkthrough = multiplication_walkthrough,
};

}  // namespace multiplication
