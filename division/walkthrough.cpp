// The division lesson 9999 asks for: the opening, the first partial
// dividend with its division step, and the rest of the long division.
#include "core/virtual_screen.h"
#include "division/division.h"
#include "division/lesson.h"
#include "shell/drill.h"
#include "shell/windows.h"

namespace division {

using namespace shell;

DivisionLesson start_lesson(const DrillState& drill, TutorScreen& screen) {
    DivisionLesson lesson{.screen = screen, .digits = drill.digits, .work = {}};
    lesson.work.dividend = drill.top;
    lesson.work.divisor = drill.bottom;
    lesson.work.dividend_digits = drill.top_digits_drawn;
    lesson.work.divisor_digits = drill.bottom_digits_drawn;
    return lesson;
}

void division_walkthrough(const DrillState& drill, TutorScreen& screen) {
    DivisionLesson lesson = start_lesson(drill, screen);
    screen.pause();  // the line end of the learner's 9999
    screen.pause();
    name_problem_parts(lesson);
    // A dividend of 0 or a divisor larger than the dividend ends with its sentence.
    if (find_first_partial_dividend(lesson)) continue_after_step(lesson, lesson.work.place);
    screen.set_active_page(0);
    screen.set_visual_page(0);
}

}  // namespace division
