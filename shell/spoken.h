// What the lessons and the drill say aloud, for children who cannot yet read
// every sentence: the texts as a teacher beside the child reads them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace shell {

struct Tutor;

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

// The drill's problem as it is said: "400 plus 175", "400 divided by 25".
std::string problem_sentence(const Tutor& tutor, std::int16_t top, std::int16_t bottom);

}  // namespace shell
