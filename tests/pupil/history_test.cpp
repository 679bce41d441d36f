// What the records tell of a pupil: which tries were right at the first try,
// and a typed answer read for the diagnosis as the drill reads it.
#include "pupil/history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/keyboard.h"
#include "core/scripted_backend.h"

namespace {

using diagnosis::Operation;

// Each Try lists whether the answer was right, its attempt number and the lessons before it. The
// fourth value, left out of all but the last case, marks board work with a wrong cell or a hint.
// The second and last cases are both right at attempt 1, so attempt alone cannot decide.
TEST(RightAtTheFirstTry, RightWithNoWrongAnswerAndNoLessonBeforeIt) {
    struct Case {
        const char* what;
        pupil::Try answer;
        bool counts;
    } cases[] = {
        {"right, the first answer", {true, 1, 0}, true},
        {"right after a lesson, no wrong answer before it", {true, 1, 1}, false},
        {"right after a wrong answer", {true, 2, 0}, false},
        {"right after a wrong answer and a lesson", {true, 2, 1}, false},
        {"wrong, the first answer", {false, 1, 0}, false},
        {"worked on the board with a cell wrong or a hint", {true, 1, 0, true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(pupil::right_at_first_try(c.answer), c.counts) << c.what;
}

// This goes through the overload that takes a stored row, where the board work is text. A trailing
// ! marks a wrong cell and a leading ? a hint; either one anywhere in the steps spoils the first
// try, even when the right digit follows. A right cell repeated does not.
TEST(RightAtTheFirstTry, OnTheBoardOnlyWithNoCellWrongAndNoHint) {
    struct Case {
        const char* steps;
        bool counts;
    } cases[] = {
        {"", true},                               // typed whole
        {"8:45=2 8:43=3 4:41=1 8:41=5", true},    // every cell right
        {"8:45=2 8:43=4! 8:43=3", false},         // one wrong
        {"8:45=2 8:43=4! 8:43=4!", false},        // written for the child after two
        {"8:45=2 ?8:43=3", false},                // the hint asked
        {"8:45=2 8:45=2 8:43=3", true},           // typed again after Backspace
    };
    for (const Case& c : cases) {
        records::Answer row;
        // Right at attempt 1 in every case, so the steps alone decide the result.
        row.right = true;
        row.attempt = 1;
        row.steps = c.steps;
        EXPECT_EQ(pupil::right_at_first_try(row), c.counts) << c.steps;
    }
}

// Leaves the lesson flag at its default; the remainder is empty unless a division case gives one.
pupil::PastAnswer typed(int top, int bottom, std::string answer, std::string remainder = "") {
    pupil::PastAnswer a;
    a.top = top;
    a.bottom = bottom;
    a.answer_typed = std::move(answer);
    a.remainder_typed = std::move(remainder);
    return a;
}

// An observation pairs the problem with the value and remainder read from the typed text; the
// remainder is 0 outside division. Leading zeros do not make a number octal: +0532 reads as 532.
// In division both parts must read as numbers, so the remainder O2, with a letter O, leaves
// nothing to observe.
TEST(ObservationOf, TheOperandsAsPosedAndTheAnswerAsTheDrillReadsIt) {
    struct Case {
        const char* what;
        Operation operation;
        pupil::PastAnswer answer;
        std::optional<diagnosis::Observation> observed;
    } cases[] = {
        {"a sum", Operation::ADDITION, typed(491, 41, "500"), diagnosis::Observation{{Operation::ADDITION, 491, 41}, {500, 0}}},
        {"a sign and a leading zero", Operation::ADDITION, typed(491, 41, "+0532"),
         diagnosis::Observation{{Operation::ADDITION, 491, 41}, {532, 0}}},
        {"a minus sign", Operation::SUBTRACTION, typed(41, 491, "-450"),
         diagnosis::Observation{{Operation::SUBTRACTION, 41, 491}, {-450, 0}}},
        {"words after the number", Operation::ADDITION, typed(292, 153, "445 done"),
         diagnosis::Observation{{Operation::ADDITION, 292, 153}, {445, 0}}},
        {"no number", Operation::ADDITION, typed(491, 41, "abc"), std::nullopt},
        {"nothing typed", Operation::ADDITION, typed(491, 41, ""), std::nullopt},
        {"a number too large to be one", Operation::MULTIPLICATION, typed(491, 41, "99999999999"), std::nullopt},
        {"a quotient and its remainder", Operation::DIVISION, typed(41, 21, "1", "20"),
         diagnosis::Observation{{Operation::DIVISION, 41, 21}, {1, 20}}},
        {"a quotient without a remainder", Operation::DIVISION, typed(41, 21, "1", "O2"), std::nullopt},
        {"a divisor of 0", Operation::DIVISION, typed(7, 0, "0", "7"),
         diagnosis::Observation{{Operation::DIVISION, 7, 0}, {0, 7}}},
    };
    for (const Case& c : cases) {
        auto observed = pupil::observation_of(c.answer, c.operation);
        // Stops the test on a mismatch, so that past the next line both optionals hold a value and
        // can be dereferenced.
        ASSERT_EQ(observed.has_value(), c.observed.has_value()) << c.what;
        if (!observed) continue;
        EXPECT_EQ(observed->problem, c.observed->problem) << c.what;
        EXPECT_EQ(observed->answer, c.observed->answer) << c.what;
    }
    // 9999 reads as a number, so only the lesson flag can turn this answer away.
    pupil::PastAnswer lesson = typed(491, 41, "9999");
    lesson.lesson = true;
    EXPECT_FALSE(pupil::observation_of(lesson, Operation::ADDITION)) << "a lesson asked for is no answer";
}

// Each line typed at the drill, and the same line kept in the records, read alike.
TEST(ObservationOf, ReadsWhatTheDrillReadsOfEachLine) {
    // No expected values are listed, since the test asks only that both readers agree. 2147483647
    // is the largest 32-bit signed value and 2147483648 is one past it.
    for (const char* line : {"532", "  +0532", "-7", "12 34", "abc", "0x1F", "2147483647", "2147483648", "-"}) {
        ScriptedBackend session(std::string(line) + "\n");
        std::string kept;
        std::optional<std::int32_t> drill = session.keyboard().read_decimal_answer(kept);
        // Reads the text the keyboard handed back in kept, not the original line; the operands
        // have no part in the comparison.
        auto observed = pupil::observation_of(typed(491, 41, kept), Operation::ADDITION);
        ASSERT_EQ(observed.has_value(), drill.has_value()) << line;
        if (drill) {
            EXPECT_EQ(observed->answer.value, *drill) << line;
        }
    }
}

}  // namespace
