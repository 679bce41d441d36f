/*
 * Fills the constant record that gives the drill shell its subtraction texts, signs, arithmetic
 * and lesson.
 */
#include <cstdint>

#include "subtraction/subtraction.h"

namespace subtraction {

namespace {
// The sentences run these words together; a voice says them apart.
constexpr shell::SpokenWord SPOKEN_WORDS[] = {{"subtractthe", "subtract the"}, {"thescratch", "the scratch"}};

// Both operands are promoted to int first, so even -32768 - 32767 = -65535 does not wrap at 16
// bits.
std::int32_t difference(std::int16_t top, std::int16_t bottom) { return top - bottom; }
}  // namespace

// The extern declaration in the header gives this const external linkage, so main.cpp can name it.
// Initializers must follow the member order of shell::Tutor.
const shell::Tutor SUBTRACTION_TUTOR{
    .name = "subtraction",
    .board = shell::BoardKind::COLUMNS,
    .start_line = "\n       (G) - Start Subtraction Program",
    .print_line = "\n       (P) - Print a 20 Question Worksheet (standard printer)",
    .count_prompt = "How many questions do you want?\nMUST be an even number less than 30.\n",
    .introduction = "ANSWER THE FOLLOWING\nSUBTRACTION PROBLEMS.\n\n\n\n",
    .operator_sign = "-",
    .spoken_operator = "minus",
    .spoken_words = SPOKEN_WORDS,
    .worksheet_sign = "-",
    .result = difference,
    .walkthrough = subtraction_walkthrough,
};

}  // namespace subtraction
