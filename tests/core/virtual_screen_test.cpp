/*
 * Writes to a VirtualScreen in memory and checks its cells, its window and its two writing
 * positions. out_text writes at the text position and stays inside the text window, while
 * write_console writes at the console cursor and uses the whole screen. set_text_position and
 * clearing the window place both; after that each moves only with its own writes. Positions are
 * given relative to the window but read back in screen coordinates, both counted from 1.
 */
#include "core/virtual_screen.h"

#include <gtest/gtest.h>

namespace {

class ScreenTest : public ::testing::Test {
protected:
    // Each test gets a fresh screen, and the mode is set before its first write.
    void SetUp() override { s.set_video_mode(14); }
    // A const reference keeps a check from changing the screen it reads.
    const VirtualScreen& screen() { return s; }
    VirtualScreen s;
};

TEST_F(ScreenTest, PositionsAreInsideTheWindowAndClampedToItsEdges) {
    s.set_text_window(5, 10, 8, 20);
    struct Case { int row, column, screen_row, screen_column; };
    // Row and column are clamped separately: -3,5 becomes row 1 but keeps column 5, which is
    // screen column 10 + 5 - 1 = 14. The x at 8,20 fills the window's last cell and stays there,
    // so filling that cell does not scroll by itself.
    for (Case c : {Case{1, 1, 5, 10}, Case{2, 3, 6, 12}, Case{0, 0, 5, 10}, Case{9, 99, 8, 20}, Case{-3, 5, 5, 14}}) {
        s.set_text_position(c.row, c.column);
        s.out_text("x");
        EXPECT_EQ(screen().at(c.screen_row, c.screen_column).character, 'x') << c.row << "," << c.column;
    }
}

TEST_F(ScreenTest, WindowCornersAreSortedAndClippedToTheScreen) {
    s.set_text_window(200, 200, 1, 1);
    EXPECT_EQ(screen().window, (TextWindow{1, 1, 25, 80}));
    s.set_text_window(10, 30, 3, 5);
    EXPECT_EQ(screen().window, (TextWindow{3, 5, 10, 30}));
}

TEST_F(ScreenTest, OutTextWrapsAtTheRightEdgeAndScrollsTheWindowOnly) {
    s.set_text_window(1, 1, 1, 80);
    s.out_text("outside");
    s.set_text_window(3, 11, 4, 15);
    s.out_text("abcdefgh");  // wraps after five characters
    EXPECT_EQ(screen().row_text(3, 11, 15), "abcde");
    EXPECT_EQ(screen().row_text(4, 11, 15), "fgh  ");
    s.out_text("\nXY");  // below the last row: the window scrolls up one row
    EXPECT_EQ(screen().row_text(3, 11, 15), "fgh  ");
    EXPECT_EQ(screen().row_text(4, 11, 15), "XY   ");
    EXPECT_EQ(screen().row_text(1, 1, 7), "outside");
    // A carriage return goes back to the window's left edge on the same row and erases nothing: Z
    // replaces the X and the Y stays.
    s.out_text("\rZ");
    EXPECT_EQ(screen().row_text(4, 11, 15), "ZY   ");
}

// The wrap after a full row waits for the next character, so the line end here moves from row 3 to
// row 4, not to row 5.
TEST_F(ScreenTest, AFullRowDoesNotLeaveAnEmptyRowBeforeTheNextLine) {
    s.set_text_window(3, 1, 6, 5);
    s.out_text("abcde\nfg");
    EXPECT_EQ(screen().row_text(3, 1, 5), "abcde");
    EXPECT_EQ(screen().row_text(4, 1, 5), "fg   ");
}

TEST_F(ScreenTest, ClearingTheWindowLeavesTheRestAndHomesBothPositions) {
    s.set_text_window(1, 1, 25, 80);
    s.out_text("keep");
    s.set_text_window(10, 10, 12, 20);
    s.out_text("gone");
    s.set_text_position(3, 5);
    s.clear(CLEAR_WINDOW);
    EXPECT_EQ(screen().row_text(10, 10, 13), "    ");
    EXPECT_EQ(screen().row_text(1, 1, 4), "keep");
    EXPECT_EQ(screen().text_position, (ScreenPosition{10, 10}));
    EXPECT_EQ(screen().console_cursor, (ScreenPosition{10, 10}));
    s.clear(CLEAR_WHOLE_SCREEN);
    EXPECT_EQ(screen().row_text(1, 1, 4), "    ");
    // Clearing the whole screen also leaves the cursor at the window's corner, not at 1,1.
    EXPECT_EQ(screen().console_cursor, (ScreenPosition{10, 10}));
}

TEST_F(ScreenTest, TheTwoPositionsAdvanceSeparately) {
    s.set_text_window(10, 10, 20, 40);
    s.set_text_position(2, 3);
    s.out_text("abc");
    // Both positions were set to 11,12, so the X lands on the "a", while the text position has
    // gone on to column 15, where the "d" follows.
    s.write_console("X\nY");
    // The console is not confined to the window: its line end goes to column 1.
    EXPECT_EQ(screen().at(11, 12).character, 'X');
    EXPECT_EQ(screen().at(12, 1).character, 'Y');
    s.out_text("d");
    EXPECT_EQ(screen().row_text(11, 12, 15), "Xbcd");
    EXPECT_EQ(screen().text_position, (ScreenPosition{11, 16}));
    EXPECT_EQ(screen().console_cursor, (ScreenPosition{12, 2}));
}

TEST_F(ScreenTest, TheConsoleScrollsTheWholeScreenBelowRow25) {
    s.set_text_window(1, 1, 25, 80);
    s.out_text("top");
    s.set_text_position(25, 1);
    // The line end on row 25 moves all rows up by one: "last" goes to row 24 and "top" leaves the
    // screen.
    s.write_console("last\nnext");
    EXPECT_EQ(screen().row_text(24, 1, 4), "last");
    EXPECT_EQ(screen().row_text(25, 1, 4), "next");
    EXPECT_EQ(screen().row_text(1, 1, 3), "   ");
}

TEST_F(ScreenTest, TextColorIsKeptPerCellAndTheOldColorIsGivenBack) {
    // Each call returns the colour it replaces, so the first ones show what the mode starts with:
    // 15 for text and 0 for the background.
    EXPECT_EQ(s.set_text_color(2), 15);
    s.out_text("g");
    EXPECT_EQ(s.set_text_color(5), 2);
    s.out_text("m");
    EXPECT_EQ(screen().at(1, 1).color, 2);
    EXPECT_EQ(screen().at(1, 2).color, 5);
    EXPECT_EQ(s.set_background_color(6), 0);
    EXPECT_EQ(s.set_background_color(0), 6);
}

// A tab is not expanded: like byte 0x7f it takes one cell, unlike the line end and carriage
// return, which move the position.
TEST_F(ScreenTest, UnprintableBytesShowAsQuestionMarks) {
    s.out_text("a\tb\x7f");
    EXPECT_EQ(screen().row_text(1, 1, 4), "a?b?");
}

}  // namespace
