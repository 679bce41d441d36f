// Step mode: the cells the lessons write, and the child writing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "addition/addition.h"
#include "division/division.h"
#include "multiplication/multiplication.h"
#include "diagnosis/explanation.h"
#include "shell/coach.h"
#include "shell/drill_events.h"
#include "shell/steps.h"
#include "subtraction/subtraction.h"
#include "support/session.h"

using namespace shell;

namespace {

// Cells as "ROW:COL=D", board rows and columns, blank-separated.
std::string cells_text(const std::vector<BoardCell>& cells) {
    std::string text;
    for (const BoardCell& c : cells)
        text += (text.empty() ? "" : " ") + std::to_string(c.row) + ":" + std::to_string(c.column) + "=" + c.digit;
    return text;
}

std::vector<BoardCell> cells_of(const Tutor& tutor, int top, int bottom) {
    auto fresh = draw_fresh_problem(tutor, top, bottom);
    return lesson_cells(fresh->screen, fresh->drill);
}

struct CellsCase {
    const char* name;
    const Tutor* tutor;
    int top, bottom;
    const char* cells;  // as the teacher writes them, in order
};

class LessonCells : public ::testing::TestWithParam<CellsCase> {};

TEST_P(LessonCells, AreTheDigitsTheLessonWritesInsideTheBoardInItsOrder) {
    const CellsCase& c = GetParam();
    EXPECT_EQ(cells_text(cells_of(*c.tutor, c.top, c.bottom)), c.cells);
}

// Column boards: carries and borrow marks on row 2, the answer on row 6,
// partial products from row 6 down and their sum under the second rule.
// Division: quotient digits on row 1, then per subtraction its product,
// what it leaves and the digits brought down next to that.
INSTANTIATE_TEST_SUITE_P(
    EveryTutor, LessonCells,
    ::testing::Values(
        // 7 + 8 = 15: 5 under the ones, 1 above the tens; 6 + 5 + 1 = 12, and the last carry joins the answer.
        CellsCase{"carries_into_the_answer", &addition::ADDITION_TUTOR, 67, 58, "6:18=5 2:16=1 6:16=2 6:14=1"},
        CellsCase{"two_carries_and_none_at_the_end", &addition::ADDITION_TUTOR, 348, 275,
                  "6:18=3 2:16=1 6:16=2 2:14=1 6:14=6"},
        CellsCase{"no_carry", &addition::ADDITION_TUTOR, 42, 31, "6:18=3 6:16=7"},
        // 403 - 158: the 4 lends (3 above it), the 0 it crosses becomes 9; 13 - 8, 9 - 5, 3 - 1.
        CellsCase{"borrowing_across_a_zero", &subtraction::SUBTRACTION_TUTOR, 403, 158,
                  "2:14=3 2:16=9 6:18=5 6:16=4 6:14=2"},
        CellsCase{"a_simple_borrow", &subtraction::SUBTRACTION_TUTOR, 52, 7, "2:16=4 6:18=5 6:16=4"},
        CellsCase{"zeros_worked_in_front_of_the_answer", &subtraction::SUBTRACTION_TUTOR, 105, 98,
                  "2:14=0 2:16=9 6:18=7 6:16=0 6:14=0"},
        // 47 x 6: 42, the 4 above the 4; 24 + 4 = 28, its 2 ends the row.
        CellsCase{"a_carry_above_the_next_digit", &multiplication::MULTIPLICATION_TUTOR, 47, 6,
                  "6:18=2 2:16=4 6:16=8 6:14=2"},
        // 123 x 102: a row of zeros for the 0, each row one place further left, the sum under the rule.
        CellsCase{"a_zero_in_the_multiplier", &multiplication::MULTIPLICATION_TUTOR, 123, 102,
                  "6:18=6 6:16=4 6:14=2 7:16=0 7:14=0 7:12=0 8:14=3 8:12=2 8:10=1 "
                  "10:10=1 10:12=2 10:14=5 10:16=4 10:18=6"},
        // 78 x 56: the carry above the 7 is wiped after the first row and written anew in the second.
        CellsCase{"a_carry_written_again_in_the_next_row", &multiplication::MULTIPLICATION_TUTOR, 78, 56,
                  "6:18=8 2:16=4 6:16=6 6:14=4 7:16=0 2:16=4 7:14=9 7:12=3 9:12=4 9:14=3 9:16=6 9:18=8"},
        // 703 / 7: 1 above the 7, 7 under it, 0 left; 0 brought down, 0 in the quotient;
        // 3 brought down, 0 in the quotient, and R=3.
        CellsCase{"zeros_in_the_quotient_and_a_remainder", &division::DIVISION_TUTOR, 703, 7,
                  "1:14=1 4:14=7 6:14=0 6:16=0 1:16=0 6:18=3 1:18=0 1:24=3"},
        // 906 / 3: 3, 9, 0; 0 brought down, 0 in the quotient; 6 brought down, 2, 6, 0 and R=0.
        CellsCase{"a_zero_in_the_quotient_and_no_remainder", &division::DIVISION_TUTOR, 906, 3,
                  "1:14=3 4:14=9 6:14=0 6:16=0 1:16=0 6:18=6 1:18=2 7:18=6 9:18=0 1:24=0"},
        // 95 / 4: 2 above the 9, 8 and 1; 5 brought down next to the 1; 3, 12, 3 and R=3.
        CellsCase{"a_product_of_two_digits", &division::DIVISION_TUTOR, 95, 4,
                  "1:16=2 4:16=8 6:16=1 6:18=5 1:18=3 7:16=1 7:18=2 9:18=3 1:24=3"}),
    [](const ::testing::TestParamInfo<CellsCase>& c) { return std::string(c.param.name); });

TEST(LessonCells, CarryTheSentenceAndColourOfTheirStep) {
    std::vector<BoardCell> cells = cells_of(addition::ADDITION_TUTOR, 67, 58);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_NE(cells[0].sentence.find("line up the one's digit (5)"), std::string::npos) << cells[0].sentence;
    EXPECT_NE(cells[1].sentence.find("it will be placed above the next number"), std::string::npos);
    EXPECT_NE(cells[3].sentence.find("the carry (if there is one)"), std::string::npos);
    for (const BoardCell& cell : cells) EXPECT_EQ(cell.color, NORMAL_TEXT_COLOR);
    std::vector<BoardCell> quotient = cells_of(division::DIVISION_TUTOR, 703, 7);
    EXPECT_NE(quotient[4].sentence.find("need to put a zero ( 0 )"), std::string::npos) << quotient[4].sentence;
    EXPECT_NE(quotient.back().sentence.find("This is the answer."), std::string::npos);
}

TEST(LessonCells, AWipedCarryIsGoneFromTheNextRowOn) {
    std::vector<BoardCell> cells = cells_of(multiplication::MULTIPLICATION_TUTOR, 78, 56);
    // The first row's carry (cell 1) stands while the first row is worked, not after.
    EXPECT_TRUE(cells[1].shown_before(3));
    EXPECT_FALSE(cells[1].shown_before(4));
    // The second row's (cell 5) goes before the partial products are added (cell 8 on).
    EXPECT_TRUE(cells[5].shown_before(7));
    EXPECT_FALSE(cells[5].shown_before(8));
    EXPECT_TRUE(cells[0].shown_before(static_cast<int>(cells.size())));
}

}  // namespace

namespace {

// The drill in step mode on one problem, as a follower chooses it.
struct OneProblemInSteps : DrillEvents {
    Problem problem;
    int worked = 0;
    std::vector<GivenAnswer> answers;
    std::vector<GivenLesson> lessons;
    std::vector<DrillEnd> ends;

    explicit OneProblemInSteps(Problem p) : problem(p) {}
    std::optional<Problem> problem_to_pose(int) override { return problem; }
    std::optional<int> steps_to_take(const PosedProblem&) override { return worked; }
    std::vector<std::string> answer_given(const GivenAnswer& a) override {
        answers.push_back(a);
        return {};
    }
    void lesson_given(const GivenLesson& l) override { lessons.push_back(l); }
    void drill_ended(const DrillEnd& e) override { ends.push_back(e); }
};

struct StepsCase {
    const char* name;
    const Tutor* tutor;
    int top, bottom;
    const char* digits;    // every cell's digit, in the lesson's order
    std::size_t at;        // the cell a wrong digit, a hint, Back and L are tried at
    const char* hint;      // asked at that cell
    const char* sentence;  // the lesson's sentence for it
};

// One drill of one problem in steps: the count, the pause's key, `keys`, RETURN for the verdict.
struct StepsRun {
    OneProblemInSteps follower;
    ScriptedBackend* session;
    StepsRun(const StepsCase& c, const std::string& keys, int worked = 0)
        : follower(Problem{static_cast<std::int16_t>(c.top), static_cast<std::int16_t>(c.bottom)}) {
        follower.worked = worked;
        set_windows_tutor(*c.tutor);
        session = &run_drill_session(*c.tutor, "1\nx" + keys + "\n", &follower);
    }
    // The key waits at a cell of the board, in order.
    std::vector<const VirtualScreen*> cell_waits() const {
        std::vector<const VirtualScreen*> waits;
        for (const Snapshot& s : session->snapshots())
            if (s.reason == FrameReason::KEY && waits_at_cell(s.screen)) waits.push_back(&s.screen);
        return waits;
    }
};

std::string message_of(const VirtualScreen& screen) {
    std::string text;
    for (int row = 1; row <= 7; ++row) text += window_text(screen, MESSAGE_WINDOW, row);
    return text;
}

bool says(const VirtualScreen& screen, const std::string& text) { return message_of(screen).find(text) != std::string::npos; }

ScreenPosition on_screen(const Tutor& tutor, const BoardCell& cell) {
    TextWindow board = window_area(tutor.operation.board, BOARD_WINDOW);
    return {.row = board.top + cell.row - 1, .column = board.left + cell.column - 1};
}

char wrong_for(char digit) { return digit == '9' ? '0' : static_cast<char>(digit + 1); }

class WorkedInSteps : public ::testing::TestWithParam<StepsCase> {
protected:
    const StepsCase& c = GetParam();
    std::string digits = c.digits;
    std::vector<BoardCell> cells = cells_of(*c.tutor, c.top, c.bottom);
    std::string before() const { return digits.substr(0, c.at); }
    std::string after() const { return digits.substr(c.at + 1); }
    char right() const { return digits[c.at]; }
};

TEST_P(WorkedInSteps, RightDigitsFillTheBoardAndAreRightAtTheFirstTry) {
    ASSERT_EQ(cells.size(), digits.size());
    StepsRun run(c, digits);
    std::vector<const VirtualScreen*> waits = run.cell_waits();
    ASSERT_EQ(waits.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Each cell waits in its turn, the cursor on it, the cells before it written.
        EXPECT_EQ(waits[i]->key_cell, on_screen(*c.tutor, cells[i])) << i;
        EXPECT_EQ(waits[i]->console_cursor, waits[i]->key_cell) << i;
        if (i > 0) {
            const Cell& before = window_cell(*waits[i], BOARD_WINDOW, cells[i - 1].row, cells[i - 1].column);
            if (cells[i - 1].shown_before(static_cast<int>(i))) {
                EXPECT_EQ(before.character, cells[i - 1].digit) << i;
                EXPECT_EQ(before.color, cells[i - 1].color) << i;
            }
        }
        // The line at the foot names the keys.
        EXPECT_NE(waits[i]->row_text(SCREEN_ROWS).find("Backspace"), std::string::npos);
    }
    ASSERT_EQ(run.follower.answers.size(), 1u);
    const GivenAnswer& answer = run.follower.answers[0];
    EXPECT_TRUE(answer.right);
    EXPECT_FALSE(answer.helped);
    EXPECT_EQ(answer.steps.find('!'), std::string::npos);
    ASSERT_EQ(run.follower.ends.size(), 1u);
    EXPECT_EQ(run.follower.ends[0].right_first_time, 1);
    EXPECT_TRUE(run.session->input_used_up());
}

TEST_P(WorkedInSteps, AWrongDigitShowsInRedWithTheHintAndTheCellWaitsAgain) {
    StepsRun run(c, before() + wrong_for(right()) + right() + after());
    std::vector<const VirtualScreen*> waits = run.cell_waits();
    ASSERT_GT(waits.size(), c.at + 1);
    const VirtualScreen& again = *waits[c.at + 1];
    EXPECT_EQ(again.key_cell, on_screen(*c.tutor, cells[c.at]));
    const Cell& shown = window_cell(again, BOARD_WINDOW, cells[c.at].row, cells[c.at].column);
    EXPECT_EQ(shown.character, wrong_for(right()));
    EXPECT_EQ(shown.color, BORROW_TEXT_COLOR);  // red
    EXPECT_TRUE(says(again, c.hint)) << message_of(again);
    ASSERT_EQ(run.follower.answers.size(), 1u);
    EXPECT_TRUE(run.follower.answers[0].right);
    EXPECT_TRUE(run.follower.answers[0].helped);
    EXPECT_EQ(run.follower.ends[0].right_first_time, 0);
}

TEST_P(WorkedInSteps, TheHintIsThereForTheAskingAndCountsAsHelp) {
    StepsRun run(c, before() + "?" + right() + after());
    std::vector<const VirtualScreen*> waits = run.cell_waits();
    ASSERT_GT(waits.size(), c.at + 1);
    EXPECT_EQ(waits[c.at + 1]->key_cell, on_screen(*c.tutor, cells[c.at]));
    EXPECT_TRUE(says(*waits[c.at + 1], c.hint)) << message_of(*waits[c.at + 1]);
    EXPECT_EQ(run.follower.ends[0].right_first_time, 0);
}

TEST_P(WorkedInSteps, TwoWrongDigitsWriteTheCellWithTheLessonsSentence) {
    char wrong = wrong_for(right());
    StepsRun run(c, before() + wrong + wrong + after());
    std::vector<const VirtualScreen*> waits = run.cell_waits();
    ASSERT_EQ(waits.size(), cells.size() + 1);  // never a third try at one cell
    if (c.at + 1 < cells.size()) {
        const VirtualScreen& next = *waits[c.at + 2];
        EXPECT_EQ(next.key_cell, on_screen(*c.tutor, cells[c.at + 1]));
        const Cell& written = window_cell(next, BOARD_WINDOW, cells[c.at].row, cells[c.at].column);
        EXPECT_EQ(written.character, right());
        EXPECT_EQ(written.color, cells[c.at].color);
        EXPECT_TRUE(says(next, c.sentence)) << message_of(next);
    }
    EXPECT_TRUE(run.follower.answers[0].cell_written);
    EXPECT_EQ(run.follower.ends[0].right_first_time, 0);
}

TEST_P(WorkedInSteps, BackspaceGoesBackToTheCellBeforeToTypeItAgain) {
    if (c.at == 0) GTEST_SKIP() << "no cell before the first";
    std::string keys = before() + "\b" + digits.substr(c.at - 1);
    StepsRun run(c, keys);
    std::vector<const VirtualScreen*> waits = run.cell_waits();
    ASSERT_GT(waits.size(), c.at + 1);
    EXPECT_EQ(waits[c.at + 1]->key_cell, on_screen(*c.tutor, cells[c.at - 1]));
    EXPECT_TRUE(run.follower.answers[0].right);
    EXPECT_EQ(run.follower.ends[0].right_first_time, 1);  // typing a right digit again is no help
}

TEST_P(WorkedInSteps, LShowsTheRestOfTheLessonFromTheStepThenTheProblemAgain) {
    StepsRun run(c, before() + "L" + std::string(400, '\n') + digits);
    const std::vector<Snapshot>& shots = run.session->snapshots();
    auto first_cell = std::find_if(shots.begin(), shots.end(), [](const Snapshot& s) { return waits_at_cell(s.screen); });
    auto first_lesson_wait = std::find_if(first_cell, shots.end(), [](const Snapshot& s) {
        return s.reason == FrameReason::LINE;
    });
    ASSERT_NE(first_lesson_wait, shots.end());
    // The lesson goes on from the step the child was at: its sentence, its digit written.
    EXPECT_TRUE(says(first_lesson_wait->screen, c.sentence)) << message_of(first_lesson_wait->screen);
    const Cell& worked = window_cell(first_lesson_wait->screen, BOARD_WINDOW, cells[c.at].row, cells[c.at].column);
    EXPECT_EQ(worked.character, right());
    ASSERT_EQ(run.follower.lessons.size(), 1u);
    EXPECT_TRUE(run.follower.lessons[0].finished);
    ASSERT_EQ(run.follower.answers.size(), 1u);
    EXPECT_EQ(run.follower.ends[0].right_first_time, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTutor, WorkedInSteps,
    ::testing::Values(
        StepsCase{"carries", &addition::ADDITION_TUTOR, 67, 58, "5121", 0, "What is 7 + 8?",
                  "line up the one's digit (5)"},
        StepsCase{"a_carry_in", &addition::ADDITION_TUTOR, 67, 58, "5121", 2, "What is 6 + 5 + 1?",
                  "line up the one's digit (2)"},
        StepsCase{"borrowing_across_a_zero", &subtraction::SUBTRACTION_TUTOR, 403, 158, "39542", 0,
                  "Is 3 smaller than 8?", "subtract 1"},
        StepsCase{"the_zero_crossed", &subtraction::SUBTRACTION_TUTOR, 403, 158, "39542", 1, "What is 10 - 1?",
                  "Place the number (9) above the (0)"},
        StepsCase{"a_zero_in_the_multiplier", &multiplication::MULTIPLICATION_TUTOR, 123, 102, "64200032112546", 3,
                  "What is 3 x 0?", "line up"},
        StepsCase{"the_sum_of_the_partial_products", &multiplication::MULTIPLICATION_TUTOR, 123, 102,
                  "64200032112546", 11, "Add up the digits in this column", "The answer will be"},
        StepsCase{"a_zero_in_the_quotient", &division::DIVISION_TUTOR, 703, 7, "17000303", 6,
                  "How many 7s are in 3?", "need to put a zero ( 0 )"},
        StepsCase{"the_remainder", &division::DIVISION_TUTOR, 703, 7, "17000303", 7, "What is left over",
                  "This is the answer."}),
    [](const ::testing::TestParamInfo<StepsCase>& c) { return std::string(c.param.name); });

// 503 - 147 on the board: the 5 lends (4 above it), the 0 crossed becomes 9;
// 13 - 7 = 6, 9 - 4 = 5, 4 - 1 = 3. A 6 under the tens is what a child who
// borrows without taking the 1 off writes (466).
TEST(CoachOnTheBoard, AWrongCellAnErrorExplainsSaysTheStepUnderTheHint) {
    const StepsCase c{"", &subtraction::SUBTRACTION_TUTOR, 503, 147, "49653", 3, "What is 9 - 4?", ""};
    struct Case {
        char typed;
        bool explained;
    } cases[] = {{'6', true}, {'7', false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        Coach coach;
        OneProblemInSteps steps(Problem{static_cast<std::int16_t>(c.top), static_cast<std::int16_t>(c.bottom)});
        Followers followers{&steps, &coach};
        set_windows_tutor(*c.tutor);
        ScriptedBackend& session = run_drill_session(*c.tutor, std::string("1\nx496") + k.typed + "53\n", &followers);
        const VirtualScreen* after = nullptr;
        for (const Snapshot& s : session.snapshots())
            if (waits_at_cell(s.screen) && window_cell(s.screen, BOARD_WINDOW, 6, 16).character == k.typed) after = &s.screen;
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(says(*after, c.hint)) << message_of(*after);
        std::string under = window_text(*after, MESSAGE_WINDOW, 3);
        EXPECT_EQ(under.find(" column ") != std::string::npos, k.explained) << under;  // "In the ones column you ..."
    }
}

TEST(ErrorsOnTheBoard, EachShowsAtTheAnswersPlacesItWritesWrong) {
    using diagnosis::ErrorId;
    using diagnosis::Operation;
    struct Case {
        ErrorId error;
        diagnosis::Problem problem;
        std::vector<int> places;  // 0 the ones, ...; -1 the remainder
    } cases[] = {
        {ErrorId::ADD_NO_CARRY, {Operation::ADDITION, 56, 45}, {1, 2}},            // 91 for 101
        {ErrorId::SUB_BORROW_NO_DECREMENT, {Operation::SUBTRACTION, 503, 147}, {1, 2}},  // 466 for 356
        {ErrorId::MUL_ZERO_TIMES_IS_DIGIT, {Operation::MULTIPLICATION, 407, 3}, {1}},    // 1251 for 1221
        {ErrorId::DIV_ZERO_DROPPED, {Operation::DIVISION, 612, 6}, {1, 2}},              // 12 for 102
        {ErrorId::DIV_REMAINDER_IGNORED, {Operation::DIVISION, 97, 4}, {diagnosis::REMAINDER_PLACE}},  // R 0 for R 1
        {ErrorId::ADD_NO_CARRY, {Operation::ADDITION, 42, 31}, {}},                // no carry: it does not show
    };
    for (const Case& c : cases)
        EXPECT_EQ(diagnosis::shown_at(c.error, c.problem), c.places) << diagnosis::error_name(c.error);
}

}  // namespace
