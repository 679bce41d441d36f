/*
 * Holds each skill's generated problems against a second description of that skill, written here
 * apart from the generator. NEEDS gives every skill id a predicate on the two operands, built from
 * the small digit helpers; the Skills tests run generated problems and a grid of operand pairs
 * through it and compare the outcome with what skill_of answers. The Levels tests check whole
 * levels against ranges of operands, and how often zeros and each basic fact turn up. The tests
 * share only constants, so their order does not matter.
 */
#include "skills/skills.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

using namespace skills;

namespace {

// The count starts at 1, so 0 has one digit; 305 goes to 30 and then 3, which makes three.
int digits(int n) {
    int count = 1;
    for (; n >= 10; n /= 10) ++count;
    return count;
}
// Place 0 is the ones. A place above the leading digit reads as 0, digit(47, 2) for one, so
// operands of different lengths still line up column by column.
int digit(int n, int place) {
    for (; place > 0; --place) n /= 10;
    return n % 10;
}
// The loop stops short of the leading digit, so a one-digit number, 0 itself included, gives
// false, while 40 and 105 give true.
bool zero_below_leading_digit(int n) {
    for (int place = 0; place < digits(n) - 1; ++place)
        if (digit(n, place) == 0) return true;
    return false;
}
// Whether the column of `place` (0 the ones) carries, as the written sum works it.
bool carries(int top, int bottom, int place) {
    // The columns are worked from the ones up, because a column may carry only through the carry
    // it receives: in 47 + 58 the tens make 4 + 5 = 9, and 10 with the carry from 7 + 8. A column
    // comes to at most 9 + 9 + 1 = 19, so carry is 0 or 1.
    int carry = 0;
    for (int p = 0; p <= place; ++p) carry = (digit(top, p) + digit(bottom, p) + carry) / 10;
    return carry == 1;
}
// No borrow has to be tracked: as long as no column is short, none is ever made. Three columns are
// enough for operands up to 999.
bool borrows_nowhere(int top, int bottom) {
    for (int place = 0; place < 3; ++place)
        if (digit(top, place) < digit(bottom, place)) return false;
    return true;
}

using Predicate = std::function<bool(int top, int bottom)>;

// What each skill's problems look like, written from the skill alone.
const std::map<std::string, Predicate> NEEDS = {
    {"addition.facts", [](int t, int b) { return t <= 9 && b <= 9; }},
    {"addition.no-carrying",
     [](int t, int b) { return digits(t) == 2 && digits(b) == 2 && !carries(t, b, 0) && !carries(t, b, 1); }},
    {"addition.carrying-one-column",
     [](int t, int b) { return digits(t) == 2 && digits(b) == 2 && carries(t, b, 0) && !carries(t, b, 1); }},
    {"addition.carrying-two-columns",
     [](int t, int b) {
         // 276 + 148 fits: 14 in the ones, 12 in the tens, 4 in the hundreds. The last condition
         // leaves sums such as 976 + 148, whose hundreds make 11, to addition.final-carry; without
         // it the two skills would overlap.
         return digits(t) == 3 && digits(b) == 3 && carries(t, b, 0) && carries(t, b, 1) && !carries(t, b, 2);
     }},
    {"addition.final-carry", [](int t, int b) { return digits(t) == 3 && digits(b) == 3 && carries(t, b, 2); }},
    {"subtraction.facts", [](int t, int b) { return t >= b && b <= 9 && t - b <= 9; }},
    {"subtraction.no-borrowing", [](int t, int b) { return digits(t) == 2 && digits(b) == 2 && borrows_nowhere(t, b); }},
    {"subtraction.borrowing",
     [](int t, int b) { return digits(t) == 2 && digits(b) == 2 && t > b && digit(t, 0) < digit(b, 0); }},
    {"subtraction.borrowing-across-one-zero",
     [](int t, int b) {
         // In 504 - 128 the ones are short and the tens have nothing to lend. Ones of 0 are ruled
         // out here because 500 belongs to the skill with two zeros.
         return digits(t) == 3 && t > b && digit(t, 1) == 0 && digit(t, 0) != 0 && digit(t, 0) < digit(b, 0);
     }},
    {"subtraction.borrowing-across-two-zeros", [](int t, int b) { return digits(t) == 3 && t > b && t % 100 == 0 && b % 10 != 0; }},
    {"multiplication.tables", [](int t, int b) { return t >= 1 && t <= 9 && b >= 1 && b <= 9; }},
    {"multiplication.one-digit-with-carries", [](int t, int b) { return digits(t) == 2 && b >= 2 && b <= 9 && digit(t, 0) * b >= 10; }},
    {"multiplication.two-digit-multiplier", [](int t, int b) { return t >= b && digits(b) == 2 && !zero_below_leading_digit(b); }},
    {"multiplication.zeros-in-multiplier", [](int t, int b) { return t >= b && digits(b) >= 2 && zero_below_leading_digit(b); }},
    {"division.facts-with-remainders", [](int t, int b) { return b >= 2 && b <= 9 && t / b >= 1 && t / b <= 9; }},
    {"division.one-digit-divisor",
     [](int t, int b) { return b >= 2 && b <= 9 && digits(t) == 2 && t / b >= 10 && !zero_below_leading_digit(t / b); }},
    {"division.zeros-in-quotient", [](int t, int b) { return b >= 2 && b <= 9 && digits(t) == 3 && zero_below_leading_digit(t / b); }},
    {"division.two-digit-divisor", [](int t, int b) { return digits(b) == 2 && digits(t) == 3 && !zero_below_leading_digit(t / b); }},
};

// Problems drawn for each list under test, many enough that a rare misfit has a chance to show.
constexpr int PROBLEMS = 10000;

TEST(Skills, EachProblemNeedsExactlyItsSkillWithinItsLevel) {
    for (const Skill& skill : all_skills()) {
        // NEEDS.at throws on an id it lacks, so this comes first: a new skill needs its predicate
        // in the table.
        ASSERT_TRUE(NEEDS.count(skill.id)) << skill.id;
        LevelLimits limits = level_limits(skill.operation, skill.level);
        // Test numbers are signed 16-bit; 32000 lies close to their upper end of 32767.
        for (std::int16_t test_number : {std::int16_t{1}, std::int16_t{32000}}) {
            for (Problem p : skill_problems(skill, test_number, PROBLEMS)) {
                std::string problem = std::string(skill.id) + ": " + std::to_string(p.top) + ", " +
                                      std::to_string(p.bottom);
                ASSERT_TRUE(NEEDS.at(skill.id)(p.top, p.bottom)) << problem;
                // Addresses are compared, not contents: skill_of and skill_path have to hand out
                // the very objects that all_skills holds, and the loop below also tells the skill
                // from its neighbours by address.
                ASSERT_EQ(skill_of(skill.operation, p), &skill) << problem;
                for (const Skill& other : skill_path(skill.operation))
                    if (&other != &skill) {
                        ASSERT_FALSE(NEEDS.at(other.id)(p.top, p.bottom)) << problem << " " << other.id;
                    }
                ASSERT_LE(digits(p.top), limits.top_digits) << problem;
                ASSERT_LE(digits(p.bottom), limits.bottom_digits) << problem;
                ASSERT_GE(p.top, p.bottom) << problem;
            }
        }
    }
}

// A problem answered in any drill is put back to the one skill it needs, or to none.
TEST(Skills, EveryProblemOfTheTutorsIsPutToTheSkillItNeedsOrToNone) {
    for (Operation operation :
         {Operation::ADDITION, Operation::SUBTRACTION, Operation::MULTIPLICATION, Operation::DIVISION}) {
        for (int top = 0; top <= 999; ++top) {
            // Every bottom up to 10 is tried, then the steps widen with its size (10, 12, 14, up
            // to 20, then 23, 26) to keep the grid small. Division starts at 1, having no problems
            // with a divisor of 0.
            for (int bottom = operation == Operation::DIVISION ? 1 : 0; bottom <= top; bottom += 1 + bottom / 10) {
                const Skill* skill = skill_of(operation, {top, bottom});
                // This works in both directions: the predicate holds for the skill returned and
                // fails for the others, and when skill_of returns null every predicate of the
                // operation has to fail.
                for (const Skill& s : skill_path(operation))
                    ASSERT_EQ(NEEDS.at(s.id)(top, bottom), skill == &s) << s.id << ": " << top << ", " << bottom;
            }
        }
    }
}

TEST(Skills, ATestNumberGivesTheSameProblemsAndAnotherOthers) {
    for (const Skill& skill : all_skills()) {
        auto first = skill_problems(skill, 7, 50);
        EXPECT_EQ(first, skill_problems(skill, 7, 50)) << skill.id;
        // Whole lists of 50 are compared, since single problems of two test numbers may well
        // coincide.
        EXPECT_NE(first, skill_problems(skill, 8, 50)) << skill.id;
        // Fewer problems are the first of more.
        EXPECT_EQ(skill_problems(skill, 7, 10), std::vector<Problem>(first.begin(), first.begin() + 10)) << skill.id;
    }
}

TEST(Skills, EachPathGoesUpTheLevelsFromTheFacts) {
    std::set<std::string> ids;
    for (Operation operation :
         {Operation::ADDITION, Operation::SUBTRACTION, Operation::MULTIPLICATION, Operation::DIVISION}) {
        auto path = skill_path(operation);
        ASSERT_GE(path.size(), 4u);
        EXPECT_EQ(path.front().level, 1);
        EXPECT_EQ(path.back().level, 3);
        for (std::size_t k = 0; k < path.size(); ++k) {
            EXPECT_EQ(path[k].operation, operation);
            EXPECT_EQ(path_position(path[k]), static_cast<int>(k));
            EXPECT_EQ(find_skill(path[k].id), &path[k]);
            // Neighbours may share a level but it must not fall. The guard also keeps k - 1 from
            // wrapping round, k being unsigned.
            if (k > 0) {
                EXPECT_GE(path[k].level, path[k - 1].level) << path[k].id;
            }
            // The insert reports false for an id already there, so ids are unique across all four
            // operations, not just within one path.
            EXPECT_TRUE(ids.insert(path[k].id).second) << path[k].id;
        }
    }
    // With the ids unique, equal sizes mean the four paths together account for as many skills as
    // all_skills holds.
    EXPECT_EQ(ids.size(), all_skills().size());
    EXPECT_EQ(find_skill("no-such-skill"), nullptr);
}

// What the problems of levels 1 and 2 are, operation by operation.
struct LevelCase {
    const char* tutor;
    int level;
    Predicate fits;
};

TEST(Levels, ProblemsStayInTheirLevelAndFollowTheTestNumber) {
    // Level 1 subtraction stops at 18 because 18 - 9 = 9 is its largest fact. Level 1 division
    // limits the quotient rather than the dividend, which may reach 89: 89 / 9 is 9 with 8 left
    // over.
    const LevelCase cases[] = {
        {"addition", 1, [](int t, int b) { return t >= b && t <= 9 && t + b <= 18; }},
        {"subtraction", 1, [](int t, int b) { return t >= b && t <= 18 && b <= 9 && t - b <= 9; }},
        {"multiplication", 1, [](int t, int b) { return t >= b && b >= 1 && t <= 9; }},
        {"division", 1, [](int t, int b) { return t >= b && b >= 1 && b <= 9 && t / b <= 9; }},
        {"addition", 2, [](int t, int b) { return t >= b && b >= 10 && t <= 99; }},
        {"subtraction", 2, [](int t, int b) { return t >= b && b >= 10 && t <= 99; }},
        {"multiplication", 2, [](int t, int b) { return t >= 10 && t <= 99 && b >= 2 && b <= 9; }},
        {"division", 2, [](int t, int b) { return t >= 10 && t <= 99 && b >= 2 && b <= 9; }},
    };
    for (const LevelCase& c : cases) {
        // The result is dereferenced unchecked, so each name in the table must be one that
        // operation_named knows.
        Operation operation = *operation_named(c.tutor);
        auto problems = level_problems(operation, c.level, 1, PROBLEMS);
        std::set<std::pair<int, int>> different;
        for (Problem p : problems) {
            ASSERT_TRUE(c.fits(p.top, p.bottom)) << c.tutor << " " << c.level << ": " << p.top << ", " << p.bottom;
            different.insert({p.top, p.bottom});
        }
        // A generator stuck on a few problems would pass the range checks. The narrowest case,
        // level 1 multiplication, has 45 pairs with the larger number on top, so 30 leaves some
        // room.
        EXPECT_GT(different.size(), 30u) << c.tutor << " " << c.level;
        EXPECT_EQ(problems, level_problems(operation, c.level, 1, PROBLEMS));
        EXPECT_NE(level_problems(operation, c.level, 2, 50), level_problems(operation, c.level, 1, 50));
    }
    EXPECT_FALSE(operation_named("zorur"));
}

// Level 1's facts are worth practising, over many test numbers, its own and
// its skills' alike: at most one sum or difference in ten with a 0, at most
// one difference in twenty n - 0 or n - n, never 0 - 0; and every fact of
// two digits from 1 to 9 comes up. A sheet printed with the first generator
// keeps its problems.
TEST(Levels, TheFactsOfLevelOneAreWorthPractising) {
    for (Operation operation : {Operation::ADDITION, Operation::SUBTRACTION}) {
        bool subtraction = operation == Operation::SUBTRACTION;
        std::vector<std::pair<std::string, std::vector<Problem>>> sources = {{"level 1", {}},
                                                                             {skill_path(operation)[0].id, {}}};
        // That is 401 test numbers, negative ones among them, with 50 problems asked of each
        // source for each. The counter is an int and is narrowed for the calls.
        for (int test_number = -100; test_number <= 300; ++test_number) {
            auto number = static_cast<std::int16_t>(test_number);
            for (Problem p : level_problems(operation, 1, number, 50)) sources[0].second.push_back(p);
            for (Problem p : skill_problems(skill_path(operation)[0], number, 50)) sources[1].second.push_back(p);
        }
        for (const auto& [what, problems] : sources) {
            SCOPED_TRACE(what);
            std::size_t with_zero = 0, minus_zero_or_itself = 0, zero_minus_zero = 0;
            std::set<std::pair<int, int>> facts;
            for (Problem p : problems) {
                int result = subtraction ? p.top - p.bottom : p.top + p.bottom;
                // Each condition adds 0 or 1, so a problem counts once however many zeros it has.
                with_zero += p.top == 0 || p.bottom == 0 || result == 0;
                minus_zero_or_itself += subtraction && (p.bottom == 0 || result == 0);
                zero_minus_zero += subtraction && p.top == 0 && p.bottom == 0;
                // A difference is filed under the sum it undoes: 15 - 7 goes in as (7, 8).
                facts.insert({subtraction ? p.bottom : p.top, subtraction ? result : p.bottom});
            }
            // Multiplying the count instead of dividing the total keeps the share exact in whole
            // numbers.
            EXPECT_LE(with_zero * 10, problems.size());
            EXPECT_LE(minus_zero_or_itself * 20, problems.size());
            EXPECT_EQ(zero_minus_zero, 0u);
            for (int a = 1; a <= 9; ++a)
                for (int b = 1; b <= 9; ++b) {
                    // Sums have the larger number on top, so only a >= b can come up, 45 pairs;
                    // differences have to show all 81, since 15 - 7 and 15 - 8 are separate facts.
                    if (subtraction || a >= b) {
                        EXPECT_TRUE(facts.count({a, b})) << a << ", " << b;
                    }
                }
        }
        // The first generator's: 0 as often as any other digit.
        auto first = level_problems(operation, 1, 7, 50, FIRST_LEVEL_GENERATOR);
        EXPECT_NE(first, level_problems(operation, 1, 7, 50));
        EXPECT_EQ(first, level_problems(operation, 1, 7, 50, FIRST_LEVEL_GENERATOR));
        // The choice of generator matters to level 1 only; level 2 has to give the same list with
        // either.
        EXPECT_EQ(level_problems(operation, 2, 7, 50, FIRST_LEVEL_GENERATOR), level_problems(operation, 2, 7, 50));
    }
}

// The sizes the coach's extra problems keep to: those of every problem a
// level poses, its own and its skills'; level 3's are the test number's lists.
TEST(Levels, EveryProblemOfALevelIsWithinItsOperands) {
    for (Operation operation :
         {Operation::ADDITION, Operation::SUBTRACTION, Operation::MULTIPLICATION, Operation::DIVISION}) {
        for (int level = LOWEST_LEVEL; level <= HIGHEST_LEVEL; ++level) {
            LevelOperands o = level_operands(operation, level);
            std::vector<Problem> posed;
            // The highest level is left out here and is represented by its skills' problems alone,
            // added below.
            if (level < HIGHEST_LEVEL) posed = level_problems(operation, level, 1, PROBLEMS);
            for (const Skill& skill : skill_path(operation))
                if (skill.level == level)
                    for (Problem p : skill_problems(skill, 1, PROBLEMS)) posed.push_back(p);
            for (Problem p : posed) {
                ASSERT_TRUE(p.top >= o.smallest_top && p.top <= o.largest_top && p.bottom >= o.smallest_bottom &&
                            p.bottom <= o.largest_bottom)
                    << static_cast<int>(operation) << " level " << level << ": " << p.top << ", " << p.bottom;
            }
        }
        // The loop above shows only that the limits are wide enough; these lines pin the highest
        // level's exact values, so widening them fails too.
        LevelOperands lists = level_operands(operation, HIGHEST_LEVEL);
        bool division = operation == Operation::DIVISION;
        EXPECT_EQ(lists.largest_top, 999);
        EXPECT_EQ(lists.largest_bottom, division ? 99 : 999);
        EXPECT_EQ(lists.smallest_bottom, division ? 1 : 0);
    }
}

}  // namespace
