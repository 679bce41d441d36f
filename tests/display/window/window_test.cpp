// The window backend in this test program, on a private X server: what the
// window shows, the keys it delivers, and closing it.
#include "display/window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "core/keyboard.h"
#include "core/virtual_screen.h"
#include "display/window/window_checks.h"
#include "display/window/window_fonts.h"

namespace {

// Runs the window inside the test process: keys go in as events on SDL's queue, pixels come back
// through the X server. Tests draw on screen, call shown to get the picture, and read typed input
// through keyboard.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why_not;
        if (!start_private_display(why_not)) GTEST_SKIP() << "no X display for the window: " << why_not;
        auto opened = WindowBackend::open(screen, why_not, "", built_window_module());
        ASSERT_TRUE(opened) << why_not;
        // Taken before the move, which leaves opened empty. It keeps the WindowBackend type for
        // the tests, while owned holds the object as a Backend.
        window = opened.get();
        owned = std::move(opened);
        keyboard.emplace(*owned);
    }
    void TearDown() override {
        // The reverse of SetUp: the keyboard refers to the backend, so it goes first.
        keyboard.reset();
        owned.reset();
    }

    VirtualScreen screen;  // the window's, dropped after it

    // Looked up at each call and not kept, so it still serves after suspend and resume; 0 when
    // there is no such window.
    static unsigned long x_window() { return find_window("Quorvik Plus"); }

    // Shows the screen and takes the window's picture once it has the size asked for.
    Screenshot shown(int width, int height) {
        Screenshot shot;
        // The X server carries out a resize in its own time, so showing and capturing are
        // repeated, 100 times 20 ms or about two seconds. If the size never comes, the checks
        // below fail but the last shot is still returned.
        for (int tries = 0; tries < 100; ++tries) {
            window->show(FrameReason::KEY);
            if (capture_window(x_window(), shot) && shot.width == width && shot.height == height) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(shot.width, width);
        EXPECT_EQ(shot.height, height);
        return shot;
    }

    // SDL reports typed characters as text events and keys such as Return or the arrows as key
    // events, so the tests need both helpers. Text longer than the event's fixed field is cut.
    static void push_text(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        SDL_PushEvent(&event);
    }
    // Sends the press only, with no release after it.
    static void push_key(SDL_Keycode key, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = code;
        SDL_PushEvent(&event);
    }
    // The event SDL itself posts when its last window is closed, so no X window is touched.
    static void push_close() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }

    WindowBackend* window = nullptr;
    std::unique_ptr<Backend> owned;    // the window, dropped before its screen
    std::optional<Keyboard> keyboard;  // reads through it
};

// A problem as the drill draws one: green digits, a magenta one being worked,
// a red lender, a sentence in the message window, on background value 6.
void draw_a_problem(VirtualScreen& screen) {
    screen.set_video_mode(14);
    screen.set_background_color(6);
    screen.set_text_color(2);
    // Positions that follow count from this text window's corner: (2, 14) is screen row 3 + 2 - 1
    // = 4, column 28 + 14 - 1 = 41.
    screen.set_text_window(3, 28, 15, 50);
    screen.set_text_position(2, 14);
    screen.out_text("4 7");
    screen.set_text_position(3, 12);
    screen.out_text("+ 3 8");
    screen.set_text_position(4, 12);
    screen.out_text("-----");
    screen.set_text_color(5);
    screen.set_text_position(2, 18);
    screen.out_text("7");
    screen.set_text_color(4);
    screen.set_text_position(2, 14);
    // Written over the green 4 at the same place: the character stays and only its colour changes.
    screen.out_text("4");
    screen.set_text_color(2);
    screen.set_text_window(18, 2, 24, 74);
    screen.out_text("Add the ones column first: 7 + 8 = 15. Write the 5, carry the 1.");
    screen.set_text_window(4, 18, 6, 22);
    screen.out_text("1");
}

TEST_F(WindowTest, ADrawnProblemShowsCellByCellInTheEgaColoursAndTheConsoleFont) {
    draw_a_problem(screen);
    // The height comes from 25 rows of 8 glyph rows, each drawn twice, at scale 2: 25 * 8 * 2 * 2
    // = 800.
    Screenshot shot = shown(1280, 800);  // 640 x 400 at scale 2 on the 1600 x 1200 display
    std::vector<std::string> wrong = cells_not_shown(shot, screen, font_or_fail(SHORT_CELL_FONT),
                                                     PictureSpot{2, 0, 0, 8, 2}, RED_6_OF_63);
    // The message is put together only when the check fails, so front is never asked of an empty
    // list.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " cells differ, the first " << wrong.front();
    // Row 4 from column 41, which is index 40: "4 7" fills columns 41 to 43 and the magenta 7, at
    // position 18, stands in column 45. Colour plays no part in this reading.
    EXPECT_EQ(shown_row(shot, 4, font_or_fail(SHORT_CELL_FONT), PictureSpot{2, 0, 0, 8, 2}, RED_6_OF_63).substr(40, 5),
              "4 7 7");
}

// Each picture draws only what changed: a change after the first picture is
// shown, whether a few cells or, with the background, every cell.
TEST_F(WindowTest, ChangesAfterThePictureAreShownCellByCell) {
    draw_a_problem(screen);
    // Called for its effect: it puts up the first picture, against which the later changes are
    // made.
    shown(1280, 800);
    ConsoleFont font = font_or_fail(SHORT_CELL_FONT);
    // Needed again because draw_a_problem leaves a small text window active. Position (5, 18) is
    // then screen row 7, column 45, index 44 below.
    screen.set_text_window(3, 28, 15, 50);
    screen.set_text_position(5, 18);
    screen.out_text("5");
    Screenshot shot = shown(1280, 800);
    EXPECT_EQ(shown_row(shot, 7, font, PictureSpot{2, 0, 0, 8, 2}, RED_6_OF_63).substr(44, 1), "5");
    EXPECT_TRUE(cells_not_shown(shot, screen, font, PictureSpot{2, 0, 0, 8, 2}, RED_6_OF_63).empty());
    // No character changes here, yet the pixels of every cell must follow the new background.
    screen.set_background_color(0);
    shot = shown(1280, 800);
    std::vector<std::string> wrong = cells_not_shown(shot, screen, font, PictureSpot{2, 0, 0, 8, 2}, 0x000000);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " cells differ, the first " << wrong.front();
}

TEST_F(WindowTest, TheInstallerScreenIsSixFortyByThreeFiftyInTallCells) {
    screen.set_video_mode(16);
    screen.set_text_color(3);
    screen.set_text_position(5, 10);
    screen.out_text("Installation Complete.............");
    // Here a cell has 14 glyph rows drawn once: 25 * 14 * 2 = 700.
    Screenshot shot = shown(1280, 700);
    std::vector<std::string> wrong = cells_not_shown(shot, screen, font_or_fail(TALL_CELL_FONT),
                                                     PictureSpot{2, 0, 0, 14, 1}, 0x000000);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " cells differ, the first " << wrong.front();
}

TEST_F(WindowTest, AResizedWindowTakesTheLargestScaleThatFitsCentredOnBlack) {
    draw_a_problem(screen);
    shown(1280, 800);
    // The spots are worked out by hand. 1400 x 900 holds 1280 x 800 at scale 2, leaving (1400 -
    // 1280) / 2 = 60 and (900 - 800) / 2 = 50. For 1000 x 560 the height decides: 560 / 400 = 1.4,
    // a picture 896 wide, so left is 52. For 1100 x 600 it is 1.5, 960 wide, left 70.
    struct Case {
        int width, height;
        PictureSpot spot;
    };
    // Whole from 2 up; below, the fraction that fits, every pixel the glyph's or the background's.
    for (const Case& c : {Case{1400, 900, {2, 60, 50, 8, 2}}, Case{1000, 560, {1.4, 52, 0, 8, 2}},
                          Case{1100, 600, {1.5, 70, 0, 8, 2}}}) {
        SDL_SetWindowSize(static_cast<SDL_Window*>(window->sdl_window()), c.width, c.height);
        Screenshot shot = shown(c.width, c.height);
        std::vector<std::string> wrong =
            cells_not_shown(shot, screen, font_or_fail(SHORT_CELL_FONT), c.spot, RED_6_OF_63);
        EXPECT_TRUE(wrong.empty()) << c.width << "x" << c.height << ": " << wrong.size() << " cells differ";
        // Points at the left edge, just left of the picture, in the bottom right corner and just
        // above the picture; those touching it catch a picture one pixel off. With top 0 there is
        // nothing above, y is -1 and the point is skipped.
        for (auto [x, y] : {std::pair{0, c.height / 2}, std::pair{c.spot.left - 1, c.height / 2},
                            std::pair{c.width - 1, c.height - 1}, std::pair{c.width / 2, c.spot.top - 1}})
            if (y >= 0) {
                EXPECT_EQ(shot.at(x, y), 0x000000u) << "border at " << x << "," << y;
            }
    }
}

TEST_F(WindowTest, KeysGoToReadKeyAndTypedLinesEchoWithBackspaceUntilReturn) {
    screen.set_video_mode(14);
    screen.write_console("Enter test number from 1 to 32000 ");
    // All the events are queued before the first read, so their order alone decides which call
    // gets what: three for read_key, the rest for the typed line.
    push_text("g");
    push_key(SDLK_UP, SDL_SCANCODE_UP);
    push_key(SDLK_RETURN);
    push_text("4");
    // One event with two characters; both must arrive. The line goes 4, 45x, 45 after the
    // backspace, then 456.
    push_text("5x");
    push_key(SDLK_BACKSPACE);
    push_key(SDLK_LEFT, SDL_SCANCODE_LEFT);  // nothing to echo in a line
    push_text("6");
    push_key(SDLK_RETURN);
    EXPECT_EQ(keyboard->read_key(), 'g');
    EXPECT_EQ(keyboard->read_key(), 0);  // an arrow: no character, as on the BIOS keyboard
    EXPECT_EQ(keyboard->read_key(), '\r');
    std::int16_t number = 0;
    keyboard->read_number(number);
    EXPECT_EQ(number, 456);
    // The prompt takes 34 columns, so the number stands in 35 to 37, the 6 where the x was, and
    // column 38 is blank.
    EXPECT_EQ(screen.row_text(1, 1, 38), "Enter test number from 1 to 32000 456 ");  // the x erased
    EXPECT_EQ(screen.console_cursor, (ScreenPosition{2, 1}));
    // read_number stops at the end of the line without taking it, so the newline is still there
    // for the next read.
    EXPECT_EQ(keyboard->read_char(), '\n');
}

TEST_F(WindowTest, KeypadEnterIsReturnForAKeyAndEndsATypedLine) {
    screen.set_video_mode(14);
    // SDL gives the keypad's Enter a key code different from Return's, so it is tried in both
    // uses: once as a single key, once at the end of a line.
    push_key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
    push_text("7");
    push_key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(keyboard->read_key(), '\r');
    std::int16_t number = 0;
    keyboard->read_number(number);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(screen.console_cursor, (ScreenPosition{2, 1}));
}

TEST_F(WindowTest, AProgramStartedByACommandTakesTheScreenAndGivesItBack) {
    draw_a_problem(screen);
    shown(1280, 800);
    window->suspend();
    // The server takes the window down in its own time, so its absence is waited for, about two
    // seconds at most.
    for (int tries = 0; tries < 100 && x_window(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(x_window(), 0u) << "the window is still up";
    window->resume();
    // Nothing was drawn on the screen in between, so resume has to bring back the whole picture
    // and not just changes.
    Screenshot shot = shown(1280, 800);
    EXPECT_TRUE(cells_not_shown(shot, screen, font_or_fail(SHORT_CELL_FONT), PictureSpot{2, 0, 0, 8, 2},
                                RED_6_OF_63)
                    .empty());
}

TEST_F(WindowTest, ClosingTheWindowEndsTheInputEvenInTheMiddleOfALine) {
    screen.set_video_mode(14);
    push_text("12");
    push_close();
    // The "12" has no Return after it, and the half line is not handed over: the read throws.
    EXPECT_THROW(keyboard->read_char(), InputEnded);
    // Only one close event was pushed, so the second read can throw only if the end is remembered.
    EXPECT_THROW(keyboard->read_key(), InputEnded);  // and stays ended
}

}  // namespace

namespace {

// A 1366 x 768 laptop: no whole scale of 2 fits, and the window opens with
// the largest fraction that does instead of at 640 x 400.
TEST(WindowOpen, OnALaptopScreenThePictureIsAtLeastHalfAgainAsLarge) {
    std::string why_not;
    std::string laptop = start_laptop_display(why_not);
    if (laptop.empty()) GTEST_SKIP() << "no X display for the window: " << why_not;
    // Copied into a string because setenv may overwrite what getenv points to; put back at the end
    // for the tests that follow.
    std::string display = std::getenv("DISPLAY");
    setenv("DISPLAY", laptop.c_str(), 1);
    VirtualScreen screen;
    auto opened = WindowBackend::open(screen, why_not, "", built_window_module());
    ASSERT_TRUE(opened) << why_not;
    WindowBackend* window = opened.get();
    draw_a_problem(screen);
    Screenshot shot;
    for (int tries = 0; tries < 100; ++tries) {
        window->show(FrameReason::KEY);
        // Only a width above 640 is waited for, since the exact size is left to the window; the
        // checks below set its limits.
        if (capture_window(find_window("Quorvik Plus"), shot) && shot.width > 640) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(shot.width, 640 * 3 / 2);
    EXPECT_LE(shot.width, 1366);
    EXPECT_LE(shot.height, 768);
    // Worked out from the size captured, with the program's own place_picture: this checks the
    // cells at that scale, not the placement rule.
    Placement place = place_picture(shot.width, shot.height, picture_geometry(14));
    std::vector<std::string> wrong = cells_not_shown(shot, screen, font_or_fail(SHORT_CELL_FONT),
                                                     PictureSpot{place.scale, place.x, place.y, 8, 2}, RED_6_OF_63);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " cells differ, the first " << wrong.front();
    // Closes the window while DISPLAY still names the server it is on.
    opened.reset();
    setenv("DISPLAY", display.c_str(), 1);
}

TEST(WindowOpen, AMissingConsoleFontIsNamedAndNoWindowOpens) {
    std::string why_not;
    VirtualScreen screen;
    // The folder is passed in, so the test does not depend on which fonts the machine has.
    EXPECT_FALSE(WindowBackend::open(screen, why_not, "/nonexistent/consolefonts", built_window_module()));
    EXPECT_NE(why_not.find("/nonexistent/consolefonts/Lat15-VGA8.psf.gz"), std::string::npos) << why_not;
}

}  // namespace
