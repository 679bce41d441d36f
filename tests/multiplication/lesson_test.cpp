// The multiplication lesson, run in process on the virtual screen: what the
// board, the scratch pad and the message window show at its pauses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "multiplication/lesson.h"
#include "multiplication/multiplication.h"
#include "support/lesson_reader.h"
#include "support/session.h"

using namespace shell;
using namespace multiplication;

namespace {

// Exactly as wide as the part of the board that board_row reads, so comparing a row with RULE
// requires a dash in each of columns 1 to 20.
const std::string RULE(20, '-');

// Board row text, columns 1 to 20, blanks on the right dropped.
std::string board_row(const VirtualScreen& s, int row) {
    // Index 0 of the text is board column 1. Columns beyond 20 are cut off here, so a check on
    // them has to go through board_at or board_color.
    std::string text = window_text(s, BOARD_WINDOW, row).substr(0, 20);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // A row with nothing in columns 1 to 20 comes back as an empty string, which is why the tests
    // write "" or empty() for a blank row.
    return text;
}

// Row and column belong to the board window and count from 1. The tests rely on this layout:
// carries in row 2, the top number in row 3, the bottom number in row 4, partial products from row
// 6 down. Digits stand in every other column, the ones at 18, tens at 16, hundreds at 14,
// thousands at 12.
char board_at(const VirtualScreen& s, int row, int column) {
    return window_cell(s, BOARD_WINDOW, row, column).character;
}

int board_color(const VirtualScreen& s, int row, int column) { return window_cell(s, BOARD_WINDOW, row, column).color; }

// Unlike board_row this keeps the blanks on the right, so a wiped row equals 13 blanks, and
// substr(7, 2) reads columns 8 and 9 of the pad.
std::string scratch_pad_row(const VirtualScreen& s, int row) { return window_text(s, SCRATCH_PAD_WINDOW, row); }

using Check = std::function<bool(const VirtualScreen&)>;

// The first pause at or after `from` whose screen passes the check; -1 if none.
int first_wait(const LessonRun& run, const Check& check, int from = 0) {
    // The search includes `from` itself, so a caller can find the pause it already stands on.
    // `from` must not be negative.
    for (int i = from; i < static_cast<int>(run.waits.size()); ++i)
        if (check(*run.waits[i])) return i;
    // Callers assert that the result is at least 0 before they use it as an index into waits.
    return -1;
}

// One thing a learner must get to see: `what` names it in the failure message, `check` recognizes
// it on a screen.
struct Moment {
    const char* what;
    Check check;
};

// Each moment is seen at a pause, in this order.
void expect_in_order(const LessonRun& run, const std::vector<Moment>& moments) {
    // The position only moves forward. The next search starts at the pause just found, not after
    // it, so two neighbouring moments may be met by one and the same pause.
    int at = 0;
    for (const Moment& m : moments) {
        int found = first_wait(run, m.check, at);
        // A failed ASSERT leaves only this helper. The moments after it are not looked for, but
        // the calling test goes on with its next statement.
        ASSERT_GE(found, 0) << "never seen after pause " << at << ": " << m.what;
        at = found;
    }
}

// The expected text is written as board_row returns it: leading blanks count, trailing ones are
// left off.
struct BoardRow {
    int row;
    std::string text;
};

// The numbers to multiply and the rows to compare on the last screen. Rows not listed here have
// only their colors checked.
struct FinalBoard {
    int top, bottom;
    std::vector<BoardRow> rows;
};

// Each later partial product starts one digit, that is two columns, further left. For 123 x 45 the
// 615 ends in column 18 and the 492 in column 16. The rule comes in the row under the last partial
// product and the sum 5535 under the rule, so both move down as the bottom number gets longer.
TEST(MultiplicationLesson, PartialProductsAndTheAnswerStandInTheirColumns) {
    // Columns:          1234567890123456789
    const std::vector<FinalBoard> cases = {
        {47, 6, {{6, "             2 8 2"}, {7, ""}, {2, ""}}},
        {123, 45,
         {{6, "             6 1 5"}, {7, " +         4 9 2"}, {8, RULE}, {9, "           5 5 3 5"}, {2, ""}}},
        // A zero bottom digit gives a row of zeros; the answer has no leading zeros.
        {12, 10, {{6, "               0 0"}, {7, " +           1 2"}, {8, RULE}, {9, "             1 2 0"}}},
        // Four rows; the eight-digit answer leaves column 2 empty.
        {9999, 9999,
         {{6, "         8 9 9 9 1"},
          {7, "       8 9 9 9 1"},
          {8, "     8 9 9 9 1"},
          {9, " + 8 9 9 9 1"},
          {10, RULE},
          {11, "   9 9 9 8 0 0 0 1"},
          {2, ""}}},
    };
    for (const FinalBoard& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " x " + std::to_string(c.bottom));
        LessonRun run = run_lesson(MULTIPLICATION_TUTOR, c.top, c.bottom);
        const VirtualScreen& s = run.final_screen();
        for (const BoardRow& expected : c.rows) EXPECT_EQ(board_row(s, expected.row), expected.text) << "row " << expected.row;
        // No highlight may be left over at the end. The columns run to 23, past what board_row
        // reads, and blank cells are skipped because only the color of a visible character matters
        // here.
        for (int row = 1; row <= 13; ++row) {
            for (int column = 1; column <= 23; ++column) {
                if (board_at(s, row, column) != ' ') {
                    EXPECT_EQ(board_color(s, row, column), NORMAL_TEXT_COLOR) << row << ", " << column;
                }
            }
        }
        // The last screen must also have a blank first row on the scratch pad and page 0 as both
        // the active and the visual page.
        EXPECT_EQ(window_text(s, SCRATCH_PAD_WINDOW, 1), std::string(13, ' '));
        EXPECT_EQ(s.active_page, 0);
        EXPECT_EQ(s.visual_page, 0);
    }
}

TEST(MultiplicationLesson, TwoRowsAreAddedAfterTheirRule) {
    LessonRun run = run_lesson(MULTIPLICATION_TUTOR, 123, 45);
    expect_in_order(run, {
        {"the addition announced, the rule and + drawn, no answer yet",
         [](const VirtualScreen& s) {
             // The empty row 9 is what separates this moment from the next one: the rule and the
             // plus sign remain once the answer is written.
             return says(s, "Now, we can just add the partial products to get our answer.") &&
                    board_row(s, 8) == RULE && board_at(s, 7, 2) == '+' && board_row(s, 9).empty();
         }},
        {"the answer written",
         [](const VirtualScreen& s) {
             // rfind with position 0 tests whether the row starts with the text, and leaves
             // whatever follows it open.
             return board_row(s, 9) == "           5 5 3 5" &&
                    window_text(s, MESSAGE_WINDOW, 2).rfind("The answer will be-----", 0) == 0;
         }},
    });
    // The answer stays up for two pauses.
    const auto& waits = run.waits;
    // This guards the index below: size() is unsigned, so subtracting 2 from a smaller size would
    // wrap around to a huge number.
    ASSERT_GE(waits.size(), 2u);
    EXPECT_EQ(board_row(*waits[waits.size() - 2], 9), "           5 5 3 5");
}

// The whole sum in order: 6 x 7 = 42 writes 2 in column 18 and carries 4 above column 16; 6 x 4 =
// 24 plus 4 is 28, which writes 8 in column 16 and the last carry 2 in column 14, giving 282.
TEST(MultiplicationLesson, OneRowOfFortySevenTimesSix) {
    LessonRun run = run_lesson(MULTIPLICATION_TUTOR, 47, 6);
    expect_in_order(run, {
        {"the row introduced", [](const VirtualScreen& s) {
             // The double blank belongs to the expected text. "First, ... one at a" fills 71 of
             // the message's 73 columns, and two blanks push "time" to the start of the next row.
             // Changing a sentence's wording means counting its padding again.
             return says(s, "First, you must multiply each digit of the top number in order one at a  time by the "
                            "first digit of the bottom number ( the number 6 in this case is multiplied by each "
                            "number in the top row ).");
         }},
        {"step 1 announced", [](const VirtualScreen& s) { return says(s, " --- 6  times  7  equals  42 ---"); }},
        {"the bottom digit highlighted first",
         [](const VirtualScreen& s) {
             // The top digit must still be normal here, otherwise this check would also pass on
             // the later screen where both digits are highlighted.
             return board_color(s, 4, 18) == HIGHLIGHT_TEXT_COLOR && board_color(s, 3, 18) == NORMAL_TEXT_COLOR;
         }},
        {"then the top digit",
         [](const VirtualScreen& s) {
             return board_color(s, 4, 18) == HIGHLIGHT_TEXT_COLOR && board_color(s, 3, 18) == HIGHLIGHT_TEXT_COLOR;
         }},
        {"7 x 6 on the scratch pad",
         [](const VirtualScreen& s) { return scratch_pad_row(s, 4).substr(7, 2) == "42"; }},
        {"2 lined up under the 7",
         [](const VirtualScreen& s) {
             return board_at(s, 6, 18) == '2' &&
                    says(s, "Now, take this number and line up the one's digit (2) from your scratch  pad "
                            "underneath the (7) of the top row because that is where it came from --- like this.");
         }},
        {"the carry 4 above the 4", [](const VirtualScreen& s) { return board_at(s, 2, 16) == '4'; }},
        {"step 2 announced without the carry",
         [](const VirtualScreen& s) {
             // The announcement gives the bare product 24. The carried 4 comes in later, on the
             // scratch pad, where 24 becomes 28.
             return says(s, "Now, let's do the next multiplication.  --- 6  times  4  equals  24 ---");
         }},
        {"the carry added on the scratch pad",
         [](const VirtualScreen& s) { return scratch_pad_row(s, 7).substr(7, 2) == "28"; }},
        {"8 lined up", [](const VirtualScreen& s) { return board_at(s, 6, 16) == '8'; }},
        {"the last carry goes with the partial product",
         [](const VirtualScreen& s) {
             // The carry out of the last top digit has no further digit to stand above, so it is
             // written in the product's own row, one place left of the 8.
             return says(s, "Because this is the last number, the carry (if there is one) is placed   with the rest") &&
                    board_at(s, 6, 14) == '2';
         }},
    });
    // Step 1 highlights at once; later steps pause over their announcement first.
    int step_1 = first_wait(run, [](const VirtualScreen& s) { return says(s, "6  times  7  equals  42"); });
    int step_2 = first_wait(run, [](const VirtualScreen& s) { return says(s, "6  times  4  equals  24"); });
    ASSERT_GE(step_1, 0);
    ASSERT_GE(step_2, 0);
    // The same cell, the 6 of the bottom number, is read at the first pause of each announcement:
    // already highlighted in step 1, still normal in step 2.
    EXPECT_EQ(board_color(*run.waits[step_1], 4, 18), HIGHLIGHT_TEXT_COLOR);
    EXPECT_EQ(board_color(*run.waits[step_2], 4, 18), NORMAL_TEXT_COLOR);
    const VirtualScreen& end = run.final_screen();
    EXPECT_EQ(board_row(end, 2), "") << "the carries are erased after the row";
}

// With a single partial product there is nothing to add up, so that row is itself the answer.
TEST(MultiplicationLesson, OneDigitBottomNumberEndsWithoutAnAddition) {
    struct Case {
        int top, bottom;
        std::string partial_product;
    };
    // 905 x 3 has a zero inside the top number: 15 writes 5 and carries 1, 0 x 3 plus 1 writes 1,
    // and 27 completes 2715.
    for (const Case& c : {Case{8, 7, "               5 6"}, Case{47, 6, "             2 8 2"}, Case{905, 3, "           2 7 1 5"}}) {
        SCOPED_TRACE(std::to_string(c.top) + " x " + std::to_string(c.bottom));
        LessonRun run = run_lesson(MULTIPLICATION_TUTOR, c.top, c.bottom);
        const VirtualScreen& end = run.final_screen();
        // 33 is the length of the expected sentence; the rest of the message row is left open.
        EXPECT_EQ(window_text(end, MESSAGE_WINDOW, 1).substr(0, 33), "This is the answer to the problem");
        // The closing sentence is looked for on the final screen and must be missing from the last
        // pause, which shows that it was written after that pause.
        EXPECT_FALSE(says(*run.waits.back(), "This is the answer to the problem")) << "no pause after the answer";
        EXPECT_EQ(board_row(end, 6), c.partial_product);
        for (int row = 7; row <= 13; ++row) EXPECT_EQ(board_row(end, row), "") << "no rule, + or answer row";
    }
}

TEST(MultiplicationLesson, EachRowHighlightsItsBottomDigitWithTheWholeTopNumber) {
    LessonRun run = run_lesson(MULTIPLICATION_TUTOR, 123, 45);
    // Builds a check that all three top digits and one bottom digit have the given color. The
    // inner lambda copies its values because it is used after this call has returned.
    auto factors_are = [](int bottom_column, int color) {
        return [=](const VirtualScreen& s) {
            for (int column : {14, 16, 18})
                if (board_color(s, 3, column) != color) return false;
            return board_color(s, 4, bottom_column) == color;
        };
    };
    // Both parts are required so that the check passes only once the end of the introduction is on
    // the screen, not just its opening.
    auto introduced = [](const char* which) {
        return [=](const VirtualScreen& s) { return says(s, which) && says(s, "by each number in the top row )."); };
    };
    // The first digit of the bottom number is its ones digit: for 45 that is the 5 in column 18,
    // and the second is the 4 in column 16. `other` is the bottom digit that must stay normal
    // meanwhile.
    for (auto [which, column, other] : {std::tuple{"by the first digit of the ", 18, 16},
                                        std::tuple{"by the second digit of the ", 16, 18}}) {
        SCOPED_TRACE(which);
        int said = first_wait(run, introduced(which));
        ASSERT_GE(said, 0);
        // The three pauses from `said` on are read below, so the last of them must exist.
        ASSERT_LT(said + 2, static_cast<int>(run.waits.size()));
        EXPECT_TRUE(factors_are(column, NORMAL_TEXT_COLOR)(*run.waits[said])) << "said first, then highlighted";
        EXPECT_TRUE(factors_are(column, HIGHLIGHT_TEXT_COLOR)(*run.waits[said + 1]));
        EXPECT_EQ(board_color(*run.waits[said + 1], 4, other), NORMAL_TEXT_COLOR) << "only the row's bottom digit";
        EXPECT_TRUE(factors_are(column, NORMAL_TEXT_COLOR)(*run.waits[said + 2])) << "back to normal for step 1";
    }
}

TEST(MultiplicationLesson, PausesOnceForEveryStepOfTheLesson) {
    struct Case {
        int top, bottom;
        int pauses;
    };
    // Counted from the steps: 2 to open; 2 per row introduction; per top digit 5,
    // one more after a later announcement, 2 more for a carry brought in, one for
    // the carry or the notice, and row 1's extra pause at its second digit; a row
    // of four digits ends with one; the addition of two or more rows 3.
    for (Case c : {Case{8, 7, 10}, Case{47, 6, 19}, Case{123, 45, 56}}) {
        SCOPED_TRACE(std::to_string(c.top) + " x " + std::to_string(c.bottom));
        // 8 x 7 gives 2 + 2 + 5 + 1 = 10. For 123 x 45 it is 2 to open, 4 for two introductions,
        // 30 for six digits, 4 for later announcements, 6 for three carries brought in, 6 for
        // carries or notices, 1 extra and 3 for the addition: 56.
        EXPECT_EQ(run_lesson(MULTIPLICATION_TUTOR, c.top, c.bottom).pauses, c.pauses);
    }
}

TEST(MultiplicationLesson, OneDigitTopNumberPlacesItsCarryWithThePartialProduct) {
    LessonRun run = run_lesson(MULTIPLICATION_TUTOR, 8, 7);
    expect_in_order(run, {
        {"the only digit's carry text",
         [](const VirtualScreen& s) {
             // The only top digit is also the last, so the 5 of 56 goes into the product row at
             // column 16 instead of above a next digit.
             return says(s, "If there is a carry, place it with the rest of the partial product numbers like this. ");
         }},
        {"the carry 5 at (6, 16)", [](const VirtualScreen& s) { return board_at(s, 6, 16) == '5'; }},
    });
    EXPECT_EQ(board_row(run.final_screen(), 2), "");
}

// The screen did not change between the two pauses.
bool same_screen(const VirtualScreen& a, const VirtualScreen& b) {
    // Color is compared as well as character, so a highlight that comes or goes counts as a
    // change. The active and visual pages are not compared.
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            if (a.at(row, column).character != b.at(row, column).character ||
                a.at(row, column).color != b.at(row, column).color)
                return false;
    return true;
}

constexpr const char* CARRY_ABOVE = "If there is a carry, it will be placed above the next number ";

TEST(MultiplicationLesson, RowOnePausesTwiceAfterItsSecondDigit) {
    LessonRun run = run_lesson(MULTIPLICATION_TUTOR, 123, 45);
    // Row 1, step 2: 1 of 11 placed at (6, 16).
    int placed = first_wait(run, [](const VirtualScreen& s) { return board_at(s, 6, 16) == '1'; });
    // `placed` and the two pauses after it are read: the digit appears, the same screen stands
    // once more, and only then comes the carry text.
    ASSERT_GE(placed, 0);
    ASSERT_LT(placed + 2, static_cast<int>(run.waits.size()));
    EXPECT_TRUE(same_screen(*run.waits[placed], *run.waits[placed + 1]));
    EXPECT_TRUE(says(*run.waits[placed + 2], CARRY_ABOVE));
    // Row 2, step 2: 9 placed at (7, 14); the carry text follows at once.
    int row_2 = first_wait(run, [](const VirtualScreen& s) { return board_at(s, 7, 14) == '9'; });
    ASSERT_GE(row_2, 0);
    ASSERT_LT(row_2 + 1, static_cast<int>(run.waits.size()));
    EXPECT_FALSE(says(*run.waits[row_2], CARRY_ABOVE));
    EXPECT_TRUE(says(*run.waits[row_2 + 1], CARRY_ABOVE));
}

TEST(MultiplicationLesson, AZeroCarryShowsTheNoticeInsteadOfAZero) {
    struct Case {
        int top, bottom;
        int zero_carries;
    };
    // 123 x 45: 5 + 1, 8 + 1 and 4 carry nothing; 12 x 10: all four multiplications.
    for (const Case& c : {Case{123, 45, 3}, Case{12, 10, 4}}) {
        SCOPED_TRACE(std::to_string(c.top) + " x " + std::to_string(c.bottom));
        LessonRun run = run_lesson(MULTIPLICATION_TUTOR, c.top, c.bottom);
        int notices = 0;
        for (std::size_t i = 0; i < run.waits.size(); ++i) {
            const VirtualScreen& s = *run.waits[i];
            // This holds at each pause, not only at those with a notice: a carry of zero must
            // never be written into the carry row.
            EXPECT_EQ(board_row(s, 2).find('0'), std::string::npos) << "pause " << i;
            if (board_row(s, 1).empty()) continue;
            EXPECT_EQ(board_row(s, 1), "         NO CARRY") << "pause " << i;
            ++notices;
            // A notice on the very last pause would have no screen after it to show that it was
            // taken down.
            ASSERT_LT(i + 1, run.waits.size());
            EXPECT_EQ(board_row(*run.waits[i + 1], 1), "") << "the notice stands for one pause";
        }
        // Since each notice stands for a single pause, the pauses counted equal the
        // multiplications that carried nothing.
        EXPECT_EQ(notices, c.zero_carries);
    }
}

TEST(MultiplicationLesson, LaterRowsLineUpUnderThePartialProductAbove) {
    struct Case {
        int top, bottom;
        std::string sentence;
    };
    // In 123 x 45 row 2 begins with 4 x 3 = 12, whose 2 goes to column 16, under the 1 of 615. In
    // 12 x 10 the sentence belongs to row 2's second step, 1 x 1, which lands in column 14.
    const std::vector<Case> cases = {
        {123, 45,
         "Now, take this number and line up the one's digit (2) from your scratch  pad underneath the (1) of the "
         "first partial product like this "},
        // (6, 14) stayed empty: the 0 of no carry is named, not written.
        {12, 10,
         "Now,just as before, take this number and line up the one's digit (1) from your scratch  pad underneath "
         "the (0) from the first partial product. --- like this."},
    };
    for (const Case& c : cases) {
        LessonRun run = run_lesson(MULTIPLICATION_TUTOR, c.top, c.bottom);
        EXPECT_GE(first_wait(run, [&](const VirtualScreen& s) { return says(s, c.sentence); }), 0) << c.sentence;
    }
}

// The largest case. 9 x 9 = 81 writes 1 and carries 8, and each later digit makes 81 + 8 = 89, so
// every row reads 89991 with an 8 carried above each of the three other top digits.
TEST(MultiplicationLesson, FourDigitNumbersUseEveryRowAndStep) {
    LessonRun run = run_lesson(MULTIPLICATION_TUTOR, 9999, 9999);
    expect_in_order(run, {
        {"row 1 step 1", [](const VirtualScreen& s) { return says(s, " --- 9  times  9  equals  81 ---"); }},
        {"carries above T2, T3 and T4",
         [](const VirtualScreen& s) { return board_row(s, 2) == "           8 8 8"; }},
        {"step 4 announced",
         [](const VirtualScreen& s) {
             return says(s, "Now, let's do the last multiplication for this row. This time            --- 9  times  9");
         }},
        {"the thousands digit's carry text",
         [](const VirtualScreen& s) {
             return says(s, "This time if there is a carry, place it with the rest of the partial     product");
         }},
        {"row 1 done: a pause with the scratch pad wiped and its carries still up",
         [](const VirtualScreen& s) {
             // The 8 in column 10 is the fifth digit of 89991, so the row is complete. The carries
             // must still show here, because they are erased only after this pause.
             return board_at(s, 6, 10) == '8' && board_row(s, 2) == "           8 8 8" &&
                    scratch_pad_row(s, 4) == std::string(13, ' ');
         }},
        {"row 2", [](const VirtualScreen& s) { return says(s, "time by the second digit of the "); }},
        {"row 3", [](const VirtualScreen& s) { return says(s, "time by the third digit of the "); }},
        {"row 3 shows the shift",
         [](const VirtualScreen& s) {
             return window_text(s, MESSAGE_WINDOW, 3).rfind("See how it shifts. ", 0) == 0;
         }},
        {"row 4", [](const VirtualScreen& s) { return says(s, "time by the forth digit of the "); }},
        {"row 4 line-up", [](const VirtualScreen& s) { return says(s, "of the third partial product like this. See the   shift. "); }},
    });
    // Every row ends with its thousands digit: no last-digit carry text.
    EXPECT_EQ(first_wait(run, [](const VirtualScreen& s) { return says(s, "Because this is the last number"); }), -1);
    EXPECT_EQ(first_wait(run, [](const VirtualScreen& s) { return says(s, "If there is a carry, place it"); }), -1);
}

// Two sentences, exactly as the lesson words them, break inside a word at 73
// columns: the only digit's carry text ("...partial product number" / "s like
// this. ") and the line-up of row 3's later steps ("... product. --" / "- like this.").
const std::vector<std::string> KNOWN_BREAKS = {"number|s", "--|-"};

TEST(MultiplicationLesson, NoWordIsSplitAcrossMessageRows) {
    struct Case {
        int top, bottom;
    };
    // Between them every sentence of the lesson, each row and step.
    for (Case c : {Case{8, 7}, Case{47, 6}, Case{19, 9}, Case{123, 45}, Case{12, 10}, Case{9999, 9999}}) {
        LessonRun run = run_lesson(MULTIPLICATION_TUTOR, c.top, c.bottom);
        std::vector<const VirtualScreen*> screens = every_screen(run);
        // The split words are compared with an empty list instead of being counted, so that a
        // failure prints the words themselves next to the whole message.
        for (std::size_t i = 0; i < screens.size(); ++i)
            EXPECT_EQ(words_split_across_rows(*screens[i], KNOWN_BREAKS), std::vector<std::string>{})
                << c.top << " x " << c.bottom << ", pause " << i << ":\n" << message(*screens[i]);
    }
}

// ---- one step on a fresh record ----

TEST(MultiplicationStep, ARowFillsItsOwnCellsAndCountsOffTheTopDigits) {
    // 47 x 36, row 2 alone: 47 x 3 = 141, one place left of row 1, which stays empty.
    auto fresh = draw_fresh_problem(MULTIPLICATION_TUTOR, 47, 36);
    // The row is run directly on this lesson, without the rows before it. The two digits left to
    // multiply are those of 47.
    MultiplicationLesson lesson = start_lesson(fresh->drill, fresh->screen);
    ASSERT_EQ(lesson.board.digits_left, 2);
    run_partial_product_row(lesson, 2);
    EXPECT_EQ(lesson.board.digits_left, 0);
    // Index 0 is the ones place of the row's own product, not of the board: 7 x 3 = 21 leaves 1, 4
    // x 3 + 2 = 14 leaves 4, and the last carry 1 becomes cell 2.
    EXPECT_EQ(lesson.cell(2, 0), 1);
    EXPECT_EQ(lesson.cell(2, 1), 4);
    EXPECT_EQ(lesson.cell(2, 2), 1);
    for (int j = 0; j <= 4; ++j) EXPECT_EQ(lesson.cell(1, j), 0) << j;
    EXPECT_EQ(lesson.carry(2, 1), 2);  // 7 x 3 = 21
    // A cell of 0 could also be a zero that was written, so the screen is checked too: row 6 must
    // be blank, not filled with zeros.
    const VirtualScreen& s = fresh->backend->screen();
    EXPECT_EQ(board_row(s, 7).substr(11, 5), "1 4 1");  // board columns 12, 14, 16
    EXPECT_EQ(board_row(s, 6), "");
}

}  // namespace
