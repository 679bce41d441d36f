/*
 * Binds subtraction's menu texts, prompts, spoken forms and lesson function into the one record
 * that main hands to the shell.
 */
#include "core/words.h"
#include "subtraction/subtraction.h"

namespace subtraction {

namespace {
// The sentences run these words together; a voice says them apart.
constexpr shell::SpokenWord SPOKEN_WORDS[] = {{N_("subtractthe"), N_("subtract the")},
                                              {N_("thescratch"), N_("the scratch")}};
}  // namespace

// A namespace-scope const is private to its file by default; the extern declaration in
// subtraction.h is what lets main.cpp link to it.
const shell::Tutor SUBTRACTION_TUTOR{
    .operation = operations::operation(operations::Id::SUBTRACTION),
    .start_line = N_("\n       (G) - Start Subtraction Program"),
    .print_line = N_("\n       (P) - Print a 20 Question Worksheet (standard printer)"),
    .count_prompt = N_("How many questions do you want?\nMUST be an even number less than 30.\n"),
    .introduction = N_("ANSWER THE FOLLOWING\nSUBTRACTION PROBLEMS.\n\n\n\n"),
    .spoken_words = SPOKEN_WORDS,
    .walkthrough = subtraction_walkthrough,
};

}  // namespace subtraction
