// Trial multiplication on the scratch pad: one try per multiplier, the
// too-small sentence after every try but the last, then the arrow.
#include <gtest/gtest.h>

#include "lesson_screens.h"

using namespace shell;
using namespace division;

namespace {

// Each problem's first (and only) division step multiplies divisor by target on scratch row 1.
struct TrialCase {
    int dividend, divisor;
    int target, multiplier, product;
};

const TrialCase TRIAL_CASES[] = {
    {7, 7, 7, 1, 7},     // the divisor equal to the target
    {20, 7, 20, 2, 14},  // just below the next multiple, 21
    {63, 7, 63, 9, 63},  // an exact multiple stops through the equality
    {9, 1, 9, 9, 9},
};

TEST(DivisionTrial, TriesEachMultiplierInTurnUntilTheNextWouldBeTooLarge) {
    for (const TrialCase& c : TRIAL_CASES) {
        SCOPED_TRACE(std::to_string(c.divisor) + " into " + std::to_string(c.target));
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);

        auto tries = waits_opening_with(run, "--- ( ");
        ASSERT_EQ(static_cast<int>(tries.size()), c.multiplier);
        for (int m = 1; m <= c.multiplier; ++m) {
            const VirtualScreen& screen = *tries[static_cast<std::size_t>(m - 1)];
            std::string line = std::to_string(c.divisor) + " X " + std::to_string(m) + " = " +
                               std::to_string(c.divisor * m);
            EXPECT_EQ(scratch_row(screen, 1), "   " + line) << "only the current try, at column 4";
            for (int row = 2; row <= 14; ++row) EXPECT_EQ(scratch_row(screen, row), "") << row;
            EXPECT_EQ(message_row(screen, 1), "--- ( " + std::to_string(c.divisor) + " ) times ( " + std::to_string(m) +
                                                  " ) equals ( " + std::to_string(c.divisor * m) + " ) ---");
        }
        EXPECT_EQ(waits_opening_with(run, "      This number is too small. It won't work. Let's try again ").size(),
                  static_cast<std::size_t>(c.multiplier - 1));
        EXPECT_EQ(waits_opening_with(run, "This will work").size(), 1u);

        auto chosen = waits_opening_with(run, "As you can see, ");
        ASSERT_FALSE(chosen.empty());
        const VirtualScreen& screen = *chosen.front();
        EXPECT_EQ(message_row(screen, 1), "As you can see, ( " + std::to_string(c.divisor) + " ) times ( " +
                                              std::to_string(c.multiplier) + " ) equals ( " +
                                              std::to_string(c.product) + " ). This number is");
        EXPECT_EQ(message_row(screen, 2), "closest to or equal to ( " + std::to_string(c.target) +
                                              " ). This is the number we will use.");
        EXPECT_EQ(scratch_row(screen, 1), "<- " + std::to_string(c.divisor) + " X " + std::to_string(c.multiplier) +
                                              " = " + std::to_string(c.product));

        // The multiplier becomes the quotient digit, the product goes under the dividend.
        EXPECT_EQ(board_char(run.final_screen(), 1, 18), '0' + c.multiplier);
        char tens = c.product >= 10 ? static_cast<char>('0' + c.product / 10) : ' ';
        EXPECT_EQ(board_char(run.final_screen(), 4, 16), tens);
        EXPECT_EQ(board_char(run.final_screen(), 4, 18), '0' + c.product % 10);
    }
}

TEST(DivisionTrial, LaterSubtractionsTryOnTheScratchRowOfTheirProduct) {
    // 906 / 3 divides at the hundreds (k = 0) and at the ones (k = 1).
    LessonRun run = run_lesson(DIVISION_TUTOR, 906, 3);
    auto tries = waits_opening_with(run, "--- ( ");
    ASSERT_EQ(tries.size(), 5u);  // 3 for the 9, 2 for the 6
    EXPECT_EQ(scratch_row(*tries[3], 4), "   3 X 1 = 3");
    EXPECT_EQ(scratch_row(*tries[3], 1), "");
    EXPECT_EQ(scratch_row(run.final_screen(), 4), "<- 3 X 2 = 6");
    // Same screen row as the board's product row 7.
    EXPECT_EQ(window_area(BoardKind::DIVISION, SCRATCH_PAD_WINDOW).top + 4 - 1,
              window_area(BoardKind::DIVISION, BOARD_WINDOW).top + 7 - 1);
}

}  // namespace
