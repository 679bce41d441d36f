// The rows of the operations: what each tutor is called, shows, says and
// checks, and that each error sends a pupil back to a skill of its own operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "operations/operations.h"

namespace {

using operations::BoardKind;
using operations::Id;

// Holds the operations table against expected rows written out by hand, then checks the lookups by
// name, skill and error against that table. The first test goes from an id to its row and back by
// name; the last walks OPERATIONS itself, so an operation added there is checked for consistent
// skills and errors without a new case here.
struct Row {
    Id id;
    const char* name;
    const char* title;
    const char* sign;
    const char* line_sign;
    const char* spoken;
    BoardKind board;
    std::int16_t top, bottom;
    // Wider than the operands because 999 x 999 = 998001 does not fit in 16 bits. Division drops
    // the remainder, 740 / 12 giving 61, and a zero divisor gives 0.
    std::int32_t result;
};

// The answer a teacher marks: in full, and division's quotient alone.
const Row ROWS[] = {
    {Id::ADDITION, "addition", "Addition", "+", "+", "plus", BoardKind::COLUMNS, 999, 999, 1998},
    {Id::SUBTRACTION, "subtraction", "Subtraction", "-", "-", "minus", BoardKind::COLUMNS, 503, 147, 356},
    {Id::MULTIPLICATION, "multiplication", "Multiplication", "X", "x", "times", BoardKind::COLUMNS, 999, 999, 998001},
    {Id::DIVISION, "division", "Division", ")", "/", "divided by", BoardKind::DIVISION, 740, 12, 61},
    {Id::DIVISION, "division", "Division", ")", "/", "divided by", BoardKind::DIVISION, 7, 0, 0},
};

TEST(Operations, EachRowNamesSignsAndComputesItsOperation) {
    for (const Row& c : ROWS) {
        const operations::Operation& row = operations::operation(c.id);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row.id, c.id);
        EXPECT_STREQ(row.name, c.name);
        EXPECT_STREQ(row.title, c.title);
        EXPECT_STREQ(row.sign, c.sign);
        EXPECT_STREQ(row.line_sign, c.line_sign);
        EXPECT_STREQ(row.spoken, c.spoken);
        EXPECT_EQ(row.board, c.board);
        EXPECT_EQ(row.result(c.top, c.bottom), c.result);
        // Compares addresses: both lookups must return the same row, not an equal copy.
        EXPECT_EQ(operations::find(c.name), &row);
    }
}

TEST(Operations, OnlyATutorsOwnNameFindsARow) {
    // The match is exact: a capital, a trailing space or an empty name finds nothing.
    for (const char* other : {"Division", "zorur", "", "addition "}) EXPECT_EQ(operations::find(other), nullptr) << other;
}

TEST(Operations, EachErrorSendsBackToASkillOfItsOwnOperation) {
    for (const operations::Operation& row : operations::OPERATIONS) {
        // An empty list would let the loops below pass without checking anything.
        ASSERT_FALSE(row.skills.empty()) << row.name;
        ASSERT_FALSE(row.errors.empty()) << row.name;
        for (std::string_view skill : row.skills)
            EXPECT_EQ(operations::operation_of_skill(skill), row.id) << skill;
        for (const operations::OperationError& error : row.errors) {
            EXPECT_EQ(operations::operation_of_error(error.id), row.id) << error.id;
            // The skill an error names must be listed in the same row, or a pupil would be sent to
            // another operation's skill or to none.
            EXPECT_NE(std::find(row.skills.begin(), row.skills.end(), error.skill), row.skills.end()) << error.id;
            EXPECT_EQ(operations::skill_of_error(error.id), error.skill);
        }
    }
    EXPECT_EQ(operations::skill_of_error("sub-borrow-no-decrement"), "subtraction.borrowing");
    // An unknown error yields no operation and an empty skill name.
    EXPECT_FALSE(operations::operation_of_error("no-such-error"));
    EXPECT_EQ(operations::skill_of_error("no-such-error"), "");
}

}  // namespace
