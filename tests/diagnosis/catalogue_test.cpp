// Each error of the catalogue gives the answer a child with that rule writes:
// the catalogue's own examples, and more worked by hand.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "diagnosis/catalogue.h"

namespace {

using namespace diagnosis;

// One problem, with the answer expected from a child who makes the named error. The answer is kept
// as a number, so leading zeros are lost: a written 01 is 1 here, and the note can give the
// written form. child_remainder is 0 outside division.
struct Case {
    const char* error;
    int top, bottom;
    std::int64_t child, child_remainder;
    const char* note = "";
};

// The catalogue's examples.
const Case CATALOGUE_EXAMPLES[] = {
    {"add-no-carry", 56, 45, 91, 0},
    {"add-whole-column-sum", 56, 45, 911, 0},
    {"add-whole-column-sum", 950, 80, 9130, 0},
    {"add-carry-always", 23, 14, 47, 0},
    {"add-final-carry-dropped", 56, 45, 1, 0, "written 01"},
    {"add-digit-and-carry-swapped", 58, 47, 411, 0},
    {"sub-smaller-from-larger", 503, 147, 444, 0},
    {"sub-borrow-no-decrement", 503, 147, 466, 0},
    {"sub-borrow-across-zero", 503, 147, 456, 0},
    {"sub-stops-borrow-at-zero", 503, 147, 366, 0},
    {"sub-zero-minus-n-is-n", 406, 70, 476, 0},
    {"sub-zero-minus-n-is-zero", 406, 70, 406, 0},
    {"sub-zero-minus-n-is-zero", 900, 8, 900, 0},
    {"sub-n-minus-zero-is-zero", 406, 70, 330, 0},
    {"mul-no-shift", 23, 14, 115, 0},
    {"mul-no-carry", 23, 14, 312, 0},
    {"mul-no-carry", 46, 37, 362, 0},
    {"mul-carry-before-multiply", 23, 14, 352, 0},
    {"mul-carry-before-multiply", 46, 37, 2142, 0},
    {"mul-zero-times-is-digit", 407, 3, 1251, 0},
    {"mul-zero-times-is-digit", 312, 105, 35880, 0},
    {"mul-column-by-column", 23, 14, 212, 0},
    {"mul-column-by-column", 407, 3, 4021, 0},
    {"mul-zero-row-skipped", 312, 105, 4680, 0},
    {"div-zero-dropped", 612, 6, 12, 0},
    {"div-step-remainder-dropped", 612, 6, 100, 2},
    {"div-step-remainder-dropped", 936, 4, 201, 2},
    {"div-remainder-not-less-than-divisor", 740, 12, 60, 20},
    {"div-remainder-ignored", 97, 4, 24, 0},
};

// Worked by hand, column by column. Where the catalogue's rule leaves a
// reading open, the note says which one a teacher takes.
const Case WORKED_BY_HAND[] = {
    {"add-no-carry", 478, 256, 624, 0},
    {"add-no-carry", 99, 1, 90, 0},
    {"add-no-carry", 7, 5, 2, 0},
    {"add-whole-column-sum", 478, 256, 61214, 0},
    {"add-whole-column-sum", 305, 5, 3010, 0},
    {"add-carry-always", 456, 123, 689, 0},
    {"add-carry-always", 95, 14, 119, 0, "the tens made 11 with the carry the child always adds: the final 1 is written"},
    {"add-carry-always", 95, 4, 109, 0, "9 + 0 + the carry of 1 reaches 10 as the child adds it"},
    {"add-final-carry-dropped", 999, 1, 0, 0, "written 000"},
    {"add-final-carry-dropped", 7, 5, 2, 0},
    {"add-digit-and-carry-swapped", 478, 256, 2111, 0},
    {"add-digit-and-carry-swapped", 7, 5, 21, 0},
    {"add-digit-and-carry-swapped", 56, 45, 11, 0, "the tens make 10: 1 written, a carry of 0 is not written"},
    {"sub-smaller-from-larger", 72, 47, 35, 0},
    {"sub-smaller-from-larger", 406, 70, 476, 0},
    {"sub-borrow-no-decrement", 52, 27, 35, 0},
    {"sub-borrow-no-decrement", 900, 8, 902, 0},
    {"sub-borrow-across-zero", 900, 8, 992, 0},
    {"sub-borrow-across-zero", 100, 1, 199, 0},
    {"sub-stops-borrow-at-zero", 900, 8, 902, 0},
    {"sub-stops-borrow-at-zero", 101, 99, 12, 0},
    {"sub-zero-minus-n-is-n", 307, 152, 255, 0},
    {"sub-zero-minus-n-is-zero", 307, 152, 205, 0},
    {"sub-n-minus-zero-is-zero", 58, 30, 20, 0},
    {"sub-n-minus-zero-is-zero", 500, 103, 307, 0,
     "the tens' 0 has become 9 by lending; 9 over a drawn 0 is the child's N - 0"},
    {"mul-no-shift", 46, 37, 460, 0},
    {"mul-no-carry", 9, 9, 1, 0},
    {"mul-carry-before-multiply", 57, 6, 542, 0},
    {"mul-zero-times-is-digit", 50, 7, 357, 0},
    {"mul-zero-times-is-digit", 45, 0, 45, 0, "a bottom number of 0: every top digit comes down"},
    {"mul-column-by-column", 46, 37, 1242, 0},
    {"mul-zero-row-skipped", 45, 10, 45, 0, "the 0 in the ones place is left out too: 45 is not shifted"},
    {"div-zero-dropped", 832, 4, 28, 0},
    {"div-zero-dropped", 600, 6, 1, 0, "every 0 after the first digit, the last ones too"},
    {"div-step-remainder-dropped", 740, 12, 60, 0},
    {"div-step-remainder-dropped", 97, 4, 21, 3},
    {"div-remainder-not-less-than-divisor", 97, 4, 23, 5},
    {"div-remainder-not-less-than-divisor", 612, 6, 101, 6},
    {"div-remainder-ignored", 41, 21, 1, 0},
};

// The operation comes from the error's own catalogue entry, so a case cannot pair an error with a
// foreign operation. The name must be in the catalogue, because the result of find_error is
// dereferenced without a check.
Problem problem_of(const Case& c) { return {entry(*find_error(c.error)).operation, c.top, c.bottom}; }

void expect_child_answer(const Case& c) {
    std::optional<ErrorId> id = find_error(c.error);
    // This has to come before problem_of, which would dereference an empty optional for a misspelt
    // name. The assertion leaves only this helper, so the caller's loop goes on with the next
    // case.
    ASSERT_TRUE(id) << c.error;
    Answer answer = erring_answer(*id, problem_of(c));
    // Value and remainder must both match. In 97 / 4 with div-remainder-ignored the value 24 is
    // right and only the remainder, 0 in place of 1, gives the error away.
    EXPECT_EQ(answer, (Answer{c.child, c.child_remainder}))
        << c.error << " on " << c.top << ", " << c.bottom << " gave " << answer.value << " R " << answer.remainder
        << " " << c.note;
    // A case in these tables must also count as a problem on which the error can be seen, that is,
    // one where the rule leads away from the right answer.
    EXPECT_TRUE(shows(*id, problem_of(c))) << c.error << " on " << c.top << ", " << c.bottom;
}

// For example, 56 + 45 without carrying writes 1 for 6 + 5 and 9 for 5 + 4, giving 91; writing
// whole column sums puts 9 before 11, giving 911. In 503 - 147 without decreasing after a borrow,
// the columns are 13 - 7 = 6, 10 - 4 = 6 and 5 - 1 = 4, giving 466.
TEST(Catalogue, EveryExampleOfTheCatalogue) {
    for (const Case& c : CATALOGUE_EXAMPLES) expect_child_answer(c);
}

// For example, 478 + 256 with whole column sums is 6, 12 and 14 side by side, 61214. In 97 / 4
// with the step remainder dropped, 9 / 4 gives 2 and its remainder 1 is lost, then 7 / 4 gives 1
// remainder 3: 21 R 3. A remainder not less than the divisor still adds up: 23 * 4 + 5 = 97.
TEST(Catalogue, ProblemsWorkedByHand) {
    for (const Case& c : WORKED_BY_HAND) expect_child_answer(c);
}

// The right answers of the catalogue's examples, and the problems where an
// error's rule does not touch the answer.
TEST(Catalogue, RightAnswersAndProblemsThatDoNotShowAnError) {
    EXPECT_EQ(right_answer({Operation::ADDITION, 56, 45}), (Answer{101, 0}));
    EXPECT_EQ(right_answer({Operation::SUBTRACTION, 503, 147}), (Answer{356, 0}));
    EXPECT_EQ(right_answer({Operation::MULTIPLICATION, 312, 105}), (Answer{32760, 0}));
    // Division is where the second number matters: 12 * 61 = 732 leaves 8, and 21 * 1 leaves 20
    // below.
    EXPECT_EQ(right_answer({Operation::DIVISION, 740, 12}), (Answer{61, 8}));
    EXPECT_EQ(right_answer({Operation::DIVISION, 41, 21}), (Answer{1, 20}));
    // Here the child's columns hold the right answer, since the rule never comes into play: 23 +
    // 14 has no column that reaches 10, so there is no carry to forget, and 123 * 5 has a single
    // row, so there is no shift to leave out.
    const Case right_by_every_rule[] = {
        {"add-no-carry", 23, 14, 37, 0},
        {"add-whole-column-sum", 7, 5, 12, 0},
        {"add-carry-always", 7, 5, 12, 0},
        {"add-final-carry-dropped", 478, 256, 734, 0},
        {"add-digit-and-carry-swapped", 23, 14, 37, 0},
        {"sub-smaller-from-larger", 85, 23, 62, 0},
        {"sub-borrow-across-zero", 52, 27, 25, 0},
        {"sub-stops-borrow-at-zero", 52, 27, 25, 0},
        {"sub-zero-minus-n-is-n", 503, 147, 356, 0, "borrowing reached the 0 first"},
        {"sub-n-minus-zero-is-zero", 45, 5, 40, 0, "45 - 5: no bottom digit is drawn in the tens"},
        {"mul-no-shift", 123, 5, 615, 0},
        {"mul-column-by-column", 9, 9, 81, 0},
        {"mul-zero-row-skipped", 23, 14, 322, 0},
        {"div-zero-dropped", 97, 4, 24, 1},
        {"div-remainder-not-less-than-divisor", 20, 2, 10, 0, "the last quotient digit is 0"},
        {"div-remainder-ignored", 612, 6, 102, 0},
        {"div-step-remainder-dropped", 5, 9, 0, 5, "dividend smaller than the divisor: quotient 0"},
    };
    for (const Case& c : right_by_every_rule) {
        ErrorId id = *find_error(c.error);
        // Checks the table itself first: a wrongly worked number fails here and is not mistaken
        // for a fault in the error's rule.
        EXPECT_EQ(right_answer(problem_of(c)), (Answer{c.child, c.child_remainder})) << c.error;
        EXPECT_EQ(erring_answer(id, problem_of(c)), right_answer(problem_of(c))) << c.error << " " << c.note;
        // An answer that agrees with the right one says nothing about the error, so the problem
        // must not count as showing it.
        EXPECT_FALSE(shows(id, problem_of(c))) << c.error;
    }
}

TEST(Catalogue, TwentyTwoErrorsFoundByTheirIds) {
    std::set<std::string> names;
    for (const ErrorEntry& e : catalogue()) {
        names.insert(std::string(e.name));
        // Name and id have to lead to each other in both directions, here and in the line below.
        EXPECT_EQ(find_error(e.name), e.id);
        EXPECT_EQ(error_name(e.id), e.name);
        std::string prefix = std::string(e.name).substr(0, 4);
        // A name starts with the first three letters of its operation and a hyphen, as "sub-" does
        // for subtraction. An entry filed under the wrong operation fails here.
        EXPECT_EQ(prefix, std::string(operation_name(e.operation)).substr(0, 3) + "-");
    }
    // The set drops repeats, so this counts different names.
    EXPECT_EQ(names.size(), 22u);
    // The beginning of a name is not enough, though several names start with "sub-borrow".
    EXPECT_FALSE(find_error("sub-borrow"));
    EXPECT_EQ(find_operation("division"), Operation::DIVISION);
    // Operation names are matched with regard to case.
    EXPECT_FALSE(find_operation("Division"));
}

}  // namespace
