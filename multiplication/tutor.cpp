#include <cstdint>

#include "core/words.h"
#include "multiplication/multiplication.h"

namespace multiplication {

namespace {
// In full: the typed answer is compared whole, so only the right product is right.
std::int32_t product(std::int16_t top, std::int16_t bottom) { return top * bottom; }
}  // namespace

const shell::Tutor MULTIPLICATION_TUTOR{
    .name = "multiplication",
    .board = shell::BoardKind::COLUMNS,
    .start_line = N_("\n       (G) - Start Multipication Program"),
    .print_line = N_("\n       (P) - Print a 20 Question Worksheet (standard printer)"),
    .count_prompt = N_("How many questions do you want?\nMUST be an even number less than 30.\n"),
    .introduction = N_("ANSWER THE FOLLOWING\nMULTIPLICATION PROBLEMS.\n\n\n\n"),
    .operator_sign = "X",
    .spoken_operator = N_("times"),
    .spoken_words = {},
    .worksheet_sign = "X",
    .result = product,
    .walkthrough = multiplication_walkthrough,
};

}  // namespace multiplication
