// After each division step: what the remainder means for the next place,
// the digit brought down, zeros in the quotient, and the four endings.
#include <gtest/gtest.h>

#include "lesson_screens.h"

using namespace shell;
using namespace division;

namespace {

// The two spaces after "the" belong to the screen text: 71 characters and 2 blanks fill the 73
// columns of the message window's first row, so "next" opens the second. The string must stay
// above the table, which copies it during initialisation.
const std::string ZERO_LEFT = "Because the last subtraction ended with zero, we need to bring down the  next digit "
                              "from the dividend. ";

// One problem, with the fragments its lesson must and must not say. They are matched against the
// screen text, so the lesson's own spelling and spacing have to be copied exactly. Steps between
// two fragments may go unmentioned.
struct Continuation {
    int dividend, divisor;
    std::vector<std::string> said;      // in this order
    std::vector<std::string> not_said;  // anywhere
};

// The rows differ in what follows a subtraction. In 906 / 3 and 703 / 7 a zero is left and a zero
// comes down, so the quotient gets a 0 and the question about making ( 0 ) must not appear. In
// 1005 / 7 the remainders 3 and 2 take the next digit to make 30 and 25. The endings vary too: 350
// / 7 brings down a last 0, 357 / 7 ends with a subtraction, 23 / 7 leaves a 2 that 7 can't go
// into, and 21 / 7 leaves 0 with no digit to follow.
const Continuation CONTINUATIONS[] = {
    {906, 3,
     {ZERO_LEFT + "( 0 ) in this case.", "Bring it down and put it underneath the ten's digit.",
      "In this case, nothing can be multipied by ( 3 ) to equal ( 0 ). So we",
      "need to put a zero ( 0 ) in the quotient --- like this. ",
      "After that is done, bring down the next digit from the dividend. ",
      "Bring it down and put it next to the ( 0 ).", "( 3 ) by to equal ( 6 )? ",
      "This will leave the number ( 0 ). This number is called the remainder",
      "and is placed next to the answer in this form --- R=0", "This is the answer."},
     {"( 3 ) by to equal ( 0 )?"}},
    {350, 7,
     {ZERO_LEFT + "( 0 ) in this case.", "Bring it down and put it underneath the one's digit.",
      "In this case, nothing can be multipied by ( 7 ) to equal ( 0 ). So we",
      "In this case, the remainder is zero or R=0.", "This is the answer."},
     {"( 7 ) by to equal ( 0 )?", "This number is called the remainder", "After that is done"}},
    {357, 7,
     {"Bring it down and put it underneath the one's digit.", "( 7 ) by to equal ( 7 )? ",
      "This will leave the number ( 0 ). This number is called the remainder",
      "and is placed next to the answer in this form --- R=0", "This is the answer."},
     {"nothing can be multipied", "In this case, the remainder is zero or R=0."}},
    {703, 7,
     {ZERO_LEFT + "( 0 ) in this case.", "Bring it down and put it underneath the ten's digit.",
      "In this case, nothing can be multipied by ( 7 ) to equal ( 0 ). So we",
      "After that is done, bring down the next digit from the dividend. ",
      "Bring it down and put it next to the ( 0 ).", "( 7 ) by to equal ( 3 )? ",
      "In this case, nothing can be multipied by ( 7 ) to equal ( 3 ). So we",
      "( 7 ) can't go into ( 3 ). This number becomes the remainder",
      "and is placed next to the answer in this form --- R=3", "This is the answer."},
     {"( 7 ) by to equal ( 0 )?"}},
    {23, 7,
     {"This will leave the number ( 2 ). ", "( 7 ) by to equal ( 2 )? ",
      "( 7 ) can't go into ( 2 ). This number becomes the remainder",
      "and is placed next to the answer in this form --- R=2", "This is the answer."},
     {"nothing can be multipied", "This number is called the remainder"}},
    {21, 7,
     {"This will leave the number ( 0 ). ", "In this case, the remainder is zero or R=0.", "This is the answer."},
     {"( 7 ) by to equal ( 0 )?", "nothing can be multipied", "This number is called the remainder"}},
    {1005, 7,
     {"( 7 ) by to equal ( 3 )? ", "You can't divide ( 7 ) into ( 3 ). So, we need to bring down the",
      "next digit from the dividend. ( 0 ) in this case.", "Bring it down and put it next to the ( 3 ).",
      "( 7 ) by to equal ( 30 )? ", "( 7 ) by to equal ( 2 )? ",
      "You can't divide ( 7 ) into ( 2 ). So, we need to bring down the",
      "next digit from the dividend. ( 5 ) in this case.", "Bring it down and put it next to the ( 2 ).",
      "( 7 ) by to equal ( 25 )? ", "This will leave the number ( 4 ). This number is called the remainder",
      "and is placed next to the answer in this form --- R=4", "This is the answer."},
     {"nothing can be multipied", "Because the last subtraction"}},
    {9365, 4,
     {"Now, we need to bring down the next digit from the dividend.", "Bring it down and put it next to the ( 1 ).",
      "You can't divide ( 4 ) into ( 1 ). So, we need to bring down the",
      "next digit from the dividend. ( 6 ) in this case.", "Bring it down and put it next to the ( 1 ).",
      ZERO_LEFT + "( 5 ) in this case.", "Bring it down and put it underneath the one's digit.",
      "( 4 ) by to equal ( 5 )? ", "This will leave the number ( 1 ). This number is called the remainder",
      "and is placed next to the answer in this form --- R=1", "This is the answer."},
     {"nothing can be multipied"}},
    {8024, 4,
     {ZERO_LEFT + "( 0 ) in this case.", "Bring it down and put it underneath the hundred's digit.",
      "In this case, nothing can be multipied by ( 4 ) to equal ( 0 ). So we",
      "After that is done, bring down the next digit from the dividend. ",
      "Bring it down and put it next to the ( 0 ).", "( 4 ) by to equal ( 2 )? ",
      "In this case, nothing can be multipied by ( 4 ) to equal ( 2 ). So we",
      "Bring it down and put it next to the ( 2 ).", "( 4 ) by to equal ( 24 )? ",
      "This will leave the number ( 0 ). This number is called the remainder", "This is the answer."},
     {"( 4 ) by to equal ( 0 )?", "Now, we need to bring down"}},
};

// Checks both lists against a single run of each problem. Order counts for the expected fragments,
// while a forbidden one fails wherever in the lesson it turns up. After a failure the loop still
// goes on to the remaining problems.
TEST(DivisionBringingDown, EachPlaceSaysWhatItsRemainderOrBroughtDownNumberCallsFor) {
    for (const Continuation& c : CONTINUATIONS) {
        SCOPED_TRACE(std::to_string(c.dividend) + " / " + std::to_string(c.divisor));
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);
        EXPECT_TRUE(said_in_order(run, c.said));
        for (const std::string& text : c.not_said) EXPECT_TRUE(waits_saying(run, text).empty()) << text;
    }
}

// The thousands place names the digit to bring down on a line of its own.
TEST(DivisionBringingDown, AfterTheThousandsTheHundredsDigitIsNamedOnLineTwo) {
    // 9 - 8 leaves 1 in the thousands, and a remainder other than zero is what calls for this
    // sentence; 8024 / 4 leaves 0 there and must not say it.
    LessonRun run = run_lesson(DIVISION_TUTOR, 9365, 4);
    auto now = waits_opening_with(run, "Now, we need to bring down the next digit from the dividend.");
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(message_row(*now[0], 2), "( 3 ) in this case.");
    EXPECT_TRUE(board_highlighted(*now[0], 3, 14));
    // Rows 4 to 6 hold the product, the line and the remainder. The 3 will join the 1 on row 6 to
    // make 13, but at this wait its cell must still be blank.
    EXPECT_EQ(board_char(*now[0], 6, 14), ' ');
}

// The digit to come down is highlighted while it is named, then written in the
// work row in the normal colour, next to the working number.
TEST(DivisionBringingDown, TheNamedDigitIsHighlightedThenBroughtDown) {
    // 10 - 7 leaves 3, 30 - 28 leaves 2, and the 5 then makes 25. A subtraction takes three rows,
    // starting at row 4, and its remainder shares the third with the next digit, so 25 stands on
    // row 9 with its 5 in column 18.
    LessonRun run = run_lesson(DIVISION_TUTOR, 1005, 7);
    auto named = waits_saying(run, "next digit from the dividend. ( 5 ) in this case.");
    // An ASSERT, because with an empty result the indexing below would be out of bounds.
    ASSERT_EQ(named.size(), 1u);
    EXPECT_TRUE(board_highlighted(*named[0], 3, 18));
    EXPECT_EQ(board_char(*named[0], 9, 18), ' ');
    auto down = waits_saying(run, "Bring it down and put it next to the ( 2 ).");
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(board_char(*down[0], 9, 18), '5');
    EXPECT_FALSE(board_highlighted(*down[0], 9, 18));
}

TEST(DivisionBringingDown, AZeroInTheQuotientIsWrittenWhileItsSentenceWaits) {
    LessonRun run = run_lesson(DIVISION_TUTOR, 703, 7);
    // The prefix stops before the number to be made, so it finds both zeros: the one for the 0
    // brought down and the one for the 3 that 7 can't go into.
    auto zeros = waits_opening_with(run, "In this case, nothing can be multipied by ( 7 ) ");
    ASSERT_EQ(zeros.size(), 2u);
    EXPECT_EQ(message_row(*zeros[0], 2), "need to put a zero ( 0 ) in the quotient --- like this.");
    EXPECT_EQ(board_char(*zeros[0], 1, 16), '0');
    // The ones column is still blank at the first sentence, which shows that the zeros of 1 0 0
    // are written one at a time.
    EXPECT_EQ(board_char(*zeros[0], 1, 18), ' ');
    EXPECT_EQ(board_char(*zeros[1], 1, 18), '0');
}

TEST(DivisionBringingDown, TheRemainderGoesNextToTheQuotientWithTheAnswer) {
    struct Case { int dividend, divisor; std::string remainder; };
    for (const Case& c : {Case{703, 7, "R=3"}, Case{21, 7, "R=0"}, Case{357, 7, "R=0"}, Case{1005, 7, "R=4"}}) {
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);
        auto answer = waits_opening_with(run, "This is the answer.");
        ASSERT_EQ(answer.size(), 1u) << c.dividend;
        // R= starts in column 22 of the quotient row. The fourth character checks that a blank
        // follows the digit, so R=33 would fail; it also limits these cases to one-digit
        // remainders.
        EXPECT_EQ(board_text(*answer[0], 1, 22, 4), c.remainder + " ") << c.dividend;
    }
    // The zero-remainder ending shows R=0 before it says the answer.
    LessonRun run = run_lesson(DIVISION_TUTOR, 350, 7);
    auto zero = waits_opening_with(run, "In this case, the remainder is zero or R=0.");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(board_text(*zero[0], 1, 22, 3), "R=0");
}

}  // namespace
