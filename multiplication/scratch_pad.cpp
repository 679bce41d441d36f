// The scratch pad: one digit times one digit, written as on paper, and the
// carry of the previous multiplication added under the product.
#include "multiplication/lesson.h"
#include "shell/windows.h"

namespace {

// Scratch pad rows, and columns in COLUMN_UNITs.
constexpr int TOP_DIGIT_ROW = 1, BOTTOM_DIGIT_ROW = 2, FIRST_RULE_ROW = 3, PRODUCT_ROW = 4;
constexpr int CARRY_ROW_ON_PAD = 5, SECOND_RULE_ROW = 6, SUM_ROW = 7;
constexpr int SIGN_COLUMN = 2 * COLUMN_UNIT;       // "X" and "+"
constexpr int DIGIT_COLUMN = 4 * COLUMN_UNIT;      // the digits, a product's tens digit
constexpr int ONES_COLUMN = 5 * COLUMN_UNIT - 1;   // a two-digit product's ones digit
constexpr int RULE_COLUMN = 2 * COLUMN_UNIT + 2;
constexpr const char* RULE = "-----";

constexpr const char* CARRY_LEFT_OVER[] = {
    "In this case we have a carry left over from the last ",
    "multiplication so,  we must add it to the product like this.",
};

void write_multiplication(std::int16_t top_digit, std::int16_t bottom_digit, std::int16_t product) {
    put(SCRATCH_PAD_WINDOW, TOP_DIGIT_ROW, DIGIT_COLUMN, top_digit);
    put(SCRATCH_PAD_WINDOW, BOTTOM_DIGIT_ROW, SIGN_COLUMN, "X");
    put(SCRATCH_PAD_WINDOW, BOTTOM_DIGIT_ROW, DIGIT_COLUMN, bottom_digit);
    put(SCRATCH_PAD_WINDOW, FIRST_RULE_ROW, RULE_COLUMN, RULE);
    put(SCRATCH_PAD_WINDOW, PRODUCT_ROW, DIGIT_COLUMN, product);
}

// The carry goes under the product's ones digit.
void add_carry(std::int16_t product, std::int16_t carry_in, std::int16_t sum) {
    put(SCRATCH_PAD_WINDOW, CARRY_ROW_ON_PAD, SIGN_COLUMN, "+");
    put(SCRATCH_PAD_WINDOW, CARRY_ROW_ON_PAD, product >= 10 ? ONES_COLUMN : DIGIT_COLUMN, carry_in);
    put(SCRATCH_PAD_WINDOW, SECOND_RULE_ROW, RULE_COLUMN, RULE);
    put(SCRATCH_PAD_WINDOW, PRODUCT_ROW, DIGIT_COLUMN, product);
    put(SCRATCH_PAD_WINDOW, SUM_ROW, DIGIT_COLUMN, sum);
}

}  // namespace

std::int16_t scratch_pad_multiply(std::int16_t top_digit, std::int16_t bottom_digit, std::int16_t carry_in) {
    auto product = static_cast<std::int16_t>(top_digit * bottom_digit);
    write_multiplication(top_digit, bottom_digit, product);
    if (carry_in == 0) return product;  // the row pass pauses
    pause_lesson();
    say({CARRY_LEFT_OVER[0], CARRY_LEFT_OVER[1]});
    pause_lesson();
    auto sum = static_cast<std::int16_t>(product + carry_in);
    add_carry(product, carry_in, sum);
    return sum;
}
