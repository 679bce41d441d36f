// Trial multiplication on the scratch pad: the divisor times 1, 2, 3 ...,
// one try at a time, until the next multiple would be too large.
#include "division/lesson.h"
#include "shell/windows.h"

namespace division {

using namespace shell;

std::int16_t scratch_multiplier = 0;

namespace {

constexpr int ARROW_COLUMN = 1;
constexpr int TRIAL_COLUMN = ARROW_COLUMN + 3;

// Only the current try is ever shown on the pad.
std::int16_t show_try(std::int16_t divisor, int row) {
    clear_window(SCRATCH_PAD_WINDOW);
    ++scratch_multiplier;
    auto product = static_cast<std::int16_t>(divisor * scratch_multiplier);
    put(SCRATCH_PAD_WINDOW, row, TRIAL_COLUMN, format_text("%d X %d = %d", divisor, scratch_multiplier, product));
    say({format_text("--- ( %d ) times ( %d ) equals ( %d ) --- ", divisor, scratch_multiplier, product)});
    pause_lesson();
    return product;
}

void too_small() {
    say({"      This number is too small. It won't work. Let's try again "});
    pause_lesson();
}

void this_will_work(std::int16_t divisor, std::int16_t target, std::int16_t product, int row) {
    say({"This will work"});
    pause_lesson();
    say({format_text("As you can see, ( %d ) times ( %d ) equals ( %d ). This number is", divisor, scratch_multiplier,
                     product)});
    say_on_line(2, format_text("closest to or equal to ( %d ). ", target));
    say_more("This is the number we will use. ");
    // An arrow before the trial line; it stays on the pad.
    put(SCRATCH_PAD_WINDOW, row, ARROW_COLUMN, "<");
    put(SCRATCH_PAD_WINDOW, row, ARROW_COLUMN + 1, "-");
    pause_lesson();
}

}  // namespace

std::int16_t trial_multiply(std::int16_t divisor, std::int16_t target, int row) {
    make_current(SCRATCH_PAD_WINDOW);
    scratch_multiplier = 0;
    for (;;) {
        std::int16_t product = show_try(divisor, row);
        auto next_product = static_cast<std::int16_t>(product + divisor);
        if (product == target || next_product > target) {
            this_will_work(divisor, target, product, row);
            return product;
        }
        too_small();
    }
}

}  // namespace division
