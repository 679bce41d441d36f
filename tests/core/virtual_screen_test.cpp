#include "core/virtual_screen.h"

#include <gtest/gtest.h>

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { set_video_mode(14); }
    const VirtualScreen& screen() { return virtual_screen(); }
};

TEST_F(ScreenTest, PositionsAreInsideTheWindowAndClampedToItsEdges) {
    set_text_window(5, 10, 8, 20);
    struct Case { int row, column, screen_row, screen_column; };
    for (Case c : {Case{1, 1, 5, 10}, Case{2, 3, 6, 12}, Case{0, 0, 5, 10}, Case{9, 99, 8, 20}, Case{-3, 5, 5, 14}}) {
        set_text_position(c.row, c.column);
        out_text("x");
        EXPECT_EQ(screen().at(c.screen_row, c.screen_column).character, 'x') << c.row << "," << c.column;
    }
}

TEST_F(ScreenTest, WindowCornersAreSortedAndClippedToTheScreen) {
    set_text_window(200, 200, 1, 1);
    EXPECT_EQ(screen().window, (TextWindow{1, 1, 25, 80}));
    set_text_window(10, 30, 3, 5);
    EXPECT_EQ(screen().window, (TextWindow{3, 5, 10, 30}));
}

TEST_F(ScreenTest, OutTextWrapsAtTheRightEdgeAndScrollsTheWindowOnly) {
    set_text_window(1, 1, 1, 80);
    out_text("outside");
    set_text_window(3, 11, 4, 15);
    out_text("abcdefgh");  // wraps after five characters
    EXPECT_EQ(screen().row_text(3, 11, 15), "abcde");
    EXPECT_EQ(screen().row_text(4, 11, 15), "fgh  ");
    out_text("\nXY");  // below the last row: the window scrolls up one row
    EXPECT_EQ(screen().row_text(3, 11, 15), "fgh  ");
    EXPECT_EQ(screen().row_text(4, 11, 15), "XY   ");
    EXPECT_EQ(screen().row_text(1, 1, 7), "outside");
    out_text("\rZ");
    EXPECT_EQ(screen().row_text(4, 11, 15), "ZY   ");
}

TEST_F(ScreenTest, AFullRowDoesNotLeaveAnEmptyRowBeforeTheNextLine) {
    set_text_window(3, 1, 6, 5);
    out_text("abcde\nfg");
    EXPECT_EQ(screen().row_text(3, 1, 5), "abcde");
    EXPECT_EQ(screen().row_text(4, 1, 5), "fg   ");
}

TEST_F(ScreenTest, ClearingTheWindowLeavesTheRestAndHomesBothPositions) {
    set_text_window(1, 1, 25, 80);
    out_text("keep");
    set_text_window(10, 10, 12, 20);
    out_text("gone");
    set_text_position(3, 5);
    clear_screen(CLEAR_WINDOW);
    EXPECT_EQ(screen().row_text(10, 10, 13), "    ");
    EXPECT_EQ(screen().row_text(1, 1, 4), "keep");
    EXPECT_EQ(screen().text_position, (ScreenPosition{10, 10}));
    EXPECT_EQ(screen().console_cursor, (ScreenPosition{10, 10}));
    clear_screen(CLEAR_WHOLE_SCREEN);
    EXPECT_EQ(screen().row_text(1, 1, 4), "    ");
    EXPECT_EQ(screen().console_cursor, (ScreenPosition{10, 10}));
}

TEST_F(ScreenTest, TheTwoPositionsAdvanceSeparately) {
    set_text_window(10, 10, 20, 40);
    set_text_position(2, 3);
    out_text("abc");
    write_console("X\nY");
    // The console is not confined to the window: its line end goes to column 1.
    EXPECT_EQ(screen().at(11, 12).character, 'X');
    EXPECT_EQ(screen().at(12, 1).character, 'Y');
    out_text("d");
    EXPECT_EQ(screen().row_text(11, 12, 15), "Xbcd");
    EXPECT_EQ(screen().text_position, (ScreenPosition{11, 16}));
    EXPECT_EQ(screen().console_cursor, (ScreenPosition{12, 2}));
}

TEST_F(ScreenTest, TheConsoleScrollsTheWholeScreenBelowRow25) {
    set_text_window(1, 1, 25, 80);
    out_text("top");
    set_text_position(25, 1);
    write_console("last\nnext");
    EXPECT_EQ(screen().row_text(24, 1, 4), "last");
    EXPECT_EQ(screen().row_text(25, 1, 4), "next");
    EXPECT_EQ(screen().row_text(1, 1, 3), "   ");
}

TEST_F(ScreenTest, TextColorIsKeptPerCellAndTheOldColorIsGivenBack) {
    EXPECT_EQ(set_text_color(2), 15);
    out_text("g");
    EXPECT_EQ(set_text_color(5), 2);
    out_text("m");
    EXPECT_EQ(screen().at(1, 1).color, 2);
    EXPECT_EQ(screen().at(1, 2).color, 5);
    EXPECT_EQ(set_background_color(6), 0);
    EXPECT_EQ(set_background_color(0), 6);
}

TEST_F(ScreenTest, UnprintableBytesShowAsQuestionMarks) {
    out_text("a\tb\x7f");
    EXPECT_EQ(screen().row_text(1, 1, 4), "a?b?");
}

}  // namespace
