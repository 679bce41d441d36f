/*
 * Checks how a test number becomes the problems a tutor poses, and how numbers are split into
 * digits for the lessons. Most tests seed a ProblemLists, generate the lists for one board and
 * read problems back by index, comparing them with fixed values, ranges or a second generator. Two
 * tests go further and run a whole tutor, one in this process and one as a headless program, then
 * read its screens and the worksheet it printed to a scratch file. Those two steer the tutor
 * through environment variables, so the settings made in this process are removed again.
 */
#include "shell/lists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "core/backend.h"
#include "core/scripted_backend.h"
#include "shell/place_digits.h"
#include "shell/tutor.h"
#include "subtraction/subtraction.h"
#include "support/session.h"
#include "support/temporary_directory.h"

using namespace shell;

namespace {

// One test number with its expected problems, top before bottom. The vectors need at least five
// entries, since the test indexes them from 0 to 4 without a bounds check.
struct ListCase {
    std::int16_t test_number;
    std::vector<Problem> division, columns;  // the first five problems
};

class OperandListsTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(OperandListsTest, TheFirstFiveProblemsOfEachTutor) {
    const ListCase& c = GetParam();
    ProblemLists lists;
    // Seeding comes before each generation because generating draws from the generator. Seeding
    // again below starts the column lists from the same point as the division lists, not from
    // wherever those left off.
    lists.seed_random(c.test_number);
    lists.generate_lists(BoardKind::DIVISION);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(lists.problem(BoardKind::DIVISION, k).top, c.division[k].top) << k;
        EXPECT_EQ(lists.problem(BoardKind::DIVISION, k).bottom, c.division[k].bottom) << k;
    }
    lists.seed_random(c.test_number);
    lists.generate_lists(BoardKind::COLUMNS);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(lists.problem(BoardKind::COLUMNS, k).top, c.columns[k].top) << k;
        EXPECT_EQ(lists.problem(BoardKind::COLUMNS, k).bottom, c.columns[k].bottom) << k;
    }
}

// The rows pin exact values, so a change to the generator or to the order of its draws shows up
// here. For test numbers 1 and 32000 the first column problems pair successive division tops,
// larger on top: 784 and 796 become 796 over 784.
INSTANTIATE_TEST_SUITE_P(
    TestNumbers, OperandListsTest,
    ::testing::Values(
        ListCase{1,
                 {{41, 21}, {491, 65}, {153, 40}, {292, 26}, {778, 42}},
                 {{491, 41}, {292, 153}, {778, 288}, {900, 53}, {467, 193}}},
        ListCase{2,
                 {{47, 45}, {606, 71}, {163, 15}, {713, 3}, {465, 39}},
                 {{606, 45}, {713, 163}, {647, 465}, {732, 484}, {586, 123}}},
        ListCase{32000,
                 {{335, 81}, {296, 56}, {784, 84}, {796, 79}, {404, 74}},
                 {{335, 296}, {796, 784}, {404, 249}, {281, 25}, {672, 128}}}));

TEST(OperandLists, ValuesStayInTheirRanges) {
    // Zero and a negative number are test numbers too, and must give lists within the same ranges.
    for (std::int16_t t : {std::int16_t{1}, std::int16_t{-1}, std::int16_t{0}, std::int16_t{32000}}) {
        ProblemLists lists;
        lists.seed_random(t);
        lists.generate_lists(BoardKind::DIVISION);
        for (int k = 0; k < PROBLEM_COUNT; ++k) {
            Problem p = lists.problem(BoardKind::DIVISION, k);
            // A divisor must not be 0, whereas the bottom number of a column problem may be.
            EXPECT_GE(p.bottom, 1);
            EXPECT_LE(p.top, 999);
            EXPECT_GE(p.top, p.bottom);
            // With the top at least as large as the bottom, this limits the divisor to two digits.
            EXPECT_LE(std::min(p.top, p.bottom), 99);
        }
        lists.seed_random(t);
        lists.generate_lists(BoardKind::COLUMNS);
        for (int k = 0; k < PROBLEM_COUNT; ++k) {
            Problem p = lists.problem(BoardKind::COLUMNS, k);
            EXPECT_GE(p.bottom, 0);
            EXPECT_LE(p.top, 999);
            EXPECT_GE(p.top, p.bottom);
        }
    }
}

// Lists of two test numbers made one after the other in one process: each
// keeps the problems its number gives alone, the later one overwriting nothing.
TEST(ProblemLists, TwoTestNumbersSideBySideKeepTheirOwnProblems) {
    // All four are built before any is read, so storage shared between them would show as a wrong
    // problem in the earlier ones.
    ProblemLists division_one(1, BoardKind::DIVISION), columns_one(1, BoardKind::COLUMNS);
    ProblemLists division_two(2, BoardKind::DIVISION), columns_two(2, BoardKind::COLUMNS);
    struct Case {
        const ProblemLists& lists;
        BoardKind board;
        Problem first, fifth;
    };
    for (const Case& c : {Case{division_one, BoardKind::DIVISION, {41, 21}, {778, 42}},
                          Case{columns_one, BoardKind::COLUMNS, {491, 41}, {467, 193}},
                          Case{division_two, BoardKind::DIVISION, {47, 45}, {465, 39}},
                          Case{columns_two, BoardKind::COLUMNS, {606, 45}, {586, 123}}}) {
        SCOPED_TRACE("test number " + std::to_string(c.lists.test_number));
        EXPECT_EQ(c.lists.problem(c.board, 0).top, c.first.top);
        EXPECT_EQ(c.lists.problem(c.board, 0).bottom, c.first.bottom);
        EXPECT_EQ(c.lists.problem(c.board, 4).top, c.fifth.top);
        EXPECT_EQ(c.lists.problem(c.board, 4).bottom, c.fifth.bottom);
    }
    // Their generators drawn from in turn run as each would alone.
    ProblemLists one, two, one_alone, two_alone;
    one.seed_random(1);
    two.seed_random(2);
    // Seeded before the alternating draws but not used until after them, so it also shows that
    // drawing from the others leaves it alone.
    one_alone.seed_random(1);
    std::vector<int> ones, twos;
    for (int i = 0; i < 20; ++i) {
        ones.push_back(one.next_random());
        twos.push_back(two.next_random());
    }
    // Seeded just before one_alone is drawn from, which must not disturb that sequence either.
    two_alone.seed_random(2);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ones[static_cast<std::size_t>(i)], one_alone.next_random()) << i;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(twos[static_cast<std::size_t>(i)], two_alone.next_random()) << i;
}

// The level belongs to its run: a run that asked for level 1 leaves the next
// run, in the same process, at the test number's own level 3, on the skill
// screen and on the worksheet alike.
TEST(ProblemLists, EachRunOfATutorKeepsItsOwnLevel) {
    TemporaryDirectory scratch;
    std::string printer = scratch / "printer";
    setenv("QUORVIK_PRINTER", printer.c_str(), 1);
    // Runs the tutor once at the given level, or with no level set when null, and returns the
    // level as the skill screen announced it and as the worksheet header printed it.
    auto run = [&](const char* level) {
        if (level)
            setenv("QUORVIK_LEVEL", level, 1);
        else
            unsetenv("QUORVIK_LEVEL");
        // Only the first line of the file is read below, so a sheet left by the previous run must
        // not be there to supply it.
        std::filesystem::remove(printer);
        // Test number 1, RETURN at the skill screen, P to print the worksheet, Q to quit.
        ScriptedBackend& session = start_scripted_session("1\n\nPQ");
        run_tutor(subtraction::SUBTRACTION_TUTOR, [](TutorBody body) {
            try {
                body(scripted_session().screen(), scripted_keyboard(), test_voice());
            } catch (const InputEnded&) {
            }
            return 0;
        });
        std::string announced;
        for (const VirtualScreen* wait : session.line_waits())
            if (wait->row_text(1).starts_with("Skill Level")) announced = wait->row_text(1, 1, 20);
        std::ifstream file(printer);
        std::string header;
        std::getline(file, header);
        // If the header has no SKILL, find gives npos and substr throws, so a missing worksheet
        // fails the test instead of passing as an empty string.
        return std::pair(announced, header.substr(header.find("SKILL")));
    };
    // The order matters: level 1 runs first, so a level kept beyond its run would appear in the
    // second result.
    auto one = run("1");
    auto own = run(nullptr);
    unsetenv("QUORVIK_LEVEL");
    unsetenv("QUORVIK_PRINTER");
    EXPECT_EQ(one.first, "Skill Level set to 1");
    EXPECT_EQ(one.second, "SKILL 1");
    EXPECT_EQ(own.first, "Skill Level set to 3");
    EXPECT_EQ(own.second, "SKILL 3");
}

// A test number given in the environment (the page's ?test=) is read as the
// tutors read one typed at their prompt, which is then not shown: every frame
// after it as when the number is typed, the same worksheet, and on standard
// error which number it is when its digits say another. What is no number is
// said there too, and the tutor asks as it always does.
TEST(TestNumber, GivenInTheEnvironmentIsReadAsTheOneTyped) {
    struct Case {
        const char* given;
        int number;
        const char* told;
        bool asked;
    };
    // A leading zero makes the number octal, so 0100 is 64. Numbers are held in 16 signed bits, so
    // 65535 becomes 65535 - 65536 = -1. For 12x the tutor has to ask, and both runs then type 7.
    for (Case c : {Case{"0100", 64, "0100 is test number 64, as the tutors read it\n", false},
                   Case{"64", 64, "", false}, Case{"-7", -7, "", false},
                   Case{"65535", -1, "65535 is test number -1, as the tutors read it\n", false},
                   Case{"12x", 7, "Quorvik Plus: QUORVIK_TEST_NUMBER is a number as the tutors read one, not \"12x\"; "
                                  "the tutor asks for it.\n", true}}) {
        SCOPED_TRACE(c.given);
        TemporaryDirectory scratch;
        std::string typed_number = c.asked ? "7" : c.given;
        ProgramRun typed = run_headless("subtraction", typed_number + "\n\nPQ", {{"QUORVIK_PRINTER", scratch / "typed"}});
        ProgramRun given = run_headless("subtraction", (c.asked ? typed_number + "\n" : "") + "\nPQ",
                                        {{"QUORVIK_PRINTER", scratch / "given"}, {"QUORVIK_TEST_NUMBER", c.given}});
        EXPECT_EQ(given.error_output, c.told);
        EXPECT_EQ(typed.error_output, "");
        // When the prompt is skipped, the typed run has one extra frame at the front, so frame i
        // of the given run matches frame i + 1 of the typed one.
        std::size_t prompt = c.asked ? 0 : 1;
        // Stops the test on a mismatch, because the loop indexes both frame lists by this offset.
        ASSERT_EQ(given.frames.size() + prompt, typed.frames.size());
        for (std::size_t i = 0; i < given.frames.size(); ++i) {
            EXPECT_EQ(given.frames[i].reason, typed.frames[i + prompt].reason) << i;
            EXPECT_EQ(given.frames[i].characters, typed.frames[i + prompt].characters) << i;
            EXPECT_EQ(given.frames[i].colors, typed.frames[i + prompt].colors) << i;
        }
        std::string sheet = read_file(scratch / "given");
        EXPECT_EQ(sheet, read_file(scratch / "typed"));
        // The space after the number keeps 64 from matching a longer number such as 640.
        EXPECT_NE(sheet.find("TEST # " + std::to_string(c.number) + " "), std::string::npos) << sheet;
    }
}

TEST(Generator, MinusOneSeedsLike65535) {
    ProblemLists lists;
    lists.seed_random(-1);
    int a = lists.next_random();
    // As a 16-bit value 65535 is -1, so this repeats the first seed. The equal draw also shows
    // that seeding restarts a generator already drawn from.
    lists.seed_random(static_cast<std::int16_t>(65535));
    EXPECT_EQ(a, lists.next_random());
    lists.seed_random(0);
    // 2531011 / 65536 is 38.6, cut to 38, which the mask leaves unchanged.
    EXPECT_EQ(lists.next_random(), 38);  // (0 * 214013 + 2531011) >> 16 & 0x7FFF
}

// The thousands are not reduced to one digit: 12345 gives 12, 3, 4, 5. A negative value gives
// zeros throughout.
struct DigitCase {
    std::int16_t value, thousands, hundreds, tens, ones;
};

TEST(PlaceDigits, SplitsBothOperands) {
    for (DigitCase c : {DigitCase{0, 0, 0, 0, 0}, DigitCase{405, 0, 4, 0, 5}, DigitCase{7, 0, 0, 0, 7},
                        DigitCase{9999, 9, 9, 9, 9}, DigitCase{12345, 12, 3, 4, 5}, DigitCase{-3, 0, 0, 0, 0}}) {
        PlaceDigits place_digits = split_place_digits(c.value, 0);
        EXPECT_EQ(place_digits.top_thousands, c.thousands) << c.value;
        EXPECT_EQ(place_digits.top_hundreds, c.hundreds) << c.value;
        EXPECT_EQ(place_digits.top_tens, c.tens) << c.value;
        EXPECT_EQ(place_digits.top_ones, c.ones) << c.value;
        // The same value goes through the bottom operand, and then through the single-digit
        // functions, which must all agree with the split.
        place_digits = split_place_digits(0, c.value);
        EXPECT_EQ(place_digits.bottom_thousands, c.thousands) << c.value;
        EXPECT_EQ(place_digits.bottom_hundreds, c.hundreds) << c.value;
        EXPECT_EQ(place_digits.bottom_tens, c.tens) << c.value;
        EXPECT_EQ(place_digits.bottom_ones, c.ones) << c.value;
        EXPECT_EQ(ones_digit(c.value), c.ones);
        EXPECT_EQ(tens_digit(c.value), c.tens);
        EXPECT_EQ(hundreds_digit(c.value), c.hundreds);
        EXPECT_EQ(thousands_digit(c.value), c.thousands);
    }
}

TEST(PlaceDigits, TheDigitAtAPlaceOfEitherNumber) {
    PlaceDigits place_digits = split_place_digits(4321, 567);
    struct Case { Place place; int top, bottom; };
    // A place the number does not reach reads as 0, as with the thousands of 567 or the ten
    // thousands of either number.
    for (Case c : {Case{ONES, 1, 7}, Case{TENS, 2, 6}, Case{HUNDREDS, 3, 5}, Case{THOUSANDS, 4, 0},
                   Case{TEN_THOUSANDS, 0, 0}}) {
        EXPECT_EQ(place_digits.top(c.place), c.top) << c.place;
        EXPECT_EQ(place_digits.bottom(c.place), c.bottom) << c.place;
    }
    place_digits.set_top(TENS, 9);  // a borrow changes the top number only
    EXPECT_EQ(place_digits.top_tens, 9);
    EXPECT_EQ(place_digits.bottom(TENS), 6);
}

}  // namespace
