// The division lesson 9999 asks for: the opening, the first partial
// dividend with its division step, and the rest of the long division.
#include "core/virtual_screen.h"
#include "division/division.h"
#include "division/lesson.h"
#include "shell/drill.h"
#include "shell/windows.h"

namespace division {

using namespace shell;

namespace {

// The lesson works on its own copies of the problem; the rest starts at 0.
void set_up_division_work() {
    division_work = DivisionWork{};
    division_work.dividend = drill_state.top;
    division_work.divisor = drill_state.bottom;
    division_work.dividend_digits = drill_state.top_digits_drawn;
    division_work.divisor_digits = drill_state.bottom_digits_drawn;
}

}  // namespace

void division_walkthrough() {
    set_up_division_work();
    pause_lesson();  // the line end of the learner's 9999
    pause_lesson();
    name_problem_parts();
    // A dividend of 0 or a divisor larger than the dividend ends with its sentence.
    if (find_first_partial_dividend()) continue_after_step(division_work.place);
    set_active_page(0);
    set_visual_page(0);
}

}  // namespace division
