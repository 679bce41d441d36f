// Program entry: the ways a program ends.
#include "app/program.h"

#include <gtest/gtest.h>

#include <csignal>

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

}  // namespace
