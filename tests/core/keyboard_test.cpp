/*
 * Checks how typed text becomes numbers, characters and single keys, and what the screen shows
 * meanwhile. A test starts a scripted session with all of its input, reads through the scripted
 * keyboard, then looks at the value, the characters still pending, the echo and cursor, or the
 * number of waits for a line. Number and character reads share one line buffer, so what one read
 * leaves is what the next one gets; key reads go past it. Starting another session within a test
 * gives the keyboard fresh input.
 */
#include "core/keyboard.h"

#include <gtest/gtest.h>

#include "core/scripted_backend.h"
#include "support/session.h"
#include "core/virtual_screen.h"
#include "dos/commands.h"

namespace {

struct NumberCase {
    const char* typed;
    std::int16_t expected;
    int pending_after;  // characters of the line left for the next read
};

class ReadNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, ReadsLikePercentI) {
    const NumberCase& c = GetParam();
    start_scripted_session(c.typed);
    // No case expects -7, so a read that stored nothing would fail.
    std::int16_t value = -7;
    scripted_keyboard().read_number(value);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(scripted_keyboard().pending_characters(), c.pending_after);
}

// The pending count includes the line end: "12 34" leaves the blank, 3, 4 and the line end, which
// makes 4. A leading 0 means octal, so 012 is 8 + 2 = 10. For 998001 the low 16 bits are 998001 -
// 15 * 65536 = 14961.
INSTANTIATE_TEST_SUITE_P(Replies, ReadNumberTest,
                         ::testing::Values(NumberCase{"491\n", 491, 1}, NumberCase{"  -12\n", -12, 1},
                                           NumberCase{"+5\n", 5, 1}, NumberCase{"012\n", 10, 1},
                                           NumberCase{"0x1F\n", 31, 1}, NumberCase{"0X1f\n", 31, 1},
                                           NumberCase{"09\n", 0, 2},  // octal stops at the 9
                                           NumberCase{"0\n", 0, 1},
                                           // only the low 16 bits are kept
                                           NumberCase{"998001\n", static_cast<std::int16_t>(998001 & 0xFFFF), 1},
                                           NumberCase{"65535\n", -1, 1}, NumberCase{"12 34\n", 12, 4},
                                           NumberCase{"\n\n7\n", 7, 1}));

// A failed read takes nothing from the line, not even a sign that could have begun a number: the
// minus of "-x" is still the next character.
TEST(ReadNumber, InputThatIsNotANumberKeepsTheValueAndStaysPending) {
    start_scripted_session("abc\n");
    std::int16_t value = 42;
    scripted_keyboard().read_number(value);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(scripted_keyboard().read_char(), 'a');
    std::int16_t again = 3;
    start_scripted_session("-x\n");
    scripted_keyboard().read_number(again);
    EXPECT_EQ(again, 3);
    EXPECT_EQ(scripted_keyboard().read_char(), '-');
}

// The empty line, the line of blanks and "25" each cost one wait, hence 3.
TEST(ReadNumber, ABlankLineKeepsThePromptWaitingForTheNextLine) {
    ScriptedBackend& session = start_scripted_session("\n  \n25\n");
    std::int16_t value = 0;
    scripted_keyboard().read_number(value);
    EXPECT_EQ(value, 25);
    EXPECT_EQ(session.line_waits().size(), 3u);
}

// A new line is waited for only once the last one is used up, its line end included: the fourth
// read makes the second wait.
TEST(ReadChar, HandsOutALineOneCharacterAtATimeEndingWithTheLineEnd) {
    ScriptedBackend& session = start_scripted_session("ab\ncd\n");
    EXPECT_EQ(scripted_keyboard().read_char(), 'a');
    EXPECT_EQ(scripted_keyboard().read_char(), 'b');
    EXPECT_EQ(scripted_keyboard().read_char(), '\n');
    EXPECT_EQ(session.line_waits().size(), 1u);
    EXPECT_EQ(scripted_keyboard().read_char(), 'c');
    EXPECT_EQ(session.line_waits().size(), 2u);
}

// Position 2, 3 in a window whose corner is row 5, column 10 is screen row 6, column 12. The echo
// starts there and covers the Q, since out_text left the console cursor behind.
TEST(LineEcho, TypedLineEchoesAtTheConsoleCursorAndReturnMovesItDown) {
    ScriptedBackend& session = start_scripted_session("12x\b3\n");
    session.screen().set_video_mode(14);
    session.screen().set_text_window(5, 10, 10, 30);
    session.screen().set_text_position(2, 3);
    session.screen().out_text("Q");  // moves only the text position
    std::int16_t value = 0;
    scripted_keyboard().read_number(value);
    EXPECT_EQ(value, 123);
    EXPECT_EQ(session.screen().row_text(6, 12, 15), "123 ");  // Backspace erased the x
    EXPECT_EQ(session.screen().console_cursor, (ScreenPosition{7, 1}));
    EXPECT_EQ(session.screen().text_position, (ScreenPosition{6, 13}));
}

TEST(LineEcho, DeleteErasesAsBackspaceDoes) {
    for (const char* erase : {"\b", "\x7f"}) {
        ScriptedBackend& session = start_scripted_session(std::string("12x") + erase + "3\n");
        session.screen().set_video_mode(14);
        session.screen().set_text_position(6, 12);
        std::int16_t value = 0;
        scripted_keyboard().read_number(value);
        EXPECT_EQ(value, 123) << static_cast<int>(*erase);
        EXPECT_EQ(session.screen().row_text(6, 12, 15), "123 ") << static_cast<int>(*erase);
    }
}

// The first Backspace clears the 3 at row 11, column 1; the second goes back up to column 80 and
// clears the 2, where the 4 then lands. Return after that full row ends on row 11, not 12.
TEST(LineEcho, BackspaceErasesACharacterLeftOnTheRowAboveByTheWrap) {
    ScriptedBackend& session = start_scripted_session("123\b\b4\n");
    session.screen().set_video_mode(14);
    session.screen().set_text_position(10, 79);  // "1" and "2" fill the row, "3" wraps to the next
    std::int16_t value = 0;
    scripted_keyboard().read_number(value);
    EXPECT_EQ(value, 14);
    EXPECT_EQ(session.screen().row_text(10, 79, 80), "14");
    EXPECT_EQ(session.screen().row_text(11, 1, 2), "  ");
    EXPECT_EQ(session.screen().console_cursor, (ScreenPosition{11, 1}));
}

// Reading '5' has already taken the whole first line, so the key read gets G while the line end
// waits in the buffer.
TEST(ReadKey, TakesOneKeyAndLeavesTheLineBufferAlone) {
    ScriptedBackend& session = start_scripted_session("5\nG");
    EXPECT_EQ(scripted_keyboard().read_char(), '5');
    EXPECT_EQ(scripted_keyboard().read_key(), 'G');
    EXPECT_EQ(scripted_keyboard().read_char(), '\n');
    EXPECT_EQ(session.screen().row_text(1, 1, 2), "5 ");  // a key is not echoed
    EXPECT_TRUE(session.input_used_up());
}

TEST(EndOfInput, EndsTheReadWhateverItWaitsFor) {
    start_scripted_session("");
    EXPECT_THROW(scripted_keyboard().read_key(), InputEnded);
    start_scripted_session("");
    EXPECT_THROW(scripted_keyboard().read_char(), InputEnded);
    // The blank line is skipped as usual, and the wait for another line then meets the end.
    start_scripted_session("\n");
    std::int16_t value = 0;
    EXPECT_THROW(scripted_keyboard().read_number(value), InputEnded);
    start_scripted_session("7");  // a last line without its line end is still a line
    EXPECT_EQ(scripted_keyboard().read_char(), '7');
    EXPECT_EQ(scripted_keyboard().read_char(), '\n');
    EXPECT_THROW(scripted_keyboard().read_char(), InputEnded);
}

TEST(Commands, ClsPauseAndUnknownCommands) {
    // The one "x" is the key that pause waits for.
    ScriptedBackend& session = start_scripted_session("x");
    session.screen().set_video_mode(14);
    session.screen().write_console("old text");
    run_command(session.screen(), scripted_keyboard(), test_printer(), "CLS");
    EXPECT_EQ(session.screen().row_text(1, 1, 8), "        ");
    EXPECT_EQ(session.screen().console_cursor, (ScreenPosition{1, 1}));
    run_command(session.screen(), scripted_keyboard(), test_printer(), "pause");
    EXPECT_EQ(session.screen().row_text(1, 1, 31), "Press any key to continue . . .");
    EXPECT_EQ(session.snapshots().back().reason, FrameReason::KEY);
    EXPECT_EQ(session.screen().console_cursor, (ScreenPosition{2, 1}));
    run_command(session.screen(), scripted_keyboard(), test_printer(), "FROBNICATE now");
    EXPECT_EQ(session.screen().row_text(2, 1, 24), "Bad command or file name");
}

}  // namespace
