/*
 * Fills in the one constant table through which the shell gets everything specific to addition,
 * from the sign and spoken words to the function that works out a result.
 */
#include <cstdint>

#include "addition/addition.h"

namespace addition {

namespace {
// The sentences run these words together; a voice says them apart.
constexpr shell::SpokenWord SPOKEN_WORDS[] = {{"mustadd", "must add"}, {"fromyour", "from your"}};

// Both digits are widened to int before the addition, so 30000 + 30000 gives 60000 instead of
// wrapping at 16 bits.
std::int32_t sum(std::int16_t top, std::int16_t bottom) { return top + bottom; }
}  // namespace

const shell::Tutor ADDITION_TUTOR{
    .name = "addition",
    .board = shell::BoardKind::COLUMNS,
    .start_line = "\n       (G) - Start Addition Program",
    .print_line = "\n       (P) - Print a 20 Question Worksheet (standard printer)",
    .count_prompt = "How many questions do you want?\n MUST be an even number less than 30.\n",
    .introduction = "ANSWER THE FOLLOWING\nADDITION PROBLEMS.\n\n\n\n",
    .operator_sign = "+",
    .spoken_operator = "plus",
    .spoken_words = SPOKEN_WORDS,
    .worksheet_sign = "+",
    .result = sum,
    .walkthrough = addition_walkthrough,
};

}  // namespace addition
