// The opening: the quotient explained, then dividend and divisor pointed
// out on the board with their labels, written and erased.
#include <gtest/gtest.h>

#include <algorithm>

#include "lesson_screens.h"

using namespace shell;
using namespace division;

namespace {

// The pauses of the opening that waited, in order (the first pause of the
// lesson takes the line end of the 9999 and does not wait).
enum OpeningWait { BEFORE_OPENING, QUOTIENT_LABEL, DIVIDEND_LABEL, DIVIDEND_NAMED, DIVISOR_LABEL, DIVISOR_NAMED };

struct OpeningCase {
    int dividend, divisor;
    std::vector<int> dividend_columns, divisor_columns;  // the columns that are named, in drawing order
};

const OpeningCase OPENING_CASES[] = {
    {8, 2, {18}, {8}},
    {105, 35, {18, 16, 14}, {8, 6}},
    {999, 99, {18, 16, 14}, {8, 6}},
};

bool only_these_highlighted(const VirtualScreen& screen, const std::vector<int>& columns, int from, int to) {
    for (int column = from; column <= to; column += 2) {
        bool expected = std::find(columns.begin(), columns.end(), column) != columns.end();
        if (board_highlighted(screen, 3, column) != expected) return false;
    }
    return true;
}

// A part of the problem pointed out: its digits highlighted, "^" and "|"
// under its ones digit, its label on row 6.
struct Labelled {
    std::vector<int> columns;
    int from, to, pointer_column, label_column;
    std::string label;
};

void expect_labelled(const VirtualScreen& screen, const Labelled& part, std::pair<int, int> not_highlighted) {
    EXPECT_TRUE(only_these_highlighted(screen, part.columns, part.from, part.to));
    EXPECT_TRUE(only_these_highlighted(screen, {}, not_highlighted.first, not_highlighted.second));
    EXPECT_EQ(board_char(screen, 4, part.pointer_column), '^');
    EXPECT_EQ(board_char(screen, 5, part.pointer_column), '|');
    EXPECT_EQ(board_text(screen, 6, part.label_column, static_cast<int>(part.label.size())), part.label);
}

TEST(DivisionOpening, ExplainsTheQuotientOverTheMessageWindowWithItsLabel) {
    LessonRun run = run_lesson(DIVISION_TUTOR, 105, 35);
    const VirtualScreen& screen = *run.waits[QUOTIENT_LABEL];
    EXPECT_EQ(message_row(screen, 1), "The answer in a division problem is called a quotient. This quotient is");
    EXPECT_EQ(message_row(screen, 2), "determined by finding the number the divisor ( 35 ) is multiplied");
    EXPECT_EQ(message_row(screen, 3), "by to equal to or come closest to the dividend ( 105 ).");
    EXPECT_EQ(board_text(screen, 1, 12, 8), "QUOTIENT");
    EXPECT_EQ(board_text(*run.waits[DIVIDEND_LABEL], 1, 12, 8), "        ");
}

TEST(DivisionOpening, NamesTheDividendThenTheDivisorUnderTheirOnesDigits) {
    for (const OpeningCase& c : OPENING_CASES) {
        SCOPED_TRACE(std::to_string(c.dividend) + " / " + std::to_string(c.divisor));
        LessonRun run = run_lesson(DIVISION_TUTOR, c.dividend, c.divisor);

        const VirtualScreen& dividend = *run.waits[DIVIDEND_LABEL];
        expect_labelled(dividend, {c.dividend_columns, 12, 18, 18, 18, "DIVIDEND"}, {4, 8});
        EXPECT_EQ(board_char(dividend, 3, 12), ' ');

        const VirtualScreen& named = *run.waits[DIVIDEND_NAMED];
        EXPECT_TRUE(only_these_highlighted(named, {}, 12, 18));
        EXPECT_EQ(board_text(named, 4, 1, 31), std::string(31, ' '));
        EXPECT_EQ(board_text(named, 6, 1, 31), std::string(31, ' '));

        expect_labelled(*run.waits[DIVISOR_LABEL], {c.divisor_columns, 4, 8, 8, 2, "DIVISOR"}, {12, 18});

        const VirtualScreen& after = *run.waits[DIVISOR_NAMED];
        EXPECT_TRUE(only_these_highlighted(after, {}, 4, 8));
        for (int row = 4; row <= 6; ++row) EXPECT_EQ(board_text(after, row, 1, 31), std::string(31, ' ')) << row;

        // From here the divisor stays highlighted to the end of the lesson.
        EXPECT_TRUE(only_these_highlighted(*run.waits[DIVISOR_NAMED + 1], c.divisor_columns, 4, 8));
        EXPECT_TRUE(only_these_highlighted(run.final_screen(), c.divisor_columns, 4, 8));
    }
}

TEST(DivisionOpening, WaitsForReturnBeforeTheOpening) {
    LessonRun run = run_lesson(DIVISION_TUTOR, 8, 2);
    EXPECT_EQ(message(*run.waits[BEFORE_OPENING]), std::string(MESSAGE_ROWS * MESSAGE_COLUMNS, ' '));
    EXPECT_EQ(board_char(*run.waits[BEFORE_OPENING], 1, 12), ' ');
}

}  // namespace
