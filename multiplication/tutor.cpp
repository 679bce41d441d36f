/*
 * Bundles the multiplication texts and lesson into one record for the shell.
 */
#include "core/words.h"
#include "multiplication/multiplication.h"

namespace multiplication {

const shell::Tutor MULTIPLICATION_TUTOR{
    .operation = operations::operation(operations::Id::MULTIPLICATION),
    .start_line = N_("\n       (G) - Start Multipication Program"),
    .print_line = N_("\n       (P) - Print a 20 Question Worksheet (standard printer)"),
    .count_prompt = N_("How many questions do you want?\nMUST be an even number less than 30.\n"),
    .introduction = N_("ANSWER THE FOLLOWING\nMULTIPLICATION PROBLEMS.\n\n\n\n"),
    .spoken_words = {},
    .walkthrough = multiplication_walkthrough,
};

}  // namespace multiplication
