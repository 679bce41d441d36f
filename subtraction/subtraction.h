// The subtraction tutor: its texts, arithmetic and lesson for the drill shell.
#pragma once

#include <cstdint>

#include "shell/drill.h"
#include "shell/place_digits.h"
#include "shell/tutor.h"
#include "shell/windows.h"
#include "subtraction/borrowing.h"

namespace subtraction {

extern const shell::Tutor SUBTRACTION_TUTOR;

// The lesson 9999 asks for: works the problem on the board step by step.
void subtraction_walkthrough(const shell::DrillState& drill, shell::TutorScreen& screen);

// What the lesson keeps while it works the columns; new at every lesson.
struct SubtractionWork {
    std::int16_t columns_left;
    std::int16_t differences[4];
    std::int16_t answer_digits[4];
};

// What a step of the lesson is given: the screen it writes on, the problem's
// digits (its own: a borrow changes the top digits), the borrows' marks and
// the working record.
struct SubtractionLesson {
    shell::TutorScreen& screen;
    shell::PlaceDigits digits;
    BorrowMarks marks;
    SubtractionWork work;
};

// The lesson as it starts on the problem the drill drew.
SubtractionLesson start_lesson(const shell::DrillState& drill, shell::TutorScreen& screen);
// The whole lesson, from the pause that takes the line end of 9999 to the answer.
void work_lesson(SubtractionLesson& lesson);
// One column: its sentence, the digits highlighted, the scratch pad (with its
// borrow), the answer digit lined up, and the pad wiped.
void work_column(SubtractionLesson& lesson, shell::Place place);

}  // namespace subtraction
