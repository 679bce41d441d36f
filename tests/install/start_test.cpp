// The product's own programs from the diskette: ZORUR, the start menu, and
// QUORVIK.EXE, the welcome.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/session.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

const fs::path DISKETTE = fs::path(QUORVIK_BIN_DIR).parent_path() / "dist";

const char* const TUTOR_NAMES[] = {"Addition", "Subtraction", "Multiplication", "Division"};

bool is_start_menu(const Frame& frame) {
    for (const char* name : TUTOR_NAMES)
        if (!frame.contains(name)) return false;
    return frame.contains("(Q) - Quit") && frame.reason == "key";
}

TEST(Diskette, HoldsEverythingTheProductIs) {
    for (const char* program : {"addition", "subtraction", "multiplication", "division", "install", "QUORVIK.EXE", "ZORUR",
                                "quorvik-window.so", "quorvik-records-sqlite.so", "quorvik-records-postgresql.so",
                                "quorvik-records-school.so"})
        EXPECT_TRUE(fs::is_regular_file(DISKETTE / program)) << program;
}

// What a school copies: programs without their debugging information, each once.
TEST(Diskette, CarriesNoDebuggingInformation) {
    int files = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(DISKETTE)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(".debug_info"), std::string::npos) << file.path();
        ++files;
    }
    // Seven programs, the window's module and the three stores'; the speech module where espeak-ng was there to build it.
    bool speech_built = fs::exists(fs::path(QUORVIK_BIN_DIR) / "quorvik-speech.so");
    EXPECT_EQ(files, speech_built ? 12 : 11);
}

TEST(Zorur, StartsATutorFromItsOwnDirectoryAndComesBack) {
    TemporaryDirectory elsewhere;
    // A: the addition tutor: test number 5, RETURN, Q at its menu; then Q at ZORUR's.
    ProgramRun run = run_headless((DISKETTE / "ZORUR").string(), std::string("A") + "5\n" + "\n" + "Q" + "Q", {},
                                  elsewhere.string());
    ASSERT_GE(run.frames.size(), 4u);
    EXPECT_TRUE(is_start_menu(run.frames.front()));
    int tutor_start = -1;
    for (std::size_t i = 1; i < run.frames.size() && tutor_start < 0; ++i)
        if (run.frames[i].number == 1) tutor_start = static_cast<int>(i);
    ASSERT_GT(tutor_start, 0) << "no tutor was started";
    EXPECT_TRUE(run.frames[static_cast<std::size_t>(tutor_start)].contains("Enter test number from 1 to 32000"));
    const Frame& back = run.frames[run.frames.size() - 2];
    EXPECT_TRUE(is_start_menu(back)) << "the menu again after the tutor ended";
    EXPECT_EQ(run.last().reason, "end");
    EXPECT_EQ(run.exit_status, 0);
}

bool holds_worksheet_file(const fs::path& directory) {
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().filename() == "PRTCR.DAT" || entry.path().filename() == "prtcr.dat") return true;
    return false;
}

TEST(Zorur, ATutorItStartsPrintsWhereZorurWasStartedNotAmongThePrograms) {
    TemporaryDirectory programs, elsewhere;
    for (const char* program : {"ZORUR", "addition"}) fs::copy_file(DISKETTE / program, programs / program);
    // A, test number 5, H: the worksheet through PRTCR.DAT; Q, Q.
    ProgramRun run = run_headless((programs / "ZORUR").string(), std::string("A") + "5\n" + "\n" + "H" + "Q" + "Q",
                                  {{"QUORVIK_PRINTER", (elsewhere / "printer.txt").string()}}, elsewhere.string());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(holds_worksheet_file(elsewhere.path()));
    EXPECT_FALSE(holds_worksheet_file(programs.path()));
}

TEST(Zorur, SaysSoWhenATutorCannotBeStarted) {
    TemporaryDirectory copy;
    fs::copy_file(DISKETTE / "ZORUR", copy / "ZORUR");
    ProgramRun run = run_headless((copy / "ZORUR").string(), "dxQ");
    ASSERT_EQ(run.frames.size(), 4u);
    EXPECT_TRUE(run.frames[1].contains("The Division tutor cannot be started"));
    EXPECT_FALSE(run.frames[2].contains("cannot be started")) << "the notice stays until the next key only";
}

// A TERM or HUP sent to ZORUR alone while a tutor it started waits for the
// child: the tutor gets it too, and both end instead of waiting for a learner.
TEST(Zorur, ASignalSentToItWhileATutorRunsEndsTheTutorAndThenItself) {
    for (int signal_number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        int to_zorur[2], from_zorur[2];
        ASSERT_EQ(pipe(to_zorur), 0);
        ASSERT_EQ(pipe(from_zorur), 0);
        pid_t zorur = fork();
        if (zorur == 0) {
            dup2(to_zorur[0], 0);
            dup2(from_zorur[1], 1);
            for (int fd : {to_zorur[0], to_zorur[1], from_zorur[0], from_zorur[1]}) close(fd);
            std::string path = (DISKETTE / "ZORUR").string();
            execl(path.c_str(), "ZORUR", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(to_zorur[0]);
        close(from_zorur[1]);
        ASSERT_EQ(write(to_zorur[1], "A", 1), 1);  // the addition tutor, which then waits for its test number
        std::string output;
        char buffer[65536];
        bool tutor_waits = false;
        while (!tutor_waits) {
            pollfd ready{from_zorur[0], POLLIN, 0};
            if (poll(&ready, 1, 10000) <= 0) break;
            ssize_t n = read(from_zorur[0], buffer, sizeof buffer);
            if (n <= 0) break;
            output.append(buffer, static_cast<std::size_t>(n));
            tutor_waits = output.find("Enter test number from 1 to 32000") != std::string::npos;
        }
        EXPECT_TRUE(tutor_waits) << "no tutor was started";
        kill(zorur, signal_number);
        int status = 0;
        pid_t ended = 0;
        for (int waited = 0; waited < 10000 && ended == 0; waited += 20) {
            pollfd frames{from_zorur[0], POLLIN, 0};
            while (poll(&frames, 1, 0) > 0 && read(from_zorur[0], buffer, sizeof buffer) > 0) {
            }
            ended = waitpid(zorur, &status, WNOHANG);
            if (ended == 0) usleep(20 * 1000);
        }
        if (ended == 0) {
            kill(zorur, SIGKILL);  // it held the signal, waiting for the tutor
            waitpid(zorur, &status, 0);
        }
        close(to_zorur[1]);  // a tutor still waiting gets the end of its input
        close(from_zorur[0]);
        ASSERT_TRUE(WIFEXITED(status)) << "ZORUR had to be killed";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal_number);
    }
}

TEST(Welcome, ShowsTheProductAndEndsOnAKey) {
    ProgramRun run = run_headless((DISKETTE / "QUORVIK.EXE").string(), "x");
    ASSERT_EQ(run.frames.size(), 2u);
    EXPECT_TRUE(run.frames[0].contains("Quorvik Plus(TM)"));
    for (const char* name : TUTOR_NAMES) EXPECT_TRUE(run.frames[0].contains(name)) << name;
    EXPECT_EQ(run.frames[0].reason, "key");
    EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
