// Trial multiplication on the scratch pad: the divisor times 1, 2, 3 ...,
// one try at a time, until the next multiple would be too large.
#include "core/words.h"
#include "division/lesson.h"
#include "shell/windows.h"

namespace division {

using namespace shell;

namespace {

constexpr int ARROW_COLUMN = 1;
constexpr int TRIAL_COLUMN = ARROW_COLUMN + 3;

// Only the current try is ever shown on the pad.
std::int16_t show_try(TutorScreen& screen, std::int16_t divisor, std::int16_t multiplier, int row) {
    screen.clear(SCRATCH_PAD_WINDOW);
    auto product = static_cast<std::int16_t>(divisor * multiplier);
    screen.put(SCRATCH_PAD_WINDOW, row, TRIAL_COLUMN, format_text("%d X %d = %d", divisor, multiplier, product));
    screen.say({format_text(_("--- ( %d ) times ( %d ) equals ( %d ) --- "), divisor, multiplier, product)});
    screen.pause();
    return product;
}

void too_small(TutorScreen& screen) {
    screen.say({_("      This number is too small. It won't work. Let's try again ")});
    screen.pause();
}

void this_will_work(TutorScreen& screen, std::int16_t divisor, std::int16_t target, const Trial& trial, int row) {
    screen.say({_("This will work")});
    screen.pause();
    screen.say({format_text(_("As you can see, ( %d ) times ( %d ) equals ( %d ). This number is"), divisor,
                            trial.multiplier, trial.product)});
    screen.say_on_line(2, format_text(_("closest to or equal to ( %d ). "), target));
    screen.say_more(_("This is the number we will use. "));
    // An arrow before the trial line; it stays on the pad.
    screen.put(SCRATCH_PAD_WINDOW, row, ARROW_COLUMN, "<");
    screen.put(SCRATCH_PAD_WINDOW, row, ARROW_COLUMN + 1, "-");
    screen.pause();
}

}  // namespace

Trial trial_multiply(TutorScreen& screen, std::int16_t divisor, std::int16_t target, int row) {
    screen.make_current(SCRATCH_PAD_WINDOW);
    for (Trial trial{.multiplier = 1, .product = 0};; ++trial.multiplier) {
        trial.product = show_try(screen, divisor, trial.multiplier, row);
        auto next_product = static_cast<std::int16_t>(trial.product + divisor);
        if (trial.product == target || next_product > target) {
            this_will_work(screen, divisor, target, trial, row);
            return trial;
        }
        too_small(screen);
    }
}

}  // namespace division
