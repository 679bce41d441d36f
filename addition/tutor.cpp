/*
 * Builds the constant record that hands the addition drill's texts, spoken-word repairs and lesson
 * to the shared tutor shell.
 */
#include "addition/addition.h"
#include "core/words.h"

namespace addition {

namespace {
// The sentences run these words together; a voice says them apart.
constexpr shell::SpokenWord SPOKEN_WORDS[] = {{N_("mustadd"), N_("must add")},
                                              {N_("fromyour"), N_("from your")}};
}  // namespace

// Both joined words occur in the lesson: "mustadd" where the carry is added on the pad, "fromyour"
// in the tens and thousands line-up.
const shell::Tutor ADDITION_TUTOR{
    .operation = operations::operation(operations::Id::ADDITION),
    .start_line = N_("\n       (G) - Start Addition Program"),
    .print_line = N_("\n       (P) - Print a 20 Question Worksheet (standard printer)"),
    .count_prompt = N_("How many questions do you want?\n MUST be an even number less than 30.\n"),
    .introduction = N_("ANSWER THE FOLLOWING\nADDITION PROBLEMS.\n\n\n\n"),
    .spoken_words = SPOKEN_WORDS,
    .walkthrough = addition_walkthrough,
};

}  // namespace addition
