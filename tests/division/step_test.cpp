// The division step at one place: the question, the quotient digit above
// the place, the product with its minus sign and line, the remainder.
#include <gtest/gtest.h>

#include "division/lesson.h"
#include "lesson_screens.h"
#include "support/session.h"

using namespace shell;
using namespace division;

namespace {

// The lesson waits twice on this sentence, and both screens share the opening searched for, so the
// second is told apart only by the added "Let's see." 105 / 35 puts a divisor of two digits and a
// target of three into the question.
TEST(DivisionStep, AsksTheQuestionThenSaysLetsSeeAtItsEnd) {
    LessonRun run = run_lesson(DIVISION_TUTOR, 105, 35);
    auto question = waits_saying(run, "( 35 ) by to equal ( 105 )? ");
    ASSERT_EQ(question.size(), 2u);
    for (const VirtualScreen* screen : question)
        EXPECT_EQ(message_row(*screen, 1), "You must ask yourself the question....What number can I multiply");
    EXPECT_EQ(message_row(*question[0], 2), "( 35 ) by to equal ( 105 )?");
    EXPECT_EQ(message_row(*question[1], 2), "( 35 ) by to equal ( 105 )?  Let's see.");
}

// One problem with what its first step must say and write. The places lie two board columns apart:
// 12 for thousands, 14 for hundreds, 16 for tens and 18 for ones.
struct StepSentences {
    int dividend, divisor;
    std::string multiplier_line, product_line1, product_line2;
    int column, multiplier;  // the quotient digit the step writes
};

// The four rows have their first step at four different places. In 1005 / 7 the 7 does not go into
// 1, so the step works on 10 at the hundreds: 1 times 7 is 7, written in column 14. In 105 / 35
// neither 1 nor 10 is enough, so the whole 105 is used at the ones.
const StepSentences STEP_SENTENCES[] = {
    {8024, 4, "Put the multiplier from the scratch pad ( 2 ) above the thousand's digit",
     "Next, place the result from the scratch pad ( 8 ) underneath the",
     "dividend and subtract it from the thousand's digit.", 12, 2},
    {1005, 7, "Put the multiplier from the scratch pad ( 1 ) above the hundred's digit",
     "Next, place the result from the scratch pad ( 7 ) underneath the", "dividend and subtract it.", 14, 1},
    {48, 4, "Put the multiplier from the scratch pad ( 1 ) above the ten's digit",
     "Next, place the result from the scratch pad ( 4 ) underneath the", "dividend and subtract it.", 16, 1},
    {105, 35, "Put the multiplier from the scratch pad ( 3 ) above the one's digit",
     "Next, place the result from the scratch pad ( 105 ) underneath the", "dividend and subtract it.", 18, 3},
};

// Each sentence waits once before and once after its digits are written.
TEST(DivisionStep, NamesThePlaceAndWritesQuotientDigitThenProduct) {
    for (const StepSentences& c : STEP_SENTENCES) {
        SCOPED_TRACE(c.multiplier_line);
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);
        // The sentence carries both the digit and the place, so later steps of the same problem do
        // not match it: 48 / 4 goes on with a 2 at the ones. The count is asserted because both
        // entries are read below.
        auto multiplier = waits_saying(run, c.multiplier_line);
        ASSERT_EQ(multiplier.size(), 2u);
        EXPECT_EQ(message_row(*multiplier[0], 2), "of the dividend --- like this.");
        EXPECT_EQ(board_char(*multiplier[0], 1, c.column), ' ');
        EXPECT_EQ(board_char(*multiplier[1], 1, c.column), '0' + c.multiplier);

        auto product = waits_saying(run, c.product_line1);
        ASSERT_EQ(product.size(), 2u);
        EXPECT_EQ(message_row(*product[0], 2), c.product_line2);
        // Row 4 takes the product with its minus sign in column 10, row 5 the line and row 6 the
        // remainder. Row 6 must still be blank at the second wait, which fixes the order of
        // writing.
        EXPECT_EQ(board_char(*product[0], 4, 10), ' ');
        EXPECT_EQ(board_char(*product[1], 4, 10), '-');
        EXPECT_NE(board_text(*product[1], 5, 10, 10), std::string(10, ' ')) << "the subtraction line";
        EXPECT_EQ(board_text(*product[1], 6, 10, 10), std::string(10, ' ')) << "the remainder comes after";
    }
}

// The same sentence gets one wait when the step is at the thousands and two at the hundreds or the
// ones. Each searched text names divisor and multiplier, so further steps of 8024 / 4, such as 4
// times 6, are not counted.
TEST(DivisionStep, GoesStraightFromTheTrialToTheMultiplierOnlyAtTheThousands) {
    struct Case { int dividend, divisor; std::string chosen; std::size_t waits; };
    for (const Case& c : {Case{8024, 4, "As you can see, ( 4 ) times ( 2 )", 1},
                          Case{1005, 7, "As you can see, ( 7 ) times ( 1 )", 2},
                          Case{8, 8, "As you can see, ( 8 ) times ( 1 )", 2}}) {
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);
        EXPECT_EQ(waits_saying(run, c.chosen).size(), c.waits) << c.dividend;
    }
}

// The first step of 1005 / 7 takes 7 from 10. The 3 stands in the hundreds column and the
// thousands column stays blank, so no leading zero is written. The later remainders are 2 and 4,
// which is why exactly one wait matches.
TEST(DivisionStep, SaysWhatTheSubtractionLeaves) {
    LessonRun run = run_lesson(DIVISION_TUTOR, 1005, 7);
    auto left = waits_opening_with(run, "This will leave the number ( 3 ). ");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(board_char(*left[0], 6, 14), '3');
    EXPECT_EQ(board_char(*left[0], 6, 12), ' ');
}

// 8 / 8: two pauses to start, five in the opening, four to find the 8, nine
// for the step (one try, the trial's two, then two per sentence and one
// after the remainder), two for the zero remainder and the answer.
TEST(DivisionStep, EveryStepOfAOnePlaceLessonPauses) {
    EXPECT_EQ(run_lesson(DIVISION_TUTOR, 8, 8).pauses, 2 + 5 + 4 + 9 + 2);
}

// ---- one step on a fresh record ----

TEST(DivisionStep, AStepOnAFreshRecordKeepsItsMultiplierProductAndRemainder) {
    // 93 / 4 at the tens: 4 goes into 9 twice, 8, and 1 is left.
    auto fresh = draw_fresh_problem(DIVISION_TUTOR, 93, 4);
    DivisionLesson lesson = start_lesson(fresh->drill, fresh->screen);
    // Called directly, without the rest of the lesson around it. The 9 is the number to divide at
    // the tens, and the step must leave 9 - 8 = 1 both as the remainder and as the working number.
    division_step(lesson, TENS, 9, 0);
    EXPECT_EQ(lesson.work.multiplier, 2);
    EXPECT_EQ(lesson.work.product, 8);
    EXPECT_EQ(lesson.work.remainder, 1);
    EXPECT_EQ(lesson.work.working_number, 1);
    EXPECT_EQ(lesson.work.place, TENS);
    EXPECT_EQ(lesson.work.work_digits[TENS], 1);
    EXPECT_EQ(lesson.work.subtractions, 1);
    // Four characters, thousands to ones: the 2 is third, at the tens, and the ones stay blank
    // because a single step fills a single place.
    EXPECT_EQ(quotient_digits(fresh->backend->screen()), "  2 ");
}

TEST(DivisionTrial, ATrialOnAFreshScreenGivesTheMultiplierAndItsProduct) {
    struct Case { std::int16_t divisor, target, multiplier, product; };
    // The cases stop in different ways: 4 into 9 ends at 2 because 3 times 4 is 12, 7 into 63 runs
    // up to an exact 9, and 5 into 5 is settled by the first try.
    for (Case c : {Case{4, 9, 2, 8}, Case{7, 63, 9, 63}, Case{5, 5, 1, 5}}) {
        auto fresh = draw_fresh_problem(DIVISION_TUTOR, c.target, c.divisor);
        Trial trial = trial_multiply(fresh->screen, c.divisor, c.target, 1);
        EXPECT_EQ(trial.multiplier, c.multiplier) << c.target;
        EXPECT_EQ(trial.product, c.product) << c.target;
    }
}

}  // namespace
