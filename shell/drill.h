// The drill: how many problems, each drawn as on paper, the answer checked,
// the same problem again after a wrong answer, and 9999 for the lesson.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pupil/lists.h"
#include "shell/place_digits.h"

namespace shell {

inline constexpr std::int16_t TUTOR_REQUEST = 9999;

struct DrillState {
    std::int16_t count;
    std::int16_t top, bottom;  // division: dividend and divisor
    std::int16_t question_number;
    std::int16_t top_digits_drawn, bottom_digits_drawn;
    PlaceDigits digits;  // of top and bottom
    // As typed, in full; none when the reply was not a number.
    std::optional<std::int32_t> answer;
    std::optional<std::int32_t> remainder_answer;  // division only
    std::string answer_typed, remainder_typed;      // the lines as typed
    std::int16_t remainder;                         // division only
    std::int32_t result;  // quotient, product, difference or sum, in full
    bool walkthrough_pending;
    // QUORVIK_STEPS: true, every problem worked on the board cell by cell;
    // false, never; none, as a follower chooses (a pupil's path).
    std::optional<bool> steps_asked;
};

struct DrillEvents;
using pupil::ProblemLists;
class TutorScreen;

// What a division leaves, as the drill checks it and the key prints it; 0 for a divisor of 0.
std::int16_t remainder_of(std::int16_t dividend, std::int16_t divisor);

// One drill on the screen's tutor, its problems from the lists. The state
// lives as long as the program: a count that is not a number keeps the count
// of the drill before. events: who follows the drill; none by default.
void run_drill(TutorScreen& screen, const ProblemLists& lists, DrillState& state, DrillEvents* events = nullptr);

// The drawing step for state.top and bottom: place digits, the cleared
// screen and colours, the question number, the board, and the result.
void draw_problem(TutorScreen& screen, DrillState& state);

}  // namespace shell
