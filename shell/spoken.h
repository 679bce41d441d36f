// What the lessons and the drill say aloud, for children who cannot yet read
// every sentence: the texts as a teacher beside the child reads them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/virtual_screen.h"
#include "operations/operations.h"

namespace shell {

struct Tutor;
using operations::BoardKind;

// A word a tutor's sentences run together ("fromyour"), and how it is said.
struct SpokenWord {
    const char* shown;
    const char* spoken;
};

// The text as it is said: its lines run on, blanks closed up, a run of dashes
// a pause, "=" said "equals" and a lone "X" "times", parentheses dropped, a
// word run on after a full stop or comma set apart, and the tutor's
// run-together words said apart. Numbers stay digits: the voice says them as numbers.
std::string spoken_sentence(std::string_view shown, std::span<const SpokenWord> words = {});

// The whole screen as it is said, for the screens on the way into a lesson
// (the test number, the skill, the menu): rows that follow one another run
// on, a blank row or a choice ends a sentence, and a choice "(G) - Start
// Addition Program" is said "G: Start Addition Program".
std::string spoken_screen(const VirtualScreen& screen);

// Texts said one after another as sentences: a full stop after each that ends none.
std::string sentences(std::initializer_list<std::string_view> texts);

// The digits a step works on, named for one who cannot see their colour:
// "the tens digit of the top number, 0, is highlighted"; the top digits that
// lend in a borrow too. Empty when the board highlights none.
std::string highlighted_digits_sentence(const VirtualScreen& screen, BoardKind board);

// The drill's problem as it is said: "400 plus 175", "400 divided by 25".
std::string problem_sentence(const Tutor& tutor, std::int16_t top, std::int16_t bottom);

}  // namespace shell
