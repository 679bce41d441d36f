// Program entry: the ways a program ends.
#include "app/program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iterator>

#include "support/session.h"

namespace {

// A stop signal while the program waits ends it as the end of input does:
// the last frame shown, the screen restored; its exit status tells the signal.
TEST(ProgramEntry, AStopSignalEndsTheProgramAndItsStatusTellsWhich) {
    struct Case {
        int signal;
        int status;
    };
    for (Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}, Case{SIGHUP, 129}}) {
        ProgramRun run = run_headless("addition", "", {}, "", c.signal);
        EXPECT_EQ(run.exit_status, c.status) << "signal " << c.signal;
        ASSERT_GE(run.frames.size(), 2u) << "signal " << c.signal;
        EXPECT_EQ(run.last().reason, "end");
    }
    EXPECT_EQ(run_headless("addition", "").exit_status, 0) << "the end of input is no failure";
}

extern "C" void handler_of_the_caller(int) {}
void terminate_of_the_caller() { std::abort(); }
void ends_at_once(VirtualScreen&, Keyboard&, Voice&) {}

// The program leaves the handlers as it found them: those it and curses
// set for the stop signals, a broken pipe and a crash are its own only
// while it runs.
TEST(ProgramEntry, TheSignalHandlersFromBeforeAreBackAtTheEnd) {
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGSEGV, SIGABRT};
    struct sigaction caller {};
    caller.sa_handler = handler_of_the_caller;
    sigemptyset(&caller.sa_mask);
    struct sigaction before[std::size(signals)];
    for (std::size_t i = 0; i < std::size(signals); ++i) sigaction(signals[i], &caller, &before[i]);
    std::terminate_handler terminate_before = std::set_terminate(terminate_of_the_caller);
    setenv("QUORVIK_DISPLAY", "headless", 1);
    int output = dup(STDOUT_FILENO);
    int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);  // the frames go nowhere
    run_program(ends_at_once);
    dup2(output, STDOUT_FILENO);
    close(output);
    close(nowhere);
    unsetenv("QUORVIK_DISPLAY");
    for (std::size_t i = 0; i < std::size(signals); ++i) {
        struct sigaction now {};
        sigaction(signals[i], &before[i], &now);
        EXPECT_EQ(now.sa_handler, handler_of_the_caller) << "signal " << signals[i];
    }
    EXPECT_EQ(std::set_terminate(terminate_before), terminate_of_the_caller);
}

}  // namespace
