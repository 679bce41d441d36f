#include <cstdint>

#include "core/words.h"
#include "subtraction/subtraction.h"

namespace subtraction {

namespace {
// The sentences run these words together; a voice says them apart.
constexpr shell::SpokenWord SPOKEN_WORDS[] = {{N_("subtractthe"), N_("subtract the")},
                                              {N_("thescratch"), N_("the scratch")}};

std::int32_t difference(std::int16_t top, std::int16_t bottom) { return top - bottom; }
}  // namespace

const shell::Tutor SUBTRACTION_TUTOR{
    .name = "subtraction",
    .board = shell::BoardKind::COLUMNS,
    .start_line = N_("\n       (G) - Start Subtraction Program"),
    .print_line = N_("\n       (P) - Print a 20 Question Worksheet (standard printer)"),
    .count_prompt = N_("How many questions do you want?\nMUST be an even number less than 30.\n"),
    .introduction = N_("ANSWER THE FOLLOWING\nSUBTRACTION PROBLEMS.\n\n\n\n"),
    .operator_sign = "-",
    .spoken_operator = N_("minus"),
    .spoken_words = SPOKEN_WORDS,
    .worksheet_sign = "-",
    .result = difference,
    .walkthrough = subtraction_walkthrough,
};

}  // namespace subtraction
