/*
 * Supplies the constant record through which the shared tutor shell offers division: its
 * operation, its menu and prompt texts, and division_walkthrough as the function that teaches the
 * lesson.
 */
#include "core/words.h"
#include "division/division.h"

namespace division {

const shell::Tutor DIVISION_TUTOR{
    .operation = operations::operation(operations::Id::DIVISION),
    .start_line = N_("\n       (G) - Start Division Program"),
    .print_line = N_("\n       (P) - Print a 20 Question Worksheet"),
    .count_prompt = N_("How many questions do you want?\nMUST be less than 30."),
    .introduction = N_("ANSWER THE FOLLOWING\nDIVISION PROBLEMS.\n\n\n\n"),
    .spoken_words = {},
    .walkthrough = division_walkthrough,
};

}  // namespace division
