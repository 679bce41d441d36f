// The product's own programs from the diskette: ZORUR, the start menu, and
// QUORVIK.EXE, the welcome.
#include <gtest/gtest.h>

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
                                "quorvik-window.so", "quorvik-records.so"})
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
    // Seven programs, the window and records modules; the speech module where espeak-ng was there to build it.
    bool speech_built = fs::exists(fs::path(QUORVIK_BIN_DIR) / "quorvik-speech.so");
    EXPECT_EQ(files, speech_built ? 10 : 9);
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

TEST(Welcome, ShowsTheProductAndEndsOnAKey) {
    ProgramRun run = run_headless((DISKETTE / "QUORVIK.EXE").string(), "x");
    ASSERT_EQ(run.frames.size(), 2u);
    EXPECT_TRUE(run.frames[0].contains("Quorvik Plus(TM)"));
    for (const char* name : TUTOR_NAMES) EXPECT_TRUE(run.frames[0].contains(name)) << name;
    EXPECT_EQ(run.frames[0].reason, "key");
    EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
