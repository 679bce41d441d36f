#include <cstdint>

#include "core/words.h"
#include "division/division.h"

namespace division {

namespace {
std::int32_t quotient(std::int16_t dividend, std::int16_t divisor) {
    return divisor ? dividend / divisor : 0;
}
}  // namespace

const shell::Tutor DIVISION_TUTOR{
    .name = "division",
    .board = shell::BoardKind::DIVISION,
    .start_line = N_("\n       (G) - Start Division Program"),
    .print_line = N_("\n       (P) - Print a 20 Question Worksheet"),
    .count_prompt = N_("How many questions do you want?\nMUST be less than 30."),
    .introduction = N_("ANSWER THE FOLLOWING\nDIVISION PROBLEMS.\n\n\n\n"),
    .operator_sign = ")",
    .spoken_operator = N_("divided by"),
    .spoken_words = {},
    .worksheet_sign = ")",
    .result = quotient,
    .walkthrough = division_walkthrough,
};

}  // namespace division
