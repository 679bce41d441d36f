// Scripted installs: the real installer run headless from a fake diskette
// into drives C and D mapped to directories of the test's own.
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/read_only.h"
#include "support/session.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

const char* const ABORTED = "The installation program has been aborted.";
const char* const COMPLETE = "Installation Complete.............";
const char* const STANDARD_COMPLETION = "Go to the /KLV subdirectory, type in ZORUR <ENTER>.";
const char* const THANKS = "Thank you for using Velquist Software";
const char* const SPACE_QUESTION = "Do you wish to load Quorvik Plus on your hard drive? (Y/N)";

// The index of the first frame at or after `from` that shows the text, else -1.
int find_frame(const ProgramRun& run, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(run.frames.size()); ++i)
        if (run.frames[static_cast<std::size_t>(i)].contains(text)) return i;
    return -1;
}

int count_frames(const ProgramRun& run, const std::string& text) {
    int count = 0;
    for (const Frame& frame : run.frames) count += frame.contains(text) ? 1 : 0;
    return count;
}

// The first frame of a program started by the installer: its frames are
// numbered from 1 again.
int first_child_frame(const ProgramRun& run) {
    for (std::size_t i = 1; i < run.frames.size(); ++i)
        if (run.frames[i].number == 1) return static_cast<int>(i);
    return -1;
}

class Install : public ::testing::Test {
protected:
    TemporaryDirectory drive_c, drive_d, diskette;

    void SetUp() override {
        fs::copy_file(fs::path(QUORVIK_BIN_DIR) / "QUORVIK.EXE", diskette / "QUORVIK.EXE");
        write_file(diskette / "LESSONS.DAT", "carry borrow remainder\n");
        fs::permissions(diskette / "LESSONS.DAT", fs::perms(0640));
        write_file(diskette / "Guide", "#!/bin/false\n");
        fs::permissions(diskette / "Guide", fs::perms(0750));
    }

    ProgramRun install(const std::string& input, std::map<std::string, std::string> environment = {}) {
        environment.insert({"QUORVIK_DRIVE_C", drive_c.string()});
        environment.insert({"QUORVIK_DRIVE_D", drive_d.string()});
        return run_headless("installer", input, environment, diskette.string());
    }

    // Every file of the diskette is in the directory, byte for byte, with its permissions.
    void expect_product_in(const fs::path& directory) {
        for (const fs::directory_entry& file : fs::directory_iterator(diskette.path())) {
            fs::path copy = directory / file.path().filename();
            ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
            EXPECT_EQ(read_file(copy), read_file(file.path())) << copy;
            EXPECT_EQ(fs::status(copy).permissions(), file.status().permissions()) << copy;
        }
    }

    void expect_nothing_copied() {
        for (const fs::path& drive : {drive_c.path(), drive_d.path()})
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(drive))
                EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
};

// The run ended at the completion screen, with the line that names the directory.
void expect_completion(const ProgramRun& run, const std::string& directory_line) {
    int child = first_child_frame(run);
    int complete = find_frame(run, COMPLETE);
    ASSERT_GE(complete, 0);
    ASSERT_GE(child, 0) << "QUORVIK.EXE was not run";
    EXPECT_LT(child, complete) << "QUORVIK.EXE must have ended before the completion screen";
    EXPECT_EQ(run.frames[static_cast<std::size_t>(complete - 1)].reason, "end") << "its last frame";
    const Frame& done = run.frames[static_cast<std::size_t>(complete)];
    EXPECT_EQ(done.reason, "key");
    EXPECT_EQ(done.trimmed(1), COMPLETE);
    EXPECT_EQ(done.trimmed(3), directory_line);
    EXPECT_EQ(done.trimmed(5), THANKS);
    EXPECT_EQ(done.color_at(1, 1), '3');
    EXPECT_EQ(find_frame(run, ABORTED), -1);
    EXPECT_EQ(run.exit_status, 0);
}

void expect_aborted(const ProgramRun& run) {
    const Frame& last_wait = run.frames[run.frames.size() - 2];
    EXPECT_EQ(last_wait.trimmed(1), ABORTED);
    EXPECT_EQ(last_wait.trimmed(5), "Press any key to continue . . .");
    EXPECT_EQ(run.last().reason, "end");
    EXPECT_EQ(find_frame(run, COMPLETE), -1);
    EXPECT_EQ(run.exit_status, 1);
}

struct Answers {
    const char* welcome_key;
    const char* drive_line;
    const char* load_line;
};

void PrintTo(const Answers& a, std::ostream* out) { *out << a.welcome_key << " " << a.drive_line[0] << " " << a.load_line[0]; }

class FreshInstall : public Install, public ::testing::WithParamInterface<Answers> {};

TEST_P(FreshInstall, MakesKlvCopiesEveryFileAndRunsTheWelcomeFirst) {
    const Answers& a = GetParam();
    ProgramRun run = install(std::string(a.welcome_key) + a.drive_line + a.load_line + "K" + "P");
    expect_product_in(drive_c / "KLV");
    expect_completion(run, STANDARD_COMPLETION);

    int space = find_frame(run, SPACE_QUESTION);
    ASSERT_GE(space, 0);
    const Frame& screen = run.frames[static_cast<std::size_t>(space)];
    EXPECT_EQ(screen.trimmed(1), "The installation program has determined that you have a");
    EXPECT_EQ(screen.trimmed(5), "You DO HAVE enough space to load the program on your drive.");
    // The sizes in full 64 bits: the total is fixed, the free space moves with the machine.
    struct statvfs sizes {};
    ASSERT_EQ(statvfs(drive_c.string().c_str(), &sizes), 0);
    std::uint64_t total = static_cast<std::uint64_t>(sizes.f_blocks) * sizes.f_frsize;
    unsigned long long shown_total = 0, shown_free = 0;
    ASSERT_EQ(std::sscanf(screen.trimmed(2).c_str(), "%llu byte hard drive with %llu bytes of space available",
                          &shown_total, &shown_free), 2)
        << screen.trimmed(2);
    EXPECT_EQ(shown_total, total);
    EXPECT_GT(shown_free, 600000u);
    EXPECT_LE(shown_free, shown_total);
}

INSTANTIATE_TEST_SUITE_P(UpperAndLowerCase, FreshInstall,
                         ::testing::Values(Answers{"C", "C\n", "Y\n"}, Answers{"c", "c\n", "y\n"}));

TEST_F(Install, WelcomeScreenIsLaidOutInColourThree) {
    ProgramRun run = install("Q" "P");
    const Frame& welcome = run.frames.front();
    EXPECT_EQ(welcome.reason, "key");
    EXPECT_EQ(welcome.row_text(1).substr(24, 28), "Welcome to Quorvik Plus(TM).");
    EXPECT_EQ(welcome.trimmed(3), "This installation program will copy all of Quorvik Plus(TM) files to your");
    EXPECT_EQ(welcome.trimmed(6), std::string(71, '.'));
    EXPECT_EQ(welcome.trimmed(10), std::string(71, '.'));
    EXPECT_EQ(welcome.trimmed(12), "Press (C) to continue.");
    EXPECT_EQ(welcome.trimmed(13), "Press (Q) to Quit.");
    EXPECT_EQ(welcome.color_at(12, 1), '3');
}

class QuitAtWelcome : public Install, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuitAtWelcome, GoesToTheAbortScreen) {
    ProgramRun run = install(std::string(GetParam()) + "P");
    ASSERT_EQ(run.frames.size(), 3u);
    expect_aborted(run);
    expect_nothing_copied();
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitAtWelcome, ::testing::Values("Q", "q"));

TEST_F(Install, AnswersNotTakenShowTheScreenAgain) {
    // Two stray keys at the welcome, a wrong drive letter, a wrong answer to the question.
    ProgramRun run = install(std::string("xZ") + "C" + "e\n" + "c\n" + "q\n" + "n\n" + "P");
    EXPECT_EQ(count_frames(run, "Press (C) to continue."), 3);
    EXPECT_EQ(count_frames(run, "like to have Quorvik Plus (TM) installed then press ENTER."), 2);
    EXPECT_EQ(count_frames(run, SPACE_QUESTION), 2);
    expect_aborted(run);
    expect_nothing_copied();
}

// Input that ends at a question installed nothing, and the status says so;
// once the files are in, an input that ends at the last pause still completed.
TEST_F(Install, InputEndingAtAQuestionIsAnAbortInTheExitStatus) {
    fs::create_directory(drive_d / "KLV");
    const struct {
        const char* input;
        int status;
    } cases[] = {
        {"", 1},                 // the welcome's key
        {"C", 1},                // the drive letter
        {"Cc", 1},               // the space question
        {"Cc\n", 1},
        {"Cd\ny\n", 1},          // \KLV exists: another subdirectory?
        {"Cd\ny\ny\n", 1},       // the new path
        {"Cd\ny\nn\nK", 0},      // the completion screen's pause
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        ProgramRun run = install(c.input);
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_EQ(run.last().reason, "end");
        EXPECT_EQ(fs::exists(drive_d / "KLV" / "QUORVIK.EXE"), c.status == 0);
        EXPECT_FALSE(fs::exists(drive_c / "KLV"));
    }
}

// A drive named relative to the diskette is still that directory once the
// installer has made it the current drive, so QUORVIK.EXE is found there.
TEST_F(Install, DriveMappedByARelativePathRunsTheWelcomeFromKlv) {
    std::string relative = fs::relative(drive_c.path(), diskette.path()).string();
    ASSERT_NE(relative.front(), '/');
    ProgramRun run = install(std::string("C") + "c\n" + "y\n" + "K" + "P", {{"QUORVIK_DRIVE_C", relative}});
    expect_product_in(drive_c / "KLV");
    expect_completion(run, STANDARD_COMPLETION);
}

TEST_F(Install, KlvPresentAndNoCopiesIntoItWithoutTouchingWhatIsThere) {
    fs::create_directory(drive_c / "KLV");
    write_file(drive_c / "KLV" / "MARKS.TXT", "class 3b\n");
    ProgramRun run = install(std::string("C") + "c\n" + "y\n" + "n\n" + "K" + "P");
    int exists = find_frame(run, "Would you like to install the program in another subdirectory? (Y/N)");
    ASSERT_GE(exists, 0);
    // The drive letter as typed.
    EXPECT_EQ(run.frames[static_cast<std::size_t>(exists)].trimmed(1), "The \\KLV subdirectory exists on drive c:");
    expect_product_in(drive_c / "KLV");
    EXPECT_EQ(read_file(drive_c / "KLV" / "MARKS.TXT"), "class 3b\n");
    expect_completion(run, STANDARD_COMPLETION);
    EXPECT_EQ(run.error_output, "");
}

// Links planted in an existing \KLV, at the names a copy writes through and
// at the product's own names: nothing outside is written, and every
// installed file is a file of its own.
TEST_F(Install, LinksPlantedInKlvAreNeverWrittenThroughNorLeftAsInstalledFiles) {
    TemporaryDirectory outside;
    const std::string kept = "not the product\n";
    write_file(outside / "kept", kept);
    fs::create_directory(drive_c / "KLV");
    for (const fs::directory_entry& file : fs::directory_iterator(diskette.path())) {
        std::string name = file.path().filename().string();
        fs::create_symlink(outside / "kept", drive_c / "KLV" / (".copying." + name));
        if (name == "Guide") fs::create_symlink(outside / "kept", drive_c / "KLV" / name);
    }
    ProgramRun run = install(std::string("C") + "c\n" + "y\n" + "n\n" + "K" + "P");
    expect_completion(run, STANDARD_COMPLETION);
    EXPECT_TRUE(read_file(outside / "kept") == kept) << "written through a planted link";
    for (const fs::directory_entry& file : fs::directory_iterator(diskette.path()))
        EXPECT_FALSE(fs::is_symlink(drive_c / "KLV" / file.path().filename())) << file.path().filename();
    expect_product_in(drive_c / "KLV");
}

TEST_F(Install, EmptyKlvCountsAsPresentAndIsFoundWithoutRegardToCase) {
    fs::create_directory(drive_d / "klv");
    ProgramRun run = install(std::string("C") + "D\n" + "y\n" + "N\n" + "K" + "P");
    EXPECT_GE(find_frame(run, "The \\KLV subdirectory exists on drive D:"), 0);
    expect_product_in(drive_d / "klv");
    expect_completion(run, STANDARD_COMPLETION);
}

struct NewPathCase {
    const char* drive_line;
    std::string new_path;
    const char* drive;           // "C" or "D": where the files must land
    std::string host_directory;  // below that drive's directory
};

void PrintTo(const NewPathCase& c, std::ostream* out) { *out << c.drive_line[0] << " " << c.new_path.substr(0, 20); }

class NewPath : public Install, public ::testing::WithParamInterface<NewPathCase> {};

TEST_P(NewPath, IsCreatedAndHoldsTheProduct) {
    const NewPathCase& c = GetParam();
    const TemporaryDirectory& chosen = (c.drive_line[0] == 'c' || c.drive_line[0] == 'C') ? drive_c : drive_d;
    const TemporaryDirectory& target = c.drive[0] == 'C' ? drive_c : drive_d;
    fs::create_directory(chosen / "klv");
    ProgramRun run = install(std::string("C") + c.drive_line + "y\n" + "y\n" + c.new_path + "\n" + "K" + "P");

    int prompt = find_frame(run, "Please enter a new path name (");
    ASSERT_GE(prompt, 0);
    EXPECT_EQ(run.frames[static_cast<std::size_t>(prompt)].trimmed(5),
              std::string("Please enter a new path name (") + c.drive_line[0] + ":\\path).");
    expect_product_in(target / c.host_directory);
    for (const TemporaryDirectory* drive : {&drive_c, &drive_d})
        EXPECT_FALSE(fs::exists(drive->path() / "QUORVIK.EXE")) << "copied to the root of a drive";

    std::string line = "Go to the " + c.new_path + " subdirectory, type in ZORUR <ENTER>.";
    int complete = find_frame(run, COMPLETE);
    ASSERT_GE(complete, 0);
    const Frame& done = run.frames[static_cast<std::size_t>(complete)];
    if (line.size() <= 80) {
        expect_completion(run, line);
    } else {  // a long line wraps at the screen's edge
        EXPECT_EQ(done.row_text(3) + done.row_text(4), line.substr(0, 160));
    }
}

const std::string LONG_NAME(150, 'x');

INSTANTIATE_TEST_SUITE_P(
    Paths, NewPath,
    ::testing::Values(NewPathCase{"D\n", "d:\\Games", "D", "Games"},
                      // a path without a drive is on the chosen drive
                      NewPathCase{"d\n", "Math", "D", "Math"},
                      // a path naming the other drive gets the files there
                      NewPathCase{"C\n", "d:\\tutors", "D", "tutors"},
                      // only ever a path: nothing in it is taken as part of a command
                      NewPathCase{"D\n", "d:\\odd name>here", "D", "odd name>here"},
                      // longer than any old buffer, below an existing level named in another case
                      NewPathCase{"d\n", "D:\\KLV\\" + LONG_NAME, "D", "klv/" + LONG_NAME}));

// ".." cannot climb above a drive's root: the completion screen names where
// the files went, not the path as typed.
TEST_F(Install, ANewPathThatClimbsIsNamedWhereItLed) {
    fs::create_directory(drive_c / "KLV");
    const struct {
        const char* typed;
        const char* host_directory;
        const char* named;
    } cases[] = {
        {"\\..\\..\\..\\escape", "escape", "C:\\escape"},
        {"c:\\KLV\\..\\Maths\\.\\Term2", "Maths/Term2", "C:\\Maths\\Term2"},
    };
    fs::create_directory(drive_c / "Maths");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ProgramRun run = install(std::string("C") + "c\n" + "y\n" + "y\n" + c.typed + "\n" + "K" + "P");
        expect_product_in(drive_c / c.host_directory);
        expect_completion(run, std::string("Go to the ") + c.named + " subdirectory, type in ZORUR <ENTER>.");
    }
    EXPECT_FALSE(fs::exists(drive_c.path().parent_path() / "escape"));
}

TEST_F(Install, NewPathThatCannotBeCreatedAborts) {
    fs::create_directory(drive_d / "KLV");
    ProgramRun run = install(std::string("C") + "d\n" + "y\n" + "y\n" + "d:\\no\\such\\place\n" + "P" + "P");
    EXPECT_EQ(run.error_output, "");
    // The reason stands on the installer's screen at the cursor, above the pause.
    int told = find_frame(run, "Couldn't create subdirectory");
    ASSERT_GE(told, 0);
    const Frame& reason = run.frames[static_cast<std::size_t>(told)];
    EXPECT_EQ(reason.trimmed(1), "Installing files.........Please wait");
    EXPECT_EQ(reason.trimmed(3), "Couldn't create subdirectory: No such file or directory");
    EXPECT_EQ(reason.trimmed(4), "Press any key to continue . . .");
    EXPECT_EQ(reason.color_at(3, 1), '3');
    expect_aborted(run);
    EXPECT_EQ(first_child_frame(run), -1) << "QUORVIK.EXE must not run";
    expect_nothing_copied();
    EXPECT_TRUE(fs::is_empty(drive_d / "KLV"));
}

struct BadDrive {
    const char* mapping;   // QUORVIK_DRIVE_D
    const char* message;   // row 1 of the screen before the abort
};

void PrintTo(const BadDrive& d, std::ostream* out) { *out << "D=" << d.mapping; }

class UnusableDrive : public Install, public ::testing::WithParamInterface<BadDrive> {};

TEST_P(UnusableDrive, IsToldThenAbortsWithNothingCopied) {
    ProgramRun run = install(std::string("C") + "d\n" + "P" + "P", {{"QUORVIK_DRIVE_D", GetParam().mapping}});
    int told = find_frame(run, GetParam().message);
    ASSERT_GE(told, 0);
    EXPECT_EQ(run.frames[static_cast<std::size_t>(told)].reason, "key") << "the message waits for a key";
    EXPECT_EQ(find_frame(run, SPACE_QUESTION), -1);
    expect_aborted(run);
    expect_nothing_copied();
}

INSTANTIATE_TEST_SUITE_P(Drives, UnusableDrive,
                         ::testing::Values(BadDrive{"", "Drive d: is not available on this computer."},
                                           BadDrive{"/no/such/quorvik/drive",
                                                    "The free space of drive d: cannot be read:"}));

// A small disk needs a mount of its own: only as root.
TEST_F(Install, NotEnoughSpaceAbortsAfterAPause) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    TemporaryDirectory small;
    if (mount("tmpfs", small.string().c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "tmpfs cannot be mounted here";
    ProgramRun run = install(std::string("C") + "c\n" + "P" + "P", {{"QUORVIK_DRIVE_C", small.string()}});
    int told = find_frame(run, "You DO NOT HAVE enough space to load the program on your drive.");
    EXPECT_GE(told, 0);
    EXPECT_EQ(find_frame(run, SPACE_QUESTION), -1);
    expect_aborted(run);
    EXPECT_TRUE(fs::is_empty(small.path()));
    umount(small.string().c_str());
}

// After a failed copy: the files that did arrive are whole, and no part of a
// file is anywhere on the drive.
void expect_no_partial_file(const fs::path& drive, const fs::path& diskette) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(drive)) {
        if (!entry.is_regular_file()) continue;
        fs::path original = diskette / entry.path().filename();
        ASSERT_TRUE(fs::exists(original)) << "not a file of the diskette: " << entry.path();
        EXPECT_EQ(read_file(entry.path()), read_file(original)) << entry.path();
    }
}

// The copy failed: what failed is named at the cursor and waits for a key,
// then the abort screen; the welcome is not run.
void expect_copy_failure_told(const ProgramRun& run) {
    int told = find_frame(run, "Couldn't copy ");
    ASSERT_GE(told, 0);
    const Frame& reasons = run.frames[static_cast<std::size_t>(told)];
    EXPECT_EQ(reasons.reason, "key");
    EXPECT_TRUE(reasons.contains("Press any key to continue . . ."));
    EXPECT_EQ(first_child_frame(run), -1) << "QUORVIK.EXE must not run";
    expect_aborted(run);
}

TEST_F(Install, AReadOnlyDriveOrKlvIsToldAndAborts) {
    struct Case { const char* what; bool klv_exists; const char* answers; };
    for (Case c : {Case{"read-only drive", false, "y\n"}, Case{"unwritable KLV", true, "y\nn\n"}}) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory drive;
        if (c.klv_exists) fs::create_directory(drive / "KLV");
        ReadOnly locked(c.klv_exists ? drive / "KLV" : drive.path());
        if (!locked.in_force()) GTEST_SKIP() << "no way here to make a directory read-only";
        ProgramRun run = install(std::string("C") + "c\n" + c.answers + "K" + "P", {{"QUORVIK_DRIVE_C", drive.string()}});
        EXPECT_GE(find_frame(run, "Couldn't copy LESSONS.DAT"), 0);
        expect_copy_failure_told(run);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(drive.path()))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
}

// A drive of its own size: a tmpfs, only as root.
class SmallDrive {
public:
    explicit SmallDrive(const std::string& size) {
        mounted_ = geteuid() == 0 && mount("tmpfs", directory_.string().c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~SmallDrive() {
        if (mounted_) umount(directory_.string().c_str());
    }
    bool mounted() const { return mounted_; }
    const TemporaryDirectory& directory() const { return directory_; }
    std::uint64_t free_bytes() const {
        struct statvfs sizes {};
        statvfs(directory_.string().c_str(), &sizes);
        return static_cast<std::uint64_t>(sizes.f_bavail) * sizes.f_frsize;
    }

private:
    TemporaryDirectory directory_;
    bool mounted_ = false;
};

TEST_F(Install, EnoughSpaceMeansRoomForEveryFileOfTheDiskette) {
    SmallDrive small("1m");
    if (!small.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    ASSERT_GT(small.free_bytes(), 600000u);
    std::uint64_t diskette_size = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(diskette.path())) diskette_size += file.file_size();
    ASSERT_GT(diskette_size, small.free_bytes());
    ProgramRun run = install(std::string("C") + "c\n" + "P" + "P", {{"QUORVIK_DRIVE_C", small.directory().string()}});
    EXPECT_GE(find_frame(run, "You DO NOT HAVE enough space to load the program on your drive."), 0);
    EXPECT_EQ(find_frame(run, SPACE_QUESTION), -1);
    expect_aborted(run);
    EXPECT_TRUE(fs::is_empty(small.directory().path()));
}

TEST_F(Install, ADriveThatFillsDuringTheCopyIsToldAndAbortsWithNoPartialFile) {
    // Room for the welcome (larger in a sanitizer build) and a few hundred kB more.
    SmallDrive small(std::to_string(fs::file_size(diskette / "QUORVIK.EXE") / (1 << 20) + 2) + "m");
    if (!small.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    // Files a little over a page each take two pages: the diskette's sizes fit, its pages do not.
    std::uint64_t total = 0;
    for (int n = 0; n < 100; ++n) write_file(diskette / ("PAGE" + std::to_string(100 + n) + ".DAT"), std::string(4097, 'p'));
    for (const fs::directory_entry& file : fs::directory_iterator(diskette.path())) total += file.file_size();
    write_file(diskette / "ZFILLER.DAT", std::string(small.free_bytes() - total - 100000, 'z'));
    ProgramRun run = install(std::string("C") + "c\n" + "y\n" + "K" + "P", {{"QUORVIK_DRIVE_C", small.directory().string()}});
    EXPECT_GE(find_frame(run, SPACE_QUESTION), 0);
    expect_copy_failure_told(run);
    expect_no_partial_file(small.directory().path(), diskette.path());
    EXPECT_FALSE(fs::exists(small.directory() / "KLV/ZFILLER.DAT"));
}

// The diskette's LESSONS.DAT is held by a lease of the test: the installer's
// COPY waits in its open until the test has sent the signal, so the signal
// comes in the middle of the copy, after Guide and before QUORVIK.EXE.
class SignalDuringCopy : public Install, public ::testing::WithParamInterface<int> {};

TEST_P(SignalDuringCopy, StopsBetweenFilesAndEndsAsAnAbort) {
    signal(SIGIO, SIG_IGN);  // the lease's break is watched for, not signalled
    int held = open((diskette / "LESSONS.DAT").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    if (fcntl(held, F_SETLEASE, F_WRLCK) != 0) GTEST_SKIP() << "no file leases here";
    // The installer started through a script that leaves its process id.
    fs::path started = diskette / ".started";
    write_file(diskette / ".install", "#!/bin/sh\necho $$ > .started\nexec " + (fs::path(QUORVIK_BIN_DIR) / "installer").string() + "\n");
    fs::permissions(diskette / ".install", fs::perms::owner_all);
    std::atomic<bool> finished{false};
    std::thread signaller([&] {
        while (!finished && fcntl(held, F_GETLEASE) == F_WRLCK) std::this_thread::yield();
        if (!finished) kill(std::stoi(read_file(started)), GetParam());
        fcntl(held, F_SETLEASE, F_UNLCK);
    });
    ProgramRun run = run_headless((diskette / ".install").string(), std::string("C") + "c\n" + "y\n" + "K" + "P",
                                  {{"QUORVIK_DRIVE_C", drive_c.string()}, {"QUORVIK_DRIVE_D", drive_d.string()}},
                                  diskette.string());
    finished = true;
    signaller.join();
    close(held);
    EXPECT_EQ(run.last().trimmed(1), ABORTED);
    expect_aborted(run);
    EXPECT_EQ(first_child_frame(run), -1) << "QUORVIK.EXE must not run";
    EXPECT_EQ(read_file(drive_c / "KLV/Guide"), read_file(diskette / "Guide"));
    EXPECT_FALSE(fs::exists(drive_c / "KLV/QUORVIK.EXE")) << "the copy went on after the signal";
    expect_no_partial_file(drive_c.path(), diskette.path());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringCopy, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

// The installer in a terminal of 80 x 25: what curses sends is read back,
// keys are typed at it.
class InstallerTerminal {
public:
    InstallerTerminal(const fs::path& directory, const std::map<std::string, std::string>& environment) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        child_ = forkpty(&terminal_, nullptr, nullptr, &size);
        if (child_ == 0) {
            if (chdir(directory.c_str()) != 0) _exit(127);
            for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
            setenv("TERM", "xterm", 1);
            unsetenv("QUORVIK_DISPLAY");
            std::string path = (fs::path(QUORVIK_BIN_DIR) / "installer").string();
            execl(path.c_str(), "installer", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~InstallerTerminal() {
        if (child_ > 0 && !ended_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (terminal_ >= 0) close(terminal_);
    }
    bool started() const { return child_ > 0; }
    const std::string& output() const { return output_; }
    std::size_t read_so_far() const { return output_.size(); }

    // Reads for at most `milliseconds`, until the output after `from` holds the text.
    bool shows(const std::string& text, int milliseconds, std::size_t from = 0) {
        for (int waited = 0; output_.find(text, from) == std::string::npos; waited += STEP_MILLISECONDS) {
            if (waited >= milliseconds || !read_some()) return false;
        }
        return true;
    }
    // Keeps reading while the test waits for something else.
    void read_on() { read_some(); }
    void type(const std::string& keys) { EXPECT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

    // Reads to the end: the exit status, -1 when the program had to be killed.
    int exit_status() {
        for (int waited = 0; waited < GIVE_UP_MILLISECONDS && read_some(); waited += STEP_MILLISECONDS) {
        }
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == 0) {
            kill(child_, SIGKILL);
            waitpid(child_, &status, 0);
        }
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static constexpr int STEP_MILLISECONDS = 20;
    static constexpr int GIVE_UP_MILLISECONDS = 10000;

    // False once the program has closed the terminal.
    bool read_some() {
        pollfd ready{terminal_, POLLIN, 0};
        if (poll(&ready, 1, STEP_MILLISECONDS) <= 0) return true;
        char buffer[4096];
        ssize_t n = read(terminal_, buffer, sizeof buffer);
        if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
        return n > 0 || (n < 0 && errno == EINTR);
    }

    int terminal_ = -1;
    pid_t child_ = -1;
    bool ended_ = false;
    std::string output_;
};

// In a terminal the keyboard is read raw, and nothing reads it while COPY
// works. The copy waits in its open of LESSONS.DAT, held by a lease of the
// test, after Guide: the copying screen must be on the terminal by then, and
// Ctrl-C typed meanwhile stops the copy there, at the abort screen.
TEST_F(Install, InATerminalTheCopyingScreenShowsAndCtrlCStopsTheCopy) {
    signal(SIGIO, SIG_IGN);
    int held = open((diskette / "LESSONS.DAT").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    if (fcntl(held, F_SETLEASE, F_WRLCK) != 0) GTEST_SKIP() << "no file leases here";
    InstallerTerminal terminal(diskette.path(), {{"QUORVIK_DRIVE_C", drive_c.string()}, {"QUORVIK_DRIVE_D", drive_d.string()}});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.shows("Press (C) to continue.", 10000)) << terminal.output();
    std::size_t before_copy = terminal.read_so_far();
    terminal.type("Cc\ry\r");
    for (int waited = 0; waited < 10000 && fcntl(held, F_GETLEASE) == F_WRLCK; waited += 20) terminal.read_on();
    ASSERT_NE(fcntl(held, F_GETLEASE), F_WRLCK) << "the copy did not reach LESSONS.DAT";
    EXPECT_TRUE(terminal.shows("Installing files", 3000, before_copy)) << "the question still on the screen while it copies";
    std::size_t before_stop = terminal.read_so_far();
    terminal.type("\x03");
    fcntl(held, F_SETLEASE, F_UNLCK);
    close(held);
    EXPECT_TRUE(terminal.shows("aborted", 10000, before_stop)) << terminal.output().substr(before_stop);
    terminal.type("x");  // the abort screen's pause
    EXPECT_EQ(terminal.exit_status(), 1);
    EXPECT_EQ(read_file(drive_c / "KLV/Guide"), read_file(diskette / "Guide"));
    EXPECT_FALSE(fs::exists(drive_c / "KLV/QUORVIK.EXE")) << "the copy went on after Ctrl-C";
    expect_no_partial_file(drive_c.path(), diskette.path());
}

}  // namespace
