/*
 * Makes arithmetic problems for each skill and level from a seeded generator, and tells which
 * skill a given problem needs. The SKILLS table ties each id to the function that draws its
 * problems; skill_problems seeds a stream by the skill's place in that table, and level_problems
 * seeds one by the level. In the other direction, skill_of asks step_needed for an index into the
 * operation's part of the table. The order of SKILLS therefore carries meaning for the seeds, for
 * the paths and for the step numbers, and a change to it must be followed in all three.
 */
#include "skills/skills.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "core/words.h"

namespace skills {

namespace {

// Written digit by digit: the ones, tens and hundreds digits of a number.
int number(int hundreds, int tens, int ones) { return 100 * hundreds + 10 * tens + ones; }

// A zero below the leading digit: 105, 230.
bool has_inner_zero(int n) {
    // A one-digit number never enters the loop, so 0 itself counts as having no inner zero.
    for (; n >= 10; n /= 10)
        if (n % 10 == 0) return true;
    return false;
}

int digit_count(int n) {
    int count = 1;
    for (; n >= 10; n /= 10) ++count;
    return count;
}
// A place beyond the leading digit gives 0, so numbers of different lengths can be added column by
// column.
int digit(int n, int place) {
    for (; place > 0; --place) n /= 10;
    return n % 10;
}
// Whether the written sum carries out of the column of `place` (0 the ones).
bool carries_out_of(int top, int bottom, int place) {
    // The carry is 0 or 1, as a column reaches 9 + 9 + 1 = 19 at most. For 67 + 58 the ones make
    // 15 and the tens 6 + 5 + 1 = 12, so both columns carry.
    int carry = 0;
    for (int p = 0; p <= place; ++p) carry = (digit(top, p) + digit(bottom, p) + carry) / 10;
    return carry == 1;
}

Problem larger_on_top(int a, int b) { return a >= b ? Problem{a, b} : Problem{b, a}; }

// Division: quotient and divisor chosen, a remainder below the divisor added
// while the dividend stays at most `highest`.
Problem division(ProblemRandom& random, int quotient, int divisor, int highest) {
    // The quotient times the divisor must not exceed `highest`, or the range drawn from would be
    // negative. For 11 times 9 and a highest of 99, no room is left and the remainder is 0.
    int room = std::min(divisor - 1, highest - quotient * divisor);
    return {quotient * divisor + random.draw(0, room), divisor};
}

// Addition.

// A fact with a 0 teaches little: one in twenty is n + 0, never 0 + 0.
constexpr int ZERO_SUM_EVERY = 20;
// n - 0 and n - n, one in twenty-five between them, never 0 - 0.
constexpr int ZERO_DIFFERENCE_EVERY = 50;

Problem addition_facts(ProblemRandom& r) {
    if (r.draw(1, ZERO_SUM_EVERY) == 1) return {r.draw(1, 9), 0};
    return larger_on_top(r.draw(1, 9), r.draw(1, 9));
}

// The top tens stop at 8 to leave the bottom number a tens digit of at least 1. With 47 on one
// side, the other has tens 1 to 5 and ones 0 to 2, so neither column passes 9.
Problem adding_without_carrying(ProblemRandom& r) {
    int top_tens = r.draw(1, 8), top_ones = r.draw(0, 9);
    return larger_on_top(number(0, top_tens, top_ones), number(0, r.draw(1, 9 - top_tens), r.draw(0, 9 - top_ones)));
}

// The ones digit starts at 1 because nothing added to 0 carries. With 47, the other number has
// tens 1 to 4 and ones 3 to 9: at most 47 + 49 = 96, which still has two digits.
Problem carrying_in_one_column(ProblemRandom& r) {
    int top_tens = r.draw(1, 7), top_ones = r.draw(1, 9);
    // The ones carry; the tens with the carry stay below ten.
    return larger_on_top(number(0, top_tens, top_ones), number(0, r.draw(1, 8 - top_tens), r.draw(10 - top_ones, 9)));
}

// Each digit is drawn within what the earlier ones leave. With 256, the other ones are 4 to 9, the
// tens 4 to 9 and the hundreds 1 to 6: 256 + 644 carries twice and ends at 900, with no carry out
// of the hundreds.
Problem carrying_in_two_columns(ProblemRandom& r) {
    int top_hundreds = r.draw(1, 7), top_tens = r.draw(0, 9), top_ones = r.draw(1, 9);
    int bottom_ones = r.draw(10 - top_ones, 9);
    int bottom_tens = r.draw(9 - top_tens, 9);  // with the carry: ten or more
    int bottom_hundreds = r.draw(1, 8 - top_hundreds);
    return larger_on_top(number(top_hundreds, top_tens, top_ones), number(bottom_hundreds, bottom_tens, bottom_ones));
}

Problem the_final_carry(ProblemRandom& r) {
    int top_tens = r.draw(0, 9), top_ones = r.draw(0, 9), bottom_tens = r.draw(0, 9), bottom_ones = r.draw(0, 9);
    // Whether the lower two columns carry into the hundreds decides how large the hundreds must be
    // for a sum of 1000 or more.
    int carry = (10 * (top_tens + bottom_tens) + top_ones + bottom_ones) >= 100 ? 1 : 0;
    int top_hundreds = r.draw(1, 9);
    // For 347 and a lower part of 58, 47 + 58 carries, so the other hundreds digit starts at 10 -
    // 1 - 3 = 6: 347 + 658 = 1005. The floor of 1 keeps three digits when the top hundreds digit
    // is 9 and a carry comes in.
    int bottom_hundreds = r.draw(std::max(1, 10 - carry - top_hundreds), 9);
    return larger_on_top(number(top_hundreds, top_tens, top_ones), number(bottom_hundreds, bottom_tens, bottom_ones));
}

// Subtraction.

Problem subtraction_facts(ProblemRandom& r) {
    // One draw picks the kind, so each zero case comes once in fifty. The rest add a difference of
    // 1 to 9 to the bottom number, so the top reaches 18 and the answer stays one digit.
    switch (r.draw(1, ZERO_DIFFERENCE_EVERY)) {
        case 1: return {r.draw(1, 9), 0};
        case 2: {
            int n = r.draw(1, 9);
            return {n, n};
        }
        default: {
            int bottom = r.draw(1, 9);
            return {bottom + r.draw(1, 9), bottom};
        }
    }
}

// The facts of the first generator, 0 as often as any digit.
Problem first_addition_facts(ProblemRandom& r) { return larger_on_top(r.draw(0, 9), r.draw(0, 9)); }
Problem first_subtraction_facts(ProblemRandom& r) {
    int bottom = r.draw(0, 9);
    return {bottom + r.draw(0, 9), bottom};
}

// Neither bottom digit exceeds the one above it: under 52 the tens are 1 to 5 and the ones 0 to 2.
// The two numbers may be equal, with the answer 0.
Problem subtracting_without_borrowing(ProblemRandom& r) {
    int top_tens = r.draw(1, 9), top_ones = r.draw(0, 9);
    return {number(0, top_tens, top_ones), number(0, r.draw(1, top_tens), r.draw(0, top_ones))};
}

// The ranges leave room for a larger ones digit and a smaller tens digit below: under 52 stand
// ones of 3 to 9 and tens of 1 to 4, so 52 - 49 is the closest pair.
Problem borrowing(ProblemRandom& r) {
    int top_tens = r.draw(2, 9), top_ones = r.draw(0, 8);
    return {number(0, top_tens, top_ones), number(0, r.draw(1, top_tens - 1), r.draw(top_ones + 1, 9))};
}

// The ones borrow from the hundreds across the tens' zero: 503 - 127.
Problem borrowing_across_one_zero(ProblemRandom& r) {
    // The top ones start at 1, which keeps out numbers ending in two zeros, and stop at 8 so that
    // a larger digit can stand below. The bottom hundreds may be 0, as in 503 - 7.
    int top_hundreds = r.draw(1, 9), top_ones = r.draw(1, 8);
    return {number(top_hundreds, 0, top_ones),
            number(r.draw(0, top_hundreds - 1), r.draw(0, 9), r.draw(top_ones + 1, 9))};
}

// The top number ends in two zeros: 400 - 127.
Problem borrowing_across_two_zeros(ProblemRandom& r) {
    // The bottom ones are never 0, for 400 - 120 would not borrow in the ones column.
    int top_hundreds = r.draw(1, 9);
    return {number(top_hundreds, 0, 0), number(r.draw(0, top_hundreds - 1), r.draw(0, 9), r.draw(1, 9))};
}

// Multiplication.

Problem the_tables(ProblemRandom& r) { return larger_on_top(r.draw(1, 9), r.draw(1, 9)); }

Problem one_digit_multiplier_with_carries(ProblemRandom& r) {
    int multiplier = r.draw(2, 9);
    // The division rounds up 10 / multiplier: for 3 it gives 12 / 3 = 4, the smallest ones digit
    // whose product, 12, carries.
    int ones = r.draw((10 + multiplier - 1) / multiplier, 9);  // the ones' product carries
    return {number(0, r.draw(1, 9), ones), multiplier};
}

// Both digits of the multiplier are at least 1, which keeps this skill apart from zeros in the
// multiplier. The top starts at the multiplier, so the larger number stays on top.
Problem two_digit_multiplier(ProblemRandom& r) {
    int multiplier = number(0, r.draw(1, 9), r.draw(1, 9));
    return {r.draw(multiplier, 999), multiplier};
}

Problem zeros_in_the_multiplier(ProblemRandom& r) {
    int multiplier = 0;
    if (r.draw(0, 1) == 0) {
        multiplier = number(0, r.draw(1, 9), 0);
    } else {
        // 3 digits: a zero tens or ones or both.
        int zeros = r.draw(0, 2);
        // A draw of 0 gives a number like 305, 1 one like 350, and 2 one like 300.
        multiplier = number(r.draw(1, 9), zeros == 1 ? r.draw(1, 9) : 0, zeros == 0 ? r.draw(1, 9) : 0);
    }
    return {r.draw(multiplier, 999), multiplier};
}

// Division.

Problem division_facts_with_remainders(ProblemRandom& r) {
    int divisor = r.draw(2, 9);
    return division(r, r.draw(1, 9), divisor, 99);
}

// A two-digit quotient without a zero: 75 ) 3 = 25.
Problem one_digit_divisor(ProblemRandom& r) {
    int divisor = r.draw(2, 9);
    int quotient = 0;
    // Starting at 11 rather than 10 lets the loop end for the divisor 9, whose only quotient is
    // then 11.
    do quotient = r.draw(11, 99 / divisor);
    while (quotient % 10 == 0);
    return division(r, quotient, divisor, 99);
}

Problem zeros_in_the_quotient(ProblemRandom& r) {
    int divisor = r.draw(2, 9);
    int quotient = 0;
    // The lowest quotient is 100 / divisor rounded up, which makes the dividend at least 100: for
    // 9 it is 12, and 12 times 9 is 108. Each divisor's range holds multiples of ten, so the loop
    // can end.
    do quotient = r.draw((100 + divisor - 1) / divisor, 999 / divisor);
    while (!has_inner_zero(quotient));
    return division(r, quotient, divisor, 999);
}

Problem two_digit_divisor(ProblemRandom& r) {
    for (;;) {
        int divisor = r.draw(10, 99);
        // Here 100 / divisor is rounded down, so the dividend can fall short of 100 and the test
        // below is needed: 30 times 3 with a remainder of 5 is 95 and is drawn again.
        int quotient = r.draw(std::max(1, 100 / divisor), 999 / divisor);
        if (has_inner_zero(quotient)) continue;
        Problem p = division(r, quotient, divisor, 999);
        if (p.top >= 100) return p;
    }
}

// A skill as its operation's row teaches it.
constexpr Skill taught(const char* id, const char* name, int level, Problem (*make)(ProblemRandom&)) {
    // An id without an operation takes the default one here, but the build then stops at the
    // static_assert below, since each id must match one in a row.
    return {id, name, operations::operation_of_skill(id).value_or(Operation{}), level, make};
}

// A skill's index sets its generator stream, and its place among its operation's skills is the
// number step_needed returns. Putting a skill in the middle changes the problems of the skills
// after it for the same test number.
constexpr Skill SKILLS[] = {
    taught("addition.facts", N_("the addition facts"), 1, addition_facts),
    taught("addition.no-carrying", N_("adding without carrying"), 2, adding_without_carrying),
    taught("addition.carrying-one-column", N_("carrying in one column"), 2, carrying_in_one_column),
    taught("addition.carrying-two-columns", N_("carrying in two columns"), 3, carrying_in_two_columns),
    taught("addition.final-carry", N_("the final carry"), 3, the_final_carry),
    taught("subtraction.facts", N_("the subtraction facts"), 1, subtraction_facts),
    taught("subtraction.no-borrowing", N_("subtracting without borrowing"), 2, subtracting_without_borrowing),
    taught("subtraction.borrowing", N_("borrowing"), 2, borrowing),
    taught("subtraction.borrowing-across-one-zero", N_("borrowing across one zero"), 3, borrowing_across_one_zero),
    taught("subtraction.borrowing-across-two-zeros", N_("borrowing across two zeros"), 3, borrowing_across_two_zeros),
    taught("multiplication.tables", N_("the tables"), 1, the_tables),
    taught("multiplication.one-digit-with-carries", N_("a one-digit multiplier with carries"), 2, one_digit_multiplier_with_carries),
    taught("multiplication.two-digit-multiplier", N_("a two-digit multiplier"), 3, two_digit_multiplier),
    taught("multiplication.zeros-in-multiplier", N_("zeros in the multiplier"), 3, zeros_in_the_multiplier),
    taught("division.facts-with-remainders", N_("division facts with remainders"), 1, division_facts_with_remainders),
    taught("division.one-digit-divisor", N_("a one-digit divisor"), 2, one_digit_divisor),
    taught("division.zeros-in-quotient", N_("zeros in the quotient"), 3, zeros_in_the_quotient),
    taught("division.two-digit-divisor", N_("a two-digit divisor"), 3, two_digit_divisor),
};

// The skills stand in the rows' order, each row's in the order it teaches them.
constexpr bool rows_order_the_skills() {
    // The size is tested before SKILLS is read, so surplus ids in the rows end in false, not in a
    // read past the table. The last comparison catches surplus skills.
    std::size_t k = 0;
    for (const operations::Operation& row : operations::OPERATIONS)
        for (std::string_view id : row.skills)
            if (k == std::size(SKILLS) || SKILLS[k++].id != id) return false;
    return k == std::size(SKILLS);
}
static_assert(rows_order_the_skills(), "the skills are the operations' rows' skills, in their order");

// Streams of the generator: the levels' own, then one for each skill.
constexpr std::uint16_t FIRST_SKILL_STREAM = 16;

// Levels 1 and 2, drawn evenly over their numbers; the facts of level 1 as
// the generator of that version makes them.
Problem level_problem(Operation operation, int level, int generator, ProblemRandom& r) {
    // The generator version matters only for the facts of addition and subtraction; the other
    // problems are drawn alike for each version.
    bool facts = level == 1, first = generator < LEVEL_GENERATOR;
    switch (operation) {
        case Operation::ADDITION:
            if (facts) return first ? first_addition_facts(r) : addition_facts(r);
            return larger_on_top(r.draw(10, 99), r.draw(10, 99));
        case Operation::SUBTRACTION:
            if (facts) return first ? first_subtraction_facts(r) : subtraction_facts(r);
            return larger_on_top(r.draw(10, 99), r.draw(10, 99));
        case Operation::MULTIPLICATION: return facts ? the_tables(r) : Problem{r.draw(10, 99), r.draw(2, 9)};
        case Operation::DIVISION: {
            // The divisor may be 1 here, unlike in the skill's own facts; the remainder is then 0,
            // and step_needed finds no step for such a problem.
            if (facts) return division(r, r.draw(1, 9), r.draw(1, 9), 99);
            int divisor = r.draw(2, 9);
            return {r.draw(std::max(10, divisor), 99), divisor};
        }
    }
    return {0, 0};
}

}  // namespace

namespace {

// Which step of its operation's path a problem needs, from 0; -1 for none.
int step_needed(Operation operation, int top, int bottom) {
    // The numbers returned follow the order of the operation's skills in SKILLS. Addition and
    // multiplication count on the larger number being on top, as when only the top is compared
    // with 9.
    int top_digits = digit_count(top), bottom_digits = digit_count(bottom);
    switch (operation) {
        case Operation::ADDITION:
            if (top <= 9) return 0;
            // Two-digit numbers whose tens carry, such as 67 + 58 = 125, fit no step here and end
            // at -1.
            if (top_digits == 2 && bottom_digits == 2 && !carries_out_of(top, bottom, 1))
                return carries_out_of(top, bottom, 0) ? 2 : 1;
            if (top_digits == 3 && bottom_digits == 3) {
                // The final carry is tested first: 678 + 567 carries in all three columns and
                // belongs to step 4, not 3.
                if (carries_out_of(top, bottom, 2)) return 4;
                if (carries_out_of(top, bottom, 0) && carries_out_of(top, bottom, 1)) return 3;
            }
            return -1;
        case Operation::SUBTRACTION:
            // 13 - 5 is a fact, but 25 - 7 leaves 18 and matches no later case either, as its
            // bottom number has one digit.
            if (bottom <= 9 && top - bottom <= 9) return 0;
            if (top_digits == 2 && bottom_digits == 2)
                return digit(top, 0) < digit(bottom, 0) ? (top > bottom ? 2 : -1)
                                                        : (digit(top, 1) >= digit(bottom, 1) ? 1 : -1);
            if (top_digits == 3 && top > bottom) {
                // 400 - 127 is step 4. 400 - 120 needs no borrowing in the ones and gets -1, for
                // the next test asks for a top that does not end in 0.
                if (top % 100 == 0 && bottom % 10 != 0) return 4;
                if (digit(top, 1) == 0 && digit(top, 0) != 0 && digit(top, 0) < digit(bottom, 0)) return 3;
            }
            return -1;
        case Operation::MULTIPLICATION:
            if (bottom >= 1 && top <= 9) return 0;
            // 24 times 3 carries, since 4 times 3 is 12; 21 times 3 does not and gets -1.
            if (top_digits == 2 && bottom >= 2 && bottom <= 9 && digit(top, 0) * bottom >= 10) return 1;
            if (bottom_digits == 2 && !has_inner_zero(bottom)) return 2;
            if (bottom_digits >= 2 && has_inner_zero(bottom)) return 3;
            return -1;
        case Operation::DIVISION: {
            if (bottom < 2) return -1;
            int quotient = top / bottom;
            if (bottom <= 9) {
                // A quotient of 0, when the top is smaller than the divisor, is no fact and gets
                // -1 further down.
                if (quotient >= 1 && quotient <= 9) return 0;
                // 75 / 3 = 25 is step 1 and 618 / 6 = 103 step 2. 60 / 3 = 20 has a zero but only
                // a two-digit dividend, and 369 / 3 = 123 has no zero: both get -1.
                if (top_digits == 2 && !has_inner_zero(quotient)) return 1;
                if (top_digits == 3 && has_inner_zero(quotient)) return 2;
                return -1;
            }
            return bottom_digits == 2 && top_digits == 3 && !has_inner_zero(quotient) ? 3 : -1;
        }
    }
    return -1;
}

}  // namespace

std::optional<Operation> operation_named(std::string_view tutor_name) {
    const operations::Operation* row = operations::find(tutor_name);
    return row ? std::optional(row->id) : std::nullopt;
}

// The span points into the constant table, so pointers to its skills stay valid and can be
// compared or turned into indexes.
std::span<const Skill> all_skills() { return SKILLS; }

// Takes the run from the operation's first skill to the next skill of another operation, which is
// the whole path only because each operation's skills stand together.
std::span<const Skill> skill_path(Operation operation) {
    auto first = std::find_if(std::begin(SKILLS), std::end(SKILLS),
                              [operation](const Skill& s) { return s.operation == operation; });
    auto last = std::find_if(first, std::end(SKILLS), [operation](const Skill& s) { return s.operation != operation; });
    return {first, last};
}

const Skill* find_skill(std::string_view id) {
    for (const Skill& skill : SKILLS)
        if (skill.id == id) return &skill;
    return nullptr;
}

// Null when the problem fits no step. For 47 + 38 the ones carry and the tens do not, so step 2
// gives carrying in one column.
const Skill* skill_of(Operation operation, Problem problem) {
    int step = step_needed(operation, problem.top, problem.bottom);
    return step < 0 ? nullptr : &skill_path(operation)[static_cast<std::size_t>(step)];
}

// Works by the distance between addresses, so the skill must be the table's own element; a copy
// would give a meaningless position.
int path_position(const Skill& skill) {
    return static_cast<int>(&skill - skill_path(skill.operation).data());
}

// Each pair is the digit count of the largest top and bottom in level_operands: subtraction at
// level 1 reaches 18 and 9, hence 2 and 1. Levels other than 1 and 2 are read as level 3.
LevelLimits level_limits(Operation operation, int level) {
    bool division = operation == Operation::DIVISION;
    bool one_digit_bottom = division || operation == Operation::MULTIPLICATION;
    if (level == 1) return {operation == Operation::ADDITION || operation == Operation::MULTIPLICATION ? 1 : 2, 1};
    if (level == 2) return {2, one_digit_bottom ? 1 : 2};
    return {3, division ? 2 : 3};
}

LevelOperands level_operands(Operation operation, int level) {
    // Levels 1, 2 and 3 of addition, subtraction, multiplication and division;
    // level 3 is the test number's lists: operands below 1000, divisors below 100.
    constexpr LevelOperands OPERANDS[4][3] = {
        {{0, 9, 0, 9}, {10, 99, 10, 99}, {0, 999, 0, 999}},
        {{0, 18, 0, 9}, {10, 99, 10, 99}, {0, 999, 0, 999}},
        {{1, 9, 1, 9}, {10, 99, 2, 9}, {0, 999, 0, 999}},
        {{1, 89, 1, 9}, {10, 99, 2, 9}, {1, 999, 1, 99}},
    };
    // Keeps the column index inside the table. The row index relies on the enumerators of
    // Operation having the order of the rows.
    level = std::clamp(level, LOWEST_LEVEL, HIGHEST_LEVEL);
    return OPERANDS[static_cast<int>(operation)][level - LOWEST_LEVEL];
}

bool is_of_level(Operation operation, int level, Problem problem) {
    LevelOperands o = level_operands(operation, level);
    if (problem.top < o.smallest_top || problem.top > o.largest_top || problem.bottom < o.smallest_bottom ||
        problem.bottom > o.largest_bottom)
        return false;
    // For the other levels the ranges are enough. At the lowest they also let in pairs that are no
    // facts, such as 18 - 1 = 17 or 89 / 1 = 89.
    if (std::clamp(level, LOWEST_LEVEL, HIGHEST_LEVEL) != LOWEST_LEVEL) return true;
    if (operation == Operation::SUBTRACTION) return problem.top - problem.bottom <= 9;
    // The range test above has already turned away a divisor of 0.
    if (operation == Operation::DIVISION) return problem.top / problem.bottom <= 9;
    return true;
}

// The problems are drawn one after another from one seed, so a larger count only adds to the end
// of the same list. A count of 0 gives an empty one.
std::vector<Problem> level_problems(Operation operation, int level, std::int16_t test_number, int count, int generator) {
    ProblemRandom random;
    random.seed(test_number, static_cast<std::uint16_t>(level));
    std::vector<Problem> problems;
    for (int k = 0; k < count; ++k) problems.push_back(level_problem(operation, level, generator, random));
    return problems;
}

std::vector<Problem> skill_problems(const Skill& skill, std::int16_t test_number, int count) {
    ProblemRandom random;
    // The first skill has stream 16, the second 17, so no skill shares a stream with another or
    // with levels 1 and 2. The skill must be an element of SKILLS, since its address gives the
    // index.
    random.seed(test_number, static_cast<std::uint16_t>(FIRST_SKILL_STREAM + (&skill - SKILLS)));
    std::vector<Problem> problems;
    // Some skills draw again until a problem fits, so the place of the nth problem in the stream
    // is not known beforehand and the earlier ones must be made first.
    for (int k = 0; k < count; ++k) problems.push_back(skill.make(random));
    return problems;
}

namespace {

// Of this many problems the skill makes, the easiest this many are kept.
constexpr int EASIEST_DRAWN = 40, EASIEST_KEPT = 10;

}  // namespace

// Draws a fixed number of problems, drops repeats and keeps those with the smallest sum of top and
// bottom. The same skill and test number give the same list.
std::vector<Problem> easiest_problems(const Skill& skill, std::int16_t test_number) {
    std::vector<Problem> drawn;
    for (Problem p : skill_problems(skill, test_number, EASIEST_DRAWN))
        if (std::find(drawn.begin(), drawn.end(), p) == drawn.end()) drawn.push_back(p);
    std::vector<Problem> by_size = drawn;
    // Among equal sums the stable sort puts the one drawn earlier first, which settles who stays
    // at the cut.
    std::stable_sort(by_size.begin(), by_size.end(),
                     [](Problem a, Problem b) { return a.top + a.bottom < b.top + b.bottom; });
    // With fewer distinct problems than EASIEST_KEPT, all of them stay.
    by_size.resize(std::min<std::size_t>(by_size.size(), EASIEST_KEPT));
    std::vector<Problem> kept;
    // Goes through the drawn order again, so the kept problems come in the order they were drawn
    // rather than from smallest to largest.
    for (Problem p : drawn)
        if (std::find(by_size.begin(), by_size.end(), p) != by_size.end()) kept.push_back(p);
    return kept;
}

// Null for the first skill of an operation; it never steps over into the operation before.
const Skill* skill_before(const Skill& skill) {
    int position = path_position(skill);
    return position > 0 ? &skill_path(skill.operation)[static_cast<std::size_t>(position - 1)] : nullptr;
}

}  // namespace skills
