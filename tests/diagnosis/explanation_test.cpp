// What the coach tells the child: a sentence about the step where the error
// acts, and the place where the child's answer parts from the right one.
#include "diagnosis/explanation.h"

#include <gtest/gtest.h>

#include "diagnosis/practice.h"
#include "support/simulated_pupils.h"

namespace {

using namespace diagnosis;

// The idea behind the step, in place value: what a column's digits are worth.
TEST(Explanation, TheIdeaBehindTheStepInPlaceValue) {
    // A row names no operation because the catalogue's entry for the error supplies it. The
    // expected text is compared whole, so a change of wording in explain_idea has to be made here
    // too.
    struct Case {
        ErrorId error;
        int top, bottom;
        const char* idea;
    } cases[] = {
        {ErrorId::SUB_SMALLER_FROM_LARGER, 63, 27, "The 6 in the tens is 6 tens. We change one ten into ten ones: 5 tens and 13 ones."},
        {ErrorId::SUB_BORROW_ACROSS_ZERO, 503, 147,
         "The 5 in the hundreds is 5 hundreds. There are no tens to change. We change one hundred into ten tens, then "
         "one ten into ten ones: 4 hundreds, 9 tens and 13 ones."},
        {ErrorId::SUB_ZERO_MINUS_N_IS_N, 406, 70,
         "The 4 in the hundreds is 4 hundreds. We change one hundred into ten tens: 3 hundreds and 10 tens."},
        {ErrorId::SUB_N_MINUS_ZERO_IS_ZERO, 406, 70, "6 ones take away no ones leave 6 ones: taking away nothing changes nothing."},
        {ErrorId::ADD_NO_CARRY, 56, 45, "11 ones make 1 ten and 1 one. The ten goes to the tens column, where the tens are counted."},
        {ErrorId::ADD_FINAL_CARRY_DROPPED, 56, 45,
         "10 tens make 1 hundred and 0 tens. The hundred goes to the hundreds column, where the hundreds are counted."},
        {ErrorId::ADD_CARRY_ALWAYS, 23, 14,
         "A carry is a ten made in the column before. There 3 ones and 4 ones make 7 ones, less than ten: there is "
         "nothing to carry."},
        {ErrorId::MUL_NO_SHIFT, 23, 14, "The 1 in 14 is 1 ten, so 23 times it is 23 tens, or 230."},
        {ErrorId::MUL_NO_CARRY, 46, 37, "7 times 6 ones is 42 ones: that is 4 tens and 2 ones, and the tens column takes the 4 tens."},
        {ErrorId::MUL_ZERO_TIMES_IS_DIGIT, 407, 3, "3 times no tens is no tens: 3 groups of nothing are nothing."},
        {ErrorId::DIV_ZERO_DROPPED, 612, 6,
         "1 ten cannot make a group of 6: there are 0 tens in the quotient, and the 0 keeps the ones in their place."},
        {ErrorId::DIV_STEP_REMAINDER_DROPPED, 936, 4,
         "The 1 left over is 1 hundred, that is 10 tens: with the 3 tens brought down they make 13 tens."},
        {ErrorId::DIV_REMAINDER_IGNORED, 97, 4, "97 is 24 groups of 4 and 1 more. The 1 left over is the remainder."},
        {ErrorId::DIV_REMAINDER_NOT_LESS_THAN_DIVISOR, 740, 12,
         "20 left over still make one more group of 12: what is left is always less than 12."},
    };
    // The numbers in the sentences follow from the operands. For 740 by 12 the 20 left over
    // belongs to a quotient of 60, since 12 times 60 is 720; one more group leaves 8, the right
    // remainder. For 936 by 4 the first step leaves 9 - 8 = 1 hundred, which with the 3 tens makes
    // 13 tens.
    for (const Case& c : cases)
        EXPECT_EQ(explain_idea(c.error, {entry(c.error).operation, c.top, c.bottom}), c.idea) << error_name(c.error);
    // In 85 - 23 no top digit is smaller than the one below it (5 over 3, 8 over 2), so the error
    // has no step to act on and the result is an empty string.
    EXPECT_EQ(explain_idea(ErrorId::SUB_SMALLER_FROM_LARGER, {Operation::SUBTRACTION, 85, 23}), "");
    // Every error of the catalogue has one, on the problems that show it, other than the step's sentence.
    for (const ErrorEntry& error : catalogue())
        for (const Problem& p : problems_showing(error.id, 6, 7)) {
            std::string idea = explain_idea(error.id, p);
            EXPECT_FALSE(idea.empty()) << error.name << " " << p.top << ", " << p.bottom;
            EXPECT_NE(idea, explain_step(error.id, p)) << error.name;
        }
}

// One problem can carry several errors, and the ErrorId decides which column is told. In 406 - 70
// the tens have 0 over 7 and the ones 6 over 0, so the same operands give two different sentences.
TEST(Explanation, TheStepOfTheCatalogueExamples) {
    struct Case {
        ErrorId error;
        int top, bottom;
        const char* sentence;
    } cases[] = {
        {ErrorId::SUB_SMALLER_FROM_LARGER, 72, 27,
         "In the ones column you took 2 from 7. When the top digit is smaller, we borrow from the next column."},
        {ErrorId::SUB_BORROW_NO_DECREMENT, 52, 27,
         "In the ones column you borrowed, but the 5 next to it stayed 5. When we borrow from it, it becomes 4."},
        {ErrorId::SUB_BORROW_ACROSS_ZERO, 503, 147,
         "In the ones column you borrowed across the 0, but the 5 beyond it stayed 5. The 0 becomes 9 and the 5 "
         "becomes 4."},
        {ErrorId::SUB_ZERO_MINUS_N_IS_N, 406, 70,
         "In the tens column you wrote 7 for 0 take away 7. When the top digit is 0, we borrow from the next column."},
        {ErrorId::SUB_N_MINUS_ZERO_IS_ZERO, 406, 70, "In the ones column you wrote 0 for 6 take away 0. Taking away 0 leaves 6."},
        {ErrorId::ADD_NO_CARRY, 56, 45, "In the ones column 6 and 5 make 11. We write the 1 and carry the 1 to the next column."},
        {ErrorId::ADD_DIGIT_AND_CARRY_SWAPPED, 58, 47,
         "In the ones column 8 and 7 make 15. We write the 5 and carry the 1, not the other way round."},
        {ErrorId::MUL_ZERO_TIMES_IS_DIGIT, 407, 3, "0 times 3 is 0, not 3. Any number times 0 is 0."},
        {ErrorId::DIV_ZERO_DROPPED, 612, 6, "6 does not go into 1, so we write 0 in the quotient."},
        {ErrorId::DIV_REMAINDER_NOT_LESS_THAN_DIVISOR, 740, 12, "Your remainder 20 is not less than 12, so 12 goes in one more time."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(explain_step(c.error, {entry(c.error).operation, c.top, c.bottom}), c.sentence) << error_name(c.error);
    // Both explaining functions answer with an empty string when the error cannot act on the
    // problem, so a caller can test for that.
    EXPECT_EQ(explain_step(ErrorId::SUB_SMALLER_FROM_LARGER, {Operation::SUBTRACTION, 85, 23}), "");
}

// Every error says something on every problem of the drill's lists that shows it.
TEST(Explanation, EveryProblemThatShowsAnErrorHasItsSentence) {
    for (const ErrorEntry& error : catalogue()) {
        // The lists are those of the error's own operation. The filter by shows is needed because
        // explain_step may be empty on a problem where the error leaves no trace.
        for (int test_number = 1; test_number <= 30; ++test_number)
            for (const Problem& p : simulated::drill_problems(error.operation, test_number, 50))
                if (shows(error.id, p)) {
                    EXPECT_NE(explain_step(error.id, p), "") << error.name << " " << p.top << ", " << p.bottom;
                }
    }
}

// Columns are numbered from the ones, which are place 0. When several columns differ, the one
// nearest the ones is reported.
TEST(Explanation, WhereTheWrittenAnswerPartsFromTheRightOne) {
    // The second number of an Answer is the remainder, which stays 0 for the other operations.
    auto at = [](Operation operation, int top, int bottom, Answer written) {
        return parting({operation, top, bottom}, written);
    };
    // The ones agree, 6 and 6. The tens differ, 6 written for 5, and so do the hundreds, 4 for 3;
    // only the tens are expected back.
    auto borrow = at(Operation::SUBTRACTION, 503, 147, {466, 0});  // right 356
    // The assertion ends the test here if no parting is found, before the result is dereferenced
    // below.
    ASSERT_TRUE(borrow);
    EXPECT_EQ(borrow->place, 1);
    EXPECT_EQ(borrow->written_digit, 6);
    EXPECT_EQ(borrow->right_digit, 5);
    // The ones agree, 1 and 1, and the written number ends there. The place is still reported,
    // with no written digit, so that a digit left out can be told from a wrong one.
    auto dropped = at(Operation::ADDITION, 56, 45, {1, 0});  // right 101: the 0 is missing
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->place, 1);
    EXPECT_FALSE(dropped->written_digit);
    EXPECT_EQ(dropped->right_digit, 0);
    // 97 is 4 times 24 and 1 more, so the quotient has no column that differs. The parting lies in
    // the remainder, which has a place of its own instead of a column number.
    auto remainder = at(Operation::DIVISION, 97, 4, {24, 0});
    ASSERT_TRUE(remainder);
    EXPECT_EQ(remainder->place, REMAINDER_PLACE);
    EXPECT_EQ(remainder->right_digit, 1);
    // With quotient and remainder both right the result is empty.
    EXPECT_FALSE(at(Operation::DIVISION, 97, 4, {24, 1}));
}

TEST(Practice, ProblemsMadeToShowAnError) {
    for (const ErrorEntry& error : catalogue()) {
        // The problems of a drill list are handed over as ones to avoid, so that practice does not
        // repeat what the child has met there.
        std::vector<Problem> avoid = simulated::drill_problems(error.operation, 1, 50);
        std::vector<Problem> made = problems_showing(error.id, 12, 7, avoid);
        ASSERT_EQ(made.size(), 12u) << error.name;
        for (const Problem& p : made) {
            EXPECT_TRUE(shows(error.id, p)) << error.name;
            EXPECT_EQ(std::count(avoid.begin(), avoid.end(), p), 0);
            // A count of exactly 1 means that no problem comes twice in the list.
            EXPECT_EQ(std::count(made.begin(), made.end(), p), 1);
            EXPECT_LT(p.top, 1000);
            // With the top at least as large as the bottom, a subtraction never goes below zero.
            EXPECT_GE(p.top, p.bottom);
            if (p.operation == Operation::DIVISION) {
                // The lower bound keeps a division by zero out.
                EXPECT_TRUE(p.bottom >= 1 && p.bottom < 100);
            }
        }
        // The same arguments must give the same problems in the same order.
        EXPECT_EQ(problems_showing(error.id, 12, 7, avoid), made);
    }
    std::vector<Problem> apart = problems_telling_apart(ErrorId::SUB_SMALLER_FROM_LARGER, ErrorId::SUB_BORROW_NO_DECREMENT, 1, 3);
    ASSERT_EQ(apart.size(), 1u);
    // Not every borrowing problem separates these two errors. 52 - 27 gives 35 by both: 7 - 2 = 5
    // in the one, 12 - 7 = 5 in the other. 63 - 27 does separate them, with 44 against 46.
    EXPECT_NE(erring_answer(ErrorId::SUB_SMALLER_FROM_LARGER, apart[0]), erring_answer(ErrorId::SUB_BORROW_NO_DECREMENT, apart[0]));
}

// Within the operands given, every problem that shows the error is found,
// and no more than there are.
TEST(Practice, ProblemsWithinTheOperandsGiven) {
    // Single digits are few enough to try them all, so the generated list can be held against a
    // complete one.
    const Operands facts{0, 9, 0, 9};
    std::vector<Problem> all;
    // The bottom stops at the top because the generator keeps to that order as well; 5 + 7 would
    // otherwise be expected beside 7 + 5.
    for (int top = 0; top <= 9; ++top)
        for (int bottom = 0; bottom <= top; ++bottom)
            if (shows(ErrorId::ADD_NO_CARRY, {Operation::ADDITION, top, bottom}))
                all.push_back({Operation::ADDITION, top, bottom});
    ASSERT_FALSE(all.empty());
    // Only the first problem found is avoided, which is why the checks below leave out one
    // element.
    std::vector<Problem> avoid(all.begin(), all.begin() + 1);
    // Asking for 100 is more than can exist: digits with the bottom no larger than the top make 55
    // pairs. The call must return what there is, without repeating problems to fill the number.
    std::vector<Problem> made = problems_showing(ErrorId::ADD_NO_CARRY, 100, 5, avoid, facts);
    EXPECT_EQ(made.size(), all.size() - 1);
    for (const Problem& p : made) {
        // The search starts after the avoided problem, so its return would fail here, as would a
        // problem that does not show the error.
        EXPECT_EQ(std::count(all.begin() + 1, all.end(), p), 1) << p.top << " + " << p.bottom;
        EXPECT_EQ(std::count(made.begin(), made.end(), p), 1);
    }
    EXPECT_EQ(problems_showing(ErrorId::ADD_NO_CARRY, 100, 5, avoid, facts), made);
    // The third argument varies the choice: with 6 in place of 5 the first three problems must
    // differ, in themselves or in their order.
    EXPECT_NE(problems_showing(ErrorId::ADD_NO_CARRY, 3, 6, avoid, facts),
              std::vector<Problem>(made.begin(), made.begin() + 3));
    // Borrowing across a zero needs three digits: none among two-digit numbers.
    EXPECT_TRUE(problems_showing(ErrorId::SUB_BORROW_ACROSS_ZERO, 2, 5, {}, Operands{10, 99, 10, 99}).empty());
}

}  // namespace
