// The terminal's rules that need no terminal: what the typed codes mean,
// which terminals can show the lesson, and how a colour looks on each.
#include "display/terminal/terminal.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/keyboard.h"

namespace {

constexpr int TIMEOUT = -2;  // in a script of codes: nothing more came in time

std::vector<int> decode(const std::vector<int>& codes) {
    KeyDecoder decoder;
    std::vector<int> keys;
    for (int code : codes) {
        if (code == TIMEOUT)
            decoder.time_out();
        else
            decoder.feed(from_curses(code));
        while (decoder.has_key()) keys.push_back(decoder.take_key());
    }
    return keys;
}

std::vector<int> bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct KeysCase {
    const char* name;
    std::vector<int> codes;
    std::vector<int> keys;
    friend void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }
};

class KeyDecoding : public ::testing::TestWithParam<KeysCase> {};

TEST_P(KeyDecoding, TypedCodesGiveTheKeysTheProgramsRead) { EXPECT_EQ(decode(GetParam().codes), GetParam().keys); }

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDecoding,
    ::testing::Values(
        KeysCase{"digits_and_return", bytes("12\r"), {'1', '2', '\r'}},
        KeysCase{"line_feed_is_return", bytes("\n"), {'\r'}},
        KeysCase{"both_backspaces", {127, 8, KEY_BACKSPACE}, {8, 8, 8}},
        // the keypad in application mode, as tmux and screen pass it on
        KeysCase{"keypad_digits", bytes("\x1bOq\x1bOr\x1bOp\x1bOy"), {'1', '2', '0', '9'}},
        KeysCase{"keypad_enter", bytes("\x1bOM"), {'\r'}},
        KeysCase{"curses_keypad_enter", {KEY_ENTER}, {'\r'}},
        KeysCase{"keypad_signs", bytes("\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn"), {'+', '-', '*', '/', '.'}},
        KeysCase{"every_keypad_key",
                 bytes("\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"
                       "\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn\x1bOl\x1bOX\x1bOM"),
                 {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '-', '*', '/', '.', ',', '=', '\r'}},
        KeysCase{"test_number_on_the_keypad", bytes("\x1bOw\x1bOx\x1bOM"), {'7', '8', '\r'}},
        // an extended key reads as 0 in the low byte, as the BIOS read gives it
        KeysCase{"curses_arrows_and_function_keys", {KEY_LEFT, KEY_UP, KEY_F(1), KEY_F(9), KEY_HOME},
                 {EXTENDED_KEY, EXTENDED_KEY, EXTENDED_KEY, EXTENDED_KEY, EXTENDED_KEY}},
        KeysCase{"unnamed_arrow_sequences", bytes("\x1bOA\x1b[1;5C7"), {EXTENDED_KEY, EXTENDED_KEY, '7'}},
        KeysCase{"escape_alone", {27, TIMEOUT, 'Q'}, {27, 'Q'}},
        KeysCase{"escape_then_a_letter", bytes("\x1bG"), {27, 'G'}},
        KeysCase{"escape_twice", {27, 27, TIMEOUT}, {27, 27}},
        KeysCase{"sequence_cut_short", {27, 'O', TIMEOUT, '5'}, {27, 'O', '5'}},
        KeysCase{"control_sequence_cut_by_return", bytes("\x1b[2\r"), {27, '[', '2', '\r'}},
        KeysCase{"ctrl_c_stays_a_key", {3}, {3}}),
    [](const ::testing::TestParamInfo<KeysCase>& param_info) { return std::string(param_info.param.name); });

// Ctrl-C typed while a command works stops it: the keys typed before it go
// with it, those typed after it are read next.
TEST(KeyDecoderCtrlC, TakenWithTheKeysBeforeItAndOnlyWhenTyped) {
    KeyDecoder decoder;
    for (int code : bytes("y\r")) decoder.feed(code);
    EXPECT_FALSE(decoder.take_ctrl_c());
    EXPECT_EQ(decoder.take_key(), 'y');  // nothing was taken away
    for (int code : bytes("\r7\x03x")) decoder.feed(code);
    EXPECT_TRUE(decoder.take_ctrl_c());
    ASSERT_TRUE(decoder.has_key());
    EXPECT_EQ(decoder.take_key(), 'x');
    EXPECT_FALSE(decoder.has_key());
}

struct ShortfallCase {
    const char* term;
    TerminalAbilities abilities;
    bool can_show;
};

TEST(TerminalShortfall, OnlyATerminalThatPlacesTheCursorShowsTheLesson) {
    const ShortfallCase cases[] = {
        {"xterm", {}, true},
        {"vt100", {}, true},  // no colours, but the cursor goes anywhere
        {"dumb", {.cursor_addressing = false}, false},
        {"no-such-terminal", {.described = false}, false},
        {"", {.described = false}, false},
    };
    for (const ShortfallCase& c : cases) {
        std::string why = terminal_shortfall(c.term, c.abilities);
        EXPECT_EQ(why.empty(), c.can_show) << c.term;
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.term;  // one line
        if (!c.can_show && *c.term) {
            EXPECT_NE(why.find(c.term), std::string::npos) << why;  // names the terminal it cannot use
        }
    }
}

struct TerminalRun {
    int exit_status = -1;  // -1 when a signal ended it
    int signal = 0;        // the signal that ended it
    std::string output;
    termios modes_after{};  // the terminal's modes once it had ended
};

constexpr int GIVE_UP_MILLISECONDS = 20000;

// What is typed once the output shows the prompt.
using Step = std::pair<const char*, std::string>;

// A real program (in build/bin, or a path) with a pseudo-terminal of 80 x 25
// (or the size given) as its standard input and output, typed at step by step.
TerminalRun run_on_terminal(const std::string& program, const char* term, std::vector<Step> steps,
                            winsize size = {25, 80, 0, 0}, const std::vector<std::string>& arguments = {}) {
    int terminal = -1;
    pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
    if (child == 0) {
        setenv("TERM", term, 1);
        unsetenv("QUORVIK_DISPLAY");
        rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);  // a crash tested leaves no core file
        std::string path = program.find('/') == std::string::npos ? std::string(QUORVIK_BIN_DIR) + "/" + program : program;
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    TerminalRun run;
    if (child < 0) return run;
    std::size_t typed_at = 0;  // the next prompt is looked for after what came before the last typing
    char buffer[4096];
    for (;;) {
        pollfd ready{terminal, POLLIN, 0};
        if (poll(&ready, 1, GIVE_UP_MILLISECONDS) == 0) {
            kill(child, SIGKILL);  // it waits for a learner instead of ending
            break;
        }
        ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n > 0) {
            run.output.append(buffer, static_cast<std::size_t>(n));
            if (!steps.empty() && run.output.find(steps.front().first, typed_at) != std::string::npos) {
                const std::string& typed = steps.front().second;
                ssize_t written = write(terminal, typed.data(), typed.size());
                EXPECT_EQ(written, static_cast<ssize_t>(typed.size()));
                typed_at = run.output.size();
                steps.erase(steps.begin());
            }
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // the program has ended and closed the terminal
        }
    }
    tcgetattr(terminal, &run.modes_after);
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}

TerminalRun run_on_terminal(const std::string& program, const char* term, const char* prompt = nullptr,
                            const std::string& typed = "") {
    return run_on_terminal(program, term, prompt ? std::vector<Step>{{prompt, typed}} : std::vector<Step>{});
}

TEST(PoorTerminal, ATerminalThatCannotShowTheScreenGetsOneLineAndAFailingExit) {
    for (const char* term : {"dumb", "no-such-terminal"}) {
        TerminalRun run = run_on_terminal("addition", term);
        EXPECT_EQ(run.exit_status, 1) << term;
        EXPECT_NE(run.output.find(std::string("TERM=") + term), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Enter test number"), std::string::npos) << run.output;  // no lesson run blind
        std::size_t line_end = run.output.find('\n');
        EXPECT_EQ(line_end, run.output.size() - 1) << run.output;  // the pty turns it into CR LF
    }
}

// A terminal can go without a hang-up reaching the program (it is not the
// program's controlling terminal): the program still ends, as on a hang-up.
TEST(VanishedTerminal, ATerminalThatGoesEndsTheProgram) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int terminal = -1, program_side = -1;
    ASSERT_EQ(openpty(&terminal, &program_side, nullptr, nullptr, &size), 0);
    pid_t child = fork();
    if (child == 0) {
        setsid();  // a session of its own without a controlling terminal: no hang-up will come
        dup2(program_side, 0);
        dup2(program_side, 1);
        dup2(program_side, 2);
        close(terminal);
        close(program_side);
        setenv("TERM", "xterm", 1);
        unsetenv("QUORVIK_DISPLAY");
        std::string path = std::string(QUORVIK_BIN_DIR) + "/addition";
        execl(path.c_str(), "addition", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    close(program_side);
    std::string output;
    char buffer[4096];
    while (output.find("Enter test number") == std::string::npos) {
        pollfd ready{terminal, POLLIN, 0};
        if (poll(&ready, 1, GIVE_UP_MILLISECONDS) <= 0) break;
        ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ASSERT_NE(output.find("Enter test number"), std::string::npos) << output;
    close(terminal);  // the window is closed
    int status = 0;
    pid_t ended = 0;
    for (int waited = 0; waited < GIVE_UP_MILLISECONDS && ended == 0; waited += 50) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) usleep(50 * 1000);
    }
    if (ended == 0) {
        kill(child, SIGKILL);  // it went on waiting on nothing
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the program had to be killed";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

TEST(PoorTerminal, ATerminalWithoutColoursRunsTheTutorAndCtrlCEndsIt) {
    TerminalRun run = run_on_terminal("addition", "vt100", "Enter test number", "\x03");
    EXPECT_EQ(run.exit_status, 128 + SIGINT);
}

// xterm's own sequences (its terminfo entry's cnorm, civis and rmcup).
const std::string SHOW_CURSOR = "\x1b[?25h";
const std::string HIDE_CURSOR = "\x1b[?25l";
const std::string LEAVE_ALTERNATE_SCREEN = "\x1b[?1049l";

TEST(TerminalAtTheEnd, TheCursorHiddenAtTheMenuShowsAgainOnceTheProgramHasEnded) {
    TerminalRun run = run_on_terminal("addition", "xterm", {{"Enter test number", "1\r"}, {"Press Enter", "\r"}, {"select an option", "Q"}});
    EXPECT_EQ(run.exit_status, 0);
    std::size_t hidden = run.output.rfind(HIDE_CURSOR);
    ASSERT_NE(hidden, std::string::npos) << "the menu waits for a key with the cursor hidden";
    EXPECT_NE(run.output.find(SHOW_CURSOR, hidden), std::string::npos);
    EXPECT_TRUE(run.modes_after.c_lflag & ICANON);
    EXPECT_TRUE(run.modes_after.c_lflag & ECHO);
}

// A crash gives the terminal back as the program found it (its modes, the
// cursor shown, the screen it had), and the program dies of it all the same.
TEST(TerminalAtACrash, TheTerminalIsRestoredThenTheCrashGoesOn) {
    struct Case {
        const char* key;
        int signal;
    };
    for (Case c : {Case{"S", SIGSEGV}, Case{"A", SIGABRT}, Case{"T", SIGABRT}}) {
        TerminalRun run = run_on_terminal(CRASHING_PROGRAM, "xterm", "Crash how?", c.key);
        EXPECT_EQ(run.signal, c.signal) << c.key;
        std::size_t asked = run.output.find("Crash how?");
        ASSERT_NE(asked, std::string::npos) << run.output;
        std::string after = run.output.substr(asked);
        EXPECT_NE(after.find(SHOW_CURSOR), std::string::npos) << c.key;
        EXPECT_NE(after.find(LEAVE_ALTERNATE_SCREEN), std::string::npos) << c.key;
        EXPECT_TRUE(run.modes_after.c_lflag & ICANON) << c.key;
        EXPECT_TRUE(run.modes_after.c_lflag & ECHO) << c.key;
    }
}

TEST(TerminalAtACrash, WhatNobodyCaughtIsToldOnTheRestoredTerminal) {
    TerminalRun run = run_on_terminal(CRASHING_PROGRAM, "xterm", "Crash how?", "T");
    std::size_t restored = run.output.rfind(LEAVE_ALTERNATE_SCREEN);
    ASSERT_NE(restored, std::string::npos);
    EXPECT_NE(run.output.find("nobody catches this", restored), std::string::npos) << run.output;
}

TEST(SmallTerminal, CtrlCEndsTheProgramEvenWhileTheWindowIsTooSmall) {
    TerminalRun run = run_on_terminal("addition", "xterm", {{"Quorvik Plus needs a window", "\x03"}}, {10, 40, 0, 0});
    EXPECT_EQ(run.exit_status, 128 + SIGINT);
}

// Ctrl-Z under a shell with job control: the terminal given back and the
// tutor stopped; fg takes the screen again, redrawn, and the lesson goes on.
TEST(SuspendedTutor, CtrlZStopsItWithTheTerminalRestoredAndFgRedrawsIt) {
    std::string script = "set -m; " + std::string(QUORVIK_BIN_DIR) + "/addition; echo \"stopped with $?\"; fg";
    TerminalRun run = run_on_terminal("/bin/bash", "xterm",
                                      {{"Enter test number", "\x1a"}, {"Enter test number", "1\r"}, {"Press Enter", "\x03"}},
                                      {25, 80, 0, 0}, {"--norc", "--noprofile", "-c", script});
    std::size_t stopped = run.output.find("stopped with " + std::to_string(128 + SIGTSTP));
    ASSERT_NE(stopped, std::string::npos) << "the shell saw the tutor stop: " << run.output;
    std::size_t asked = run.output.find("Enter test number");
    std::string before_the_stop = run.output.substr(asked, stopped - asked);
    EXPECT_NE(before_the_stop.find(LEAVE_ALTERNATE_SCREEN), std::string::npos) << "the screen given back";
    EXPECT_NE(before_the_stop.find(SHOW_CURSOR), std::string::npos);
    EXPECT_EQ(before_the_stop.find("\x1a"), std::string::npos) << "nothing typed into the answer";
    std::string after = run.output.substr(stopped);
    EXPECT_NE(after.find("Enter test number"), std::string::npos) << "redrawn once continued: " << after;
    EXPECT_NE(after.find("Press Enter"), std::string::npos) << "and the tutor goes on";
    EXPECT_EQ(run.exit_status, 128 + SIGINT);
}

struct LookCase {
    char character;
    int color;
    TerminalColors colors;
    CellLook look;
};

TEST(CellLooks, MarkedDigitsStandOutOnATerminalWithoutColours) {
    constexpr TerminalColors NO_COLORS{.any = false};
    constexpr TerminalColors EIGHT{.any = true, .bright = false};
    constexpr TerminalColors SIXTEEN{.any = true, .bright = true};
    const LookCase cases[] = {
        {'4', 2, NO_COLORS, {}},                     // the problem: plain
        {'4', 5, NO_COLORS, {.standout = true}},     // a highlighted digit
        {'4', 4, NO_COLORS, {.bold = true}},         // a digit that lends
        {' ', 5, NO_COLORS, {}},                     // no block where nothing is written
        {'E', 15, NO_COLORS, {}},                    // the menus' white
        {'4', 5, EIGHT, {.pair = 6}},                // colours keep their own pair
        {'E', 15, EIGHT, {.pair = 16, .bold = true}},  // bright by bold
        {'E', 15, SIXTEEN, {.pair = 16}},
    };
    for (const LookCase& c : cases) {
        CellLook look = look_of(Cell{c.character, static_cast<std::uint8_t>(c.color)}, c.colors);
        EXPECT_EQ(look, c.look) << "colour " << c.color << " '" << c.character << "' colours " << c.colors.any;
    }
}

}  // namespace
