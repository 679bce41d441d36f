// The addition tutor: its texts, arithmetic and lesson for the drill shell.
#pragma once

#include <cstdint>

#include "shell/drill.h"
#include "shell/place_digits.h"
#include "shell/tutor.h"
#include "shell/windows.h"

namespace addition {

extern const shell::Tutor ADDITION_TUTOR;

// The lesson 9999 asks for: column addition with carries, on the board.
void addition_walkthrough(const shell::DrillState& drill, shell::TutorScreen& screen);

// What the lesson keeps while it works the columns; new at every lesson.
struct AdditionWork {
    std::int16_t columns_left;      // ones, tens and hundreds count off; thousands does not
    std::int16_t total;             // the column total from the scratch pad, carry included
    std::int16_t answer_digits[4];  // per place
    std::int16_t carries[4];        // carry out of each place, the carry into the next
};

// What a step of the lesson is given: the screen it writes on, the problem's
// digits, and the working record.
struct AdditionLesson {
    shell::TutorScreen& screen;
    const shell::PlaceDigits& digits;
    AdditionWork work;
};

// The lesson as it starts on the problem the drill drew.
AdditionLesson start_lesson(const shell::DrillState& drill, shell::TutorScreen& screen);

// One column of the sum, the carry from the column before taken from the
// working record; false once it was the last.
bool work_column(AdditionLesson& lesson, shell::Place p);

// One column on the scratch pad: top + bottom, then the carry brought in,
// explained. Returns the column total.
std::int16_t scratch_pad_add(shell::TutorScreen& screen, std::int16_t top_digit, std::int16_t bottom_digit,
                             std::int16_t carry_in);

}  // namespace addition
