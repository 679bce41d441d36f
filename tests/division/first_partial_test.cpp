// The first partial dividend: the leading digit named, then one more digit
// at a time while the divisor is larger; and the problems it cannot solve.
#include <gtest/gtest.h>

#include "lesson_screens.h"

using namespace shell;
using namespace division;

namespace {

struct LeadingCase {
    int dividend, divisor;
    std::string first_line2;  // line 2 of the first-step sentence
};

// One dividend of each length from 1 to 4 digits, since the place name follows from the length.
const LeadingCase LEADING_CASES[] = {
    {7, 7, "the one's place digit ( 7 ) of the dividend."},
    {48, 4, "the ten's place digit ( 4 ) of the dividend."},
    {105, 35, "the hundred's place digit ( 1 ) of the dividend."},
    {1005, 7, "the thousand's place digit ( 1 ) of the dividend."},
};

TEST(DivisionFirstPartial, NamesTheLeadingDigitOnceAndHighlightsIt) {
    for (const LeadingCase& c : LEADING_CASES) {
        SCOPED_TRACE(c.first_line2);
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);
        auto first = waits_opening_with(run, "The first step is to see if the divisor ( " + std::to_string(c.divisor) +
                                                 " ) can be divided into");
        ASSERT_EQ(first.size(), 2u);  // the sentence, then its digit highlighted
        EXPECT_EQ(message_row(*first[0], 2), c.first_line2);
        // The ones digit stands in column 18 and each place to its left is two columns further:
        // 1005 has four digits, so 18 - 2 * 3 = 12, and 48 starts in column 16.
        int column = 18 - 2 * (static_cast<int>(std::to_string(c.dividend).size()) - 1);
        EXPECT_FALSE(board_highlighted(*first[0], 3, column));
        EXPECT_TRUE(board_highlighted(*first[1], 3, column));
    }
}

TEST(DivisionFirstPartial, ADivisorThatGoesIntoTheLeadingDigitMakesNoProblem) {
    LessonRun run = run_lesson(DIVISION_TUTOR, 48, 4);
    EXPECT_TRUE(waits_saying(run, "This is a problem because").empty());
    // 4 goes into 4 once, and the 1 stands over the tens digit it was divided into.
    EXPECT_EQ(board_char(run.final_screen(), 1, 16), '1');
}

// Each digit that joins: the problem sentences, then the next digit.
struct Joining {
    // {35, 10, 5, 0, 105} reads: 35 is larger than 10, so the next digit 5 is used with the 0
    // before it, the last digit of 10, to make 10 * 10 + 5 = 105.
    int divisor, working_number, next_digit, digit_before, together;
};

// Both kinds of sentence must occur as often as there are expected joins, which rules out an extra
// join as well as a missing one and keeps the indexing in range. A failed ASSERT returns from this
// helper, not from the test, so the calls after it still run.
void expect_joins(const LessonRun& run, const std::vector<Joining>& joins) {
    auto problems = waits_opening_with(run, "This is a problem because");
    auto next = waits_opening_with(run, "The only answer is to go to the next digit of the dividend");
    ASSERT_EQ(problems.size(), joins.size());
    ASSERT_EQ(next.size(), joins.size());
    for (std::size_t i = 0; i < joins.size(); ++i) {
        const Joining& j = joins[i];
        std::string d = std::to_string(j.divisor), w = std::to_string(j.working_number);
        EXPECT_EQ(message_row(*problems[i], 1), "This is a problem because ( " + d + " ) is larger than ( " + w +
                                                   " ). You can't");
        EXPECT_EQ(message_row(*problems[i], 2), "multiply ( " + d + " ) by any whole number to get ( " + w + " ).");
        EXPECT_EQ(message_row(*problems[i], 3), "So, what can we do?");
        EXPECT_EQ(message_row(*next[i], 1), "The only answer is to go to the next digit of the dividend ( " +
                                                std::to_string(j.next_digit) + " ) and use");
        EXPECT_EQ(message_row(*next[i], 2), "it with the ( " + std::to_string(j.digit_before) +
                                                " ). Together they make the number  ( " + std::to_string(j.together) +
                                                " ).");
        // The question goes on with the number they make, without the first-step sentence.
        EXPECT_FALSE(waits_saying(run, "( " + d + " ) by to equal ( " + std::to_string(j.together) + " )? ").empty());
    }
}

// 35 is larger than 1 and than 10, so 105 needs two joins; 7 goes into 10 and into 30, so the
// other two problems stop after one.
TEST(DivisionFirstPartial, TakesOneMoreDigitWhileTheDivisorIsLarger) {
    expect_joins(run_lesson(DIVISION_TUTOR, 105, 35), {{35, 1, 0, 1, 10}, {35, 10, 5, 0, 105}});
    expect_joins(run_lesson(DIVISION_TUTOR, 1005, 7), {{7, 1, 0, 1, 10}});
    expect_joins(run_lesson(DIVISION_TUTOR, 306, 7), {{7, 3, 0, 3, 30}});
}

// Problems the drill never poses end after their sentence and its pause.
TEST(DivisionFirstPartial, ADivisorLargerThanTheDividendEndsTheLesson) {
    // 12 / 35 has to take its second digit first, so the last sentence compares the divisor with
    // the whole dividend, 12, and not with the leading 1.
    for (auto [dividend, divisor] : {std::pair{5, 7}, std::pair{12, 35}}) {
        SCOPED_TRACE(dividend);
        LessonRun run = run_lesson(DIVISION_TUTOR, dividend, divisor);
        const VirtualScreen& last = *run.waits.back();
        EXPECT_EQ(message_row(last, 1), "This is a problem because ( " + std::to_string(divisor) +
                                            " ) is larger than ( " + std::to_string(dividend) + " ). You can't");
        EXPECT_EQ(message_row(last, 3), "So, this problem can not be solved with whole numbers.");
        EXPECT_EQ(message(run.final_screen()), message(last)) << "nothing said after it";
        // Four blank places here and no R= in column 22 below: the lesson stopped without writing
        // any part of an answer.
        EXPECT_EQ(quotient_digits(run.final_screen()), "    ");
        EXPECT_EQ(board_text(run.final_screen(), 1, 22, 2), "  ");
    }
}

TEST(DivisionFirstPartial, ADividendOfZeroEndsTheLesson) {
    LessonRun run = run_lesson(DIVISION_TUTOR, 0, 7);
    // The total is exact, so adding or removing a pause in the start or the opening changes it as
    // well.
    EXPECT_EQ(run.pauses, 2 + 5 + 1);  // start, opening, the sentence
    EXPECT_EQ(message_row(*run.waits.back(), 1), "This problem cannot be solved with whole numbers.");
    EXPECT_TRUE(waits_saying(run, "The first step").empty());
    EXPECT_EQ(quotient_digits(run.final_screen()), "    ");
}

}  // namespace
