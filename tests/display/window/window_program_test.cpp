// A real tutor program started with QUORVIK_DISPLAY=window on a private X
// server: typed at through the server, read from the window's pixels, ended
// by its menu and by the window's close button.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "display/window/window_checks.h"
#include "display/window/window_fonts.h"
#include "display/window/window_device.h"
#include "support/session.h"
#include "support/temporary_directory.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// The limit for each single wait, not for a whole test.
constexpr auto PATIENCE = std::chrono::seconds(15);

// Each test has a program of its own: SetUp spawns it and waits for its window, the test types and
// reads pixels, ended collects a program that quits by itself, and TearDown kills one that is
// still running.
class WindowProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why_not;
        // A skip leaves SetUp here, yet TearDown still runs; it then finds child 0 and an empty
        // errors_path and does nothing.
        if (!start_private_display(why_not)) GTEST_SKIP() << "no X display for the window: " << why_not;
        // The process id keeps test programs running side by side from sharing the file. Tests
        // within one process reuse the name, and O_TRUNC empties it for each.
        errors_path = (std::filesystem::temp_directory_path() / ("quorvik-window-" + std::to_string(getpid()))).string();
        // Set in this process because the child is handed this process's environ.
        setenv("QUORVIK_DISPLAY", "window", 1);
        setenv("LSAN_OPTIONS", window_leak_options(), 1);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // With no input and its output thrown away, the program can be typed at and read only
        // through its window. Its error output goes to the file that errors reads.
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The this-> reaches the method past the local string of the same name. A local copy is
        // needed because the argument array takes writable char pointers.
        std::string program = this->program();
        char* arguments[] = {program.data(), nullptr};
        // posix_spawn returns the error number itself, 0 for success.
        ASSERT_EQ(posix_spawn(&child, program.c_str(), &files, nullptr, arguments, environ), 0);
        posix_spawn_file_actions_destroy(&files);
        // The child has its copy by now; programs started later from this process must not inherit
        // the choice.
        unsetenv("QUORVIK_DISPLAY");
        auto deadline = Clock::now() + PATIENCE;
        // The window appears some time after the spawn, so it is looked for every 20 ms; 0 means
        // not there yet.
        while (!(window = find_window("Quorvik Plus - addition")) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(window, 0u) << "no window; the program said: " << errors();
    }
    void TearDown() override {
        // The test for 0 matters: kill with process id 0 would signal this test's whole process
        // group. The waitpid after it collects the killed child, so no zombie is left.
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (!errors_path.empty()) std::filesystem::remove(errors_path);
    }

    // SetUp calls this, not a constructor, so a derived fixture's override takes effect.
    virtual std::string program() const { return std::string(QUORVIK_BIN_DIR) + "/addition"; }

    // Reads the file afresh at each call, so it gives what the program has written up to that
    // moment.
    std::string errors() const {
        std::ifstream in(errors_path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Waits until some row of the window shows the text.
    bool window_shows(const std::string& text) {
        ConsoleFont font = font_or_fail(SHORT_CELL_FONT);
        auto deadline = Clock::now() + PATIENCE;
        while (Clock::now() < deadline) {
            Screenshot shot;
            // The spot below is for scale 2, 640 * 2 = 1280, so a shot of another width is passed
            // over and tried again. The text must lie within one row, on a black background.
            if (capture_window(window, shot) && shot.width == 1280)
                for (int row = 1; row <= SCREEN_ROWS; ++row)
                    if (shown_row(shot, row, font, PictureSpot{2, 0, 0, 8, 2}, 0x000000).find(text) != std::string::npos)
                        return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The exit status, -1 when the program has not ended in time (it is then killed).
    int ended() {
        auto deadline = Clock::now() + PATIENCE;
        while (Clock::now() < deadline) {
            int status = 0;
            // With WNOHANG the call returns 0 while the program still runs, which keeps the loop
            // going until the deadline.
            if (waitpid(child, &status, WNOHANG) == child) {
                // The process id is free for reuse once collected, so TearDown must not signal it.
                child = 0;
                // A death by signal is told apart as the shell does it: SIGKILL, 9, gives 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // child stays set here, and that is what makes TearDown kill the program.
        return -1;
    }

    pid_t child = 0;
    unsigned long window = 0;
    std::string errors_path;
};

TEST_F(WindowProgram, TheTutorIsTypedAtInItsWindowAndQuitsFromItsMenu) {
    // Waiting for each prompt before typing keeps the keys from arriving ahead of the question
    // they answer; the ASSERT stops the test where the program got stuck.
    ASSERT_TRUE(window_shows("Enter test number from 1 to 32000"));
    type_into(window, "1234\n");
    ASSERT_TRUE(window_shows("Press Enter to continue"));
    type_into(window, "\n");
    ASSERT_TRUE(window_shows("Press CAP Lock and select an option"));
    type_into(window, "Q");
    EXPECT_EQ(ended(), 0) << errors();
    EXPECT_EQ(errors(), "");
}

// The desktop puts the window under its menu entry by the class the entry names.
TEST_F(WindowProgram, ItsClassIsTheOneItsDesktopEntryNamesAndItHasAnIcon) {
    std::ifstream entry(std::string(QUORVIK_SOURCE_DIR) + "/desktop/quorvik-plus-addition.desktop");
    std::string line, startup_class;
    // rfind with position 0 matches only at the start of the line, so the text elsewhere in a line
    // does not count.
    while (std::getline(entry, line))
        if (line.rfind("StartupWMClass=", 0) == 0) startup_class = line.substr(line.find('=') + 1);
    ASSERT_FALSE(startup_class.empty());
    EXPECT_EQ(window_class(window), startup_class);
    auto [width, height] = window_icon_size(window);
    EXPECT_GE(width, 16);
    EXPECT_EQ(width, height);
}

TEST_F(WindowProgram, TheCursorBlinksWhereTheLineIsTyped) {
    ASSERT_TRUE(window_shows("Enter test number from 1 to 32000"));
    type_into(window, "12");
    // The prompt has no "12" in it, so it cannot be mistaken for the echo.
    ASSERT_TRUE(window_shows("12"));  // echoed on row 2, under the prompt
    // Over a second and a half the picture changes, and only in the cell after the "12"
    // (row 2, column 3), in its last two glyph rows: window rows 56 to 63 at scale 2.
    Screenshot first;
    ASSERT_TRUE(capture_window(window, first));
    bool changed = false;
    auto deadline = Clock::now() + std::chrono::milliseconds(1500);
    while (!changed && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Screenshot later;
        ASSERT_TRUE(capture_window(window, later));
        // The loops below use the same x and y in both shots, so their sizes must agree.
        ASSERT_EQ(later.pixels.size(), first.pixels.size());
        for (int y = 0; y < first.height; ++y)
            for (int x = 0; x < first.width; ++x)
                if (first.at(x, y) != later.at(x, y)) {
                    changed = true;
                    // Column 3 begins at (3 - 1) * 8 * 2 = 32 and is 16 window pixels wide.
                    EXPECT_TRUE(x >= 32 && x < 48 && y >= 56 && y < 64) << "changed at " << x << "," << y;
                }
    }
    // The place is checked only for pixels that differ, so a picture that never changes would pass
    // without this.
    EXPECT_TRUE(changed) << "the cursor does not blink";
}

TEST_F(WindowProgram, TheCloseButtonEndsTheProgramCleanlyAtAnyRead) {
    ASSERT_TRUE(window_shows("Enter test number from 1 to 32000"));
    type_into(window, "12");  // half a line typed
    // No Return has been sent, so the request reaches the program while its line is unfinished.
    ask_to_close(window);
    EXPECT_EQ(ended(), 0) << errors();
    EXPECT_EQ(errors(), "");  // the sanitizer build: no leak reported either
}

// The diskette's own stripped tutor, copied with the window module to a directory of their own.
class CopiedProgram : public WindowProgram {
protected:
    // Runs before SetUp, so both files are in place when the program is spawned. The directory
    // object lives until the fixture is destroyed, after TearDown has ended the child.
    CopiedProgram() {
        for (const char* file : {"addition", WINDOW_MODULE})
            std::filesystem::copy_file(DISKETTE / file, copy / file);
    }
    std::string program() const override { return (copy / "addition").string(); }

    // The dist folder is a sibling of the folder of built programs.
    const std::filesystem::path DISKETTE = std::filesystem::path(QUORVIK_BIN_DIR).parent_path() / "dist";
    TemporaryDirectory copy;
};

TEST_F(CopiedProgram, FindsItsWindowModuleBesideIt) {
    ASSERT_TRUE(window_shows("Enter test number from 1 to 32000"));
    type_into(window, "1234\n");
    EXPECT_TRUE(window_shows("Press Enter to continue"));
}

TEST(WindowChoice, WithoutItsWindowModuleTheProgramSaysSoAndGoesOnWithoutTheWindow) {
    // An installed module could be found there, and the message this test expects would not come.
    if (std::filesystem::exists(std::string(QUORVIK_MODULE_DIRECTORY) + "/" + WINDOW_MODULE))
        GTEST_SKIP() << "a window module is installed on this machine";
    TemporaryDirectory alone;
    std::filesystem::copy_file(std::string(QUORVIK_BIN_DIR) + "/addition", alone / "addition");
    // DISPLAY is given so that the complaint has to be about the module and not about a missing
    // display.
    ProgramRun run = run_headless((alone / "addition").string(), "1234\nQ", {{"QUORVIK_DISPLAY", "window"}, {"DISPLAY", ":0"}});
    EXPECT_NE(run.error_output.find("Quorvik Plus cannot open its window: the window module quorvik-window.so is "
                                    "neither beside the program"),
              std::string::npos)
        << run.error_output;
    EXPECT_EQ(run.exit_status, 0);
    ASSERT_FALSE(run.frames.empty());
    // The last frame shows the menu, so the program took the number and went on after its
    // complaint.
    EXPECT_TRUE(run.frames.back().contains("Press CAP Lock and select an option"));
}

// Only the window module brings SDL2 and X11: the programs themselves do without.
TEST(WindowChoice, TheProgramsNeedNeitherSdlNorX11) {
    for (const char* program : {"addition", "subtraction", "multiplication", "division", "installer", "QUORVIK.EXE", "ZORUR"}) {
        // ldd lists indirect libraries too. Its error output is joined in, so a failed check
        // prints the reason.
        std::string command = std::string("ldd '") + QUORVIK_BIN_DIR + "/" + program + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string needed;
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) needed.append(buffer, n);
        pclose(pipe);
        // Shows that ldd really listed something: without it, empty output would pass the two
        // checks below.
        EXPECT_NE(needed.find("libc.so"), std::string::npos) << program << ": " << needed;
        EXPECT_EQ(needed.find("libSDL2"), std::string::npos) << program << ": " << needed;
        EXPECT_EQ(needed.find("libX11"), std::string::npos) << program << ": " << needed;
    }
}

TEST(WindowChoice, WithoutADisplayTheProgramSaysSoAndGoesOnWithoutTheWindow) {
    // The variables are emptied so that no display or driver from the environment running the
    // tests reaches the program.
    ProgramRun run = run_headless("addition", "1234\nQ",
                                  {{"QUORVIK_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                                   {"SDL_VIDEODRIVER", ""}});
    EXPECT_NE(run.error_output.find("Quorvik Plus cannot open its window: no display"), std::string::npos)
        << run.error_output;
    EXPECT_EQ(run.exit_status, 0);
    ASSERT_FALSE(run.frames.empty());
    EXPECT_TRUE(run.frames.back().contains("Press CAP Lock and select an option"));
}

TEST(WindowChoice, AnUnknownDisplayChoiceIsNamedAndTheUsualOneTaken) {
    ProgramRun run = run_headless("addition", "1234\nQ", {{"QUORVIK_DISPLAY", "telly"}});
    // The message must quote the value given, so that a mistyped choice can be recognised.
    EXPECT_NE(run.error_output.find("\"telly\""), std::string::npos) << run.error_output;
    EXPECT_TRUE(run.frames.back().contains("Press CAP Lock and select an option"));
}

}  // namespace
