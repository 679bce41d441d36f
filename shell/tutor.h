// What a tutor supplies to the shared drill shell: its texts, operator,
// arithmetic and lesson. Everything else is the shell's.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "operations/operations.h"
#include "pupil/lists.h"
#include "shell/spoken.h"

class Keyboard;
class Voice;

namespace shell {

struct DrillState;
class TutorScreen;

using operations::BoardKind;

struct Tutor {
    // Its name, signs, spoken word, result and board kind.
    const operations::Operation& operation;
    const char* start_line;   // menu line 2, "(G) - Start ... Program"
    const char* print_line;   // menu line 3, the standard-printer worksheet
    const char* count_prompt;
    const char* introduction;
    // The words the lesson's sentences run together, said apart.
    std::span<const SpokenWord> spoken_words;
    // The lesson on the problem the drill drew, written on the drill's screen.
    void (*walkthrough)(const DrillState& drill, TutorScreen& screen);
};

struct RecordsFollower;

// A tutor program's main: start-up, the test number, the menu, and the end,
// run by the program's entry it is given (run_speaking_program), which hands
// it the screen, the keyboard and the voice.
// records: the follower that keeps the pupil's records; none by default.
using TutorBody = std::function<void(VirtualScreen&, Keyboard&, Voice&)>;
int run_tutor(const Tutor& tutor, int (*run_program)(TutorBody body), RecordsFollower* records = nullptr);

}  // namespace shell
