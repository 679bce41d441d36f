// The scratch pad: one digit times one digit, written as on paper, and the
// carry of the previous multiplication added under the product.
#include "core/words.h"
#include "multiplication/lesson.h"
#include "shell/board.h"
#include "shell/windows.h"

namespace multiplication {

using namespace shell;

namespace {

constexpr const char* CARRY_LEFT_OVER[] = {
    N_("In this case we have a carry left over from the last "),
    N_("multiplication so,  we must add it to the product like this."),
};

}  // namespace

std::int16_t scratch_pad_multiply(TutorScreen& screen, std::int16_t top_digit, std::int16_t bottom_digit,
                                  std::int16_t carry_in) {
    auto product = static_cast<std::int16_t>(top_digit * bottom_digit);
    write_pad_problem(screen, top_digit, "X", bottom_digit);
    screen.put(SCRATCH_PAD_WINDOW, PAD_RESULT_ROW, PAD_DIGIT_COLUMN, product);
    if (carry_in == 0) return product;  // the row pass pauses
    screen.pause();
    screen.say({translated(CARRY_LEFT_OVER[0]), translated(CARRY_LEFT_OVER[1])});
    screen.pause();
    auto sum = static_cast<std::int16_t>(product + carry_in);
    write_pad_carry(screen, product, carry_in, sum);
    return sum;
}

}  // namespace multiplication
