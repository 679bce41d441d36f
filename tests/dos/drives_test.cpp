// DOS drives on host directories, the disk services and the disk commands
// of the interpreter, in process.
#include "dos/drives.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/scripted_backend.h"
#include "support/session.h"
#include "core/virtual_screen.h"
#include "dos/commands.h"
#include "dos/disk.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

// The whole screen as lines without trailing blanks. An empty screen is therefore exactly
// SCREEN_ROWS newlines, and a search text ending in a newline also checks that nothing follows it
// on its row.
std::string screen_text() {
    std::string text;
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        std::string row = scripted_session().screen().row_text(r);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        text += row + "\n";
    }
    return text;
}

// Drive C on a directory of its own, D unmapped, and the diskette as the
// start drive A.
class Drives : public ::testing::Test {
protected:
    TemporaryDirectory drive_c, diskette;
    // Taken when the fixture is constructed, before SetUp moves the process to the diskette
    // directory.
    fs::path start = fs::current_path();

    // Builds C:\Klv\Math and C:\empty, so the root of C holds two directories and no files; the
    // searches and path cases below depend on that.
    void SetUp() override {
        fs::create_directories(drive_c / "Klv" / "Math");
        fs::create_directory(drive_c / "empty");
        setenv("QUORVIK_DRIVE_C", drive_c.string().c_str(), 1);
        // An empty value leaves D unmapped, whereas for C an empty value selects the home
        // directory.
        setenv("QUORVIK_DRIVE_D", "", 1);
        fs::current_path(diskette.path());
        reset_drives();
        start_scripted_session("");
    }
    // Runs before the fixture's members are destroyed, so the process is back in its old directory
    // by the time the temporary directories go out of scope.
    void TearDown() override {
        fs::current_path(start);
        reset_drives();
        unsetenv("QUORVIK_DRIVE_C");
        unsetenv("QUORVIK_DRIVE_D");
    }
    // Builds the expected host path without looking whether it exists, so it also serves for names
    // that must not be found.
    std::string in_c(const std::string& below) const { return (drive_c.path() / below).string(); }
};

TEST_F(Drives, PathsAreTranslatedAndNamesMatchedWithoutRegardToCase) {
    struct Case {
        const char* dos;
        std::optional<std::string> host;
    };
    // Parts that exist come back in the host's spelling, KLV as Klv. In the fourth case both ".."
    // steps stop at the root of C, which leaves "etc" directly below it.
    const Case cases[] = {
        {"C:\\KLV", in_c("Klv")},
        {"c:\\klv\\math\\New", in_c("Klv/Math/New")},  // a name that does not exist stays as typed
        {"C:/klv/", in_c("Klv")},
        {"c:\\..\\..\\etc", in_c("etc")},  // never above the drive's root
        {"C:", drive_c.string()},
        {"d:\\games", std::nullopt},  // D unmapped
        {"E:\\", std::nullopt},
        {"LESSON.DAT", (diskette.path() / "LESSON.DAT").string()},  // the start drive
    };
    for (const Case& c : cases) EXPECT_EQ(host_path(c.dos), c.host) << c.dos;
}

TEST_F(Drives, DriveCIsTheHomeDirectoryUnlessMapped) {
    const char* home = std::getenv("HOME");
    // Copied into a string because the setenv call below may invalidate the pointer from getenv.
    std::string saved = home ? home : "";
    // The mappings change after SetUp has reset the drives, and the new roots are expected to
    // apply without another reset.
    setenv("QUORVIK_DRIVE_C", "", 1);
    setenv("HOME", diskette.string().c_str(), 1);
    EXPECT_EQ(drive_root('c'), diskette.string());
    setenv("QUORVIK_DRIVE_D", drive_c.string().c_str(), 1);
    EXPECT_EQ(host_path("D:\\KLV"), in_c("Klv"));
    // The checks above are EXPECT, not ASSERT, so a failing one still reaches this line and HOME
    // is restored for the tests that follow. A HOME that was not set is removed again.
    if (home) setenv("HOME", saved.c_str(), 1); else unsetenv("HOME");
}

TEST_F(Drives, EachDriveKeepsItsOwnCurrentDirectory) {
    ASSERT_TRUE(change_directory("C:\\KLV"));
    EXPECT_EQ(current_drive(), 'A') << "changing C's directory does not change the drive";
    EXPECT_EQ(fs::current_path(), diskette.path());
    // No backslash follows the colon, so the path starts at C's current directory: with that at
    // C:\Klv, "c:math" is Klv/Math although A is still the current drive.
    EXPECT_EQ(host_path("c:math"), in_c("Klv/Math"));
    EXPECT_EQ(drive_directory_text('c'), "C:\\Klv");

    ASSERT_TRUE(set_current_drive('c'));
    // Switching the drive moves the host process too, into the directory that C remembered from
    // the earlier change.
    EXPECT_EQ(fs::current_path(), drive_c.path() / "Klv");
    EXPECT_EQ(host_path("math"), in_c("Klv/Math"));
    EXPECT_TRUE(change_directory("..\\empty"));
    EXPECT_EQ(fs::current_path(), drive_c.path() / "empty");

    // A missing directory, an unmapped drive's root and a switch to that drive are all refused,
    // and the current drive stays C.
    EXPECT_FALSE(change_directory("C:\\nowhere"));
    EXPECT_FALSE(change_directory("D:\\"));
    EXPECT_FALSE(set_current_drive('D'));
    EXPECT_EQ(current_drive(), 'C');
}

TEST_F(Drives, FindFirstSeesDirectoriesOnlyWithTheirAttribute) {
    // With the attribute a search also accepts directories, and Math is the only entry of Klv that
    // SetUp made; with 0 it accepts only files.
    EXPECT_TRUE(find_first("c:\\klv\\*.*", DIRECTORY_ATTRIBUTE));
    EXPECT_TRUE(find_first("c:\\empty\\*.*", DIRECTORY_ATTRIBUTE)) << "its . and .. count, as in DOS";
    EXPECT_FALSE(find_first("c:\\empty\\*.*", 0));
    EXPECT_FALSE(find_first("c:\\missing\\*.*", DIRECTORY_ATTRIBUTE));
    EXPECT_FALSE(find_first("c:\\*.*", 0)) << "the root holds only directories, and no . or ..";
    EXPECT_FALSE(find_first("d:\\klv\\*.*", DIRECTORY_ATTRIBUTE));
}

TEST(Wildcards, MatchAsInDos) {
    // A name without a dot still matches "*.*", and likewise "ZORUR" matches "ZORUR.*" below. The
    // extra S of "ZORURS" belongs to the name part, so that one does not match.
    EXPECT_TRUE(matches_pattern("ADDITION", "*.*"));
    EXPECT_TRUE(matches_pattern("QUORVIK.EXE", "*.*"));
    EXPECT_TRUE(matches_pattern("notes.txt", "*.TXT"));
    EXPECT_TRUE(matches_pattern("a.b", "?.?"));
    EXPECT_TRUE(matches_pattern("ZORUR", "ZORUR.*"));
    EXPECT_FALSE(matches_pattern("ZORURS", "ZORUR.*"));
    EXPECT_FALSE(matches_pattern("notes.txt", "*.DAT"));
}

TEST_F(Drives, FreeSpaceIsInSixtyFourBitsAndAnUnmappedDriveHasNone) {
    // Drives are numbered from A as 1, so 3 is C and 4 is the unmapped D.
    std::optional<DiskSpace> space = disk_free_space(3).space;
    ASSERT_TRUE(space);
    struct statvfs sizes {};
    ASSERT_EQ(statvfs(drive_c.string().c_str(), &sizes), 0);
    EXPECT_EQ(space->total_bytes, static_cast<std::uint64_t>(sizes.f_blocks) * sizes.f_frsize);
    // Free space may change between the two readings while other processes write, so it is only
    // compared with the total and not with statvfs's own figure.
    EXPECT_LE(space->free_bytes, space->total_bytes);
    DiskSpaceReading unmapped = disk_free_space(4);
    EXPECT_FALSE(unmapped.space);
    EXPECT_EQ(unmapped.error.number, ENODEV);
}

// Free is what an ordinary user may still write: the blocks kept back for the
// system (f_bfree counts them too) are not the learner's.
TEST(DiskSpace, FreeIsWhatAnOrdinaryUserMayWriteInUnitsOfTheFragmentSize) {
    // The figures are chosen so that a mix-up shows: 5,000,000 fragments of 1024 bytes are
    // 5,120,000,000, more than 32 bits hold, and taking f_bfree instead of f_bavail would give
    // 3,072,000,000 free bytes instead of 2,048,000,000.
    struct statvfs sizes {};
    sizes.f_bsize = 4096;
    sizes.f_frsize = 1024;
    sizes.f_blocks = 5'000'000;
    sizes.f_bfree = 3'000'000;
    sizes.f_bavail = 2'000'000;
    DiskSpace space = disk_space_of(sizes);
    EXPECT_EQ(space.total_bytes, 5'120'000'000u);
    EXPECT_EQ(space.free_bytes, 2'048'000'000u);
    sizes.f_frsize = 0;  // no fragment size: the block size is the unit
    // The same 2,000,000 available blocks, now counted at 4096 bytes each, give 8,192,000,000.
    EXPECT_EQ(disk_space_of(sizes).free_bytes, 8'192'000'000u);
}

TEST_F(Drives, CopyTakesEveryFileWithItsPermissions) {
    write_file(diskette / "LESSON.DAT", "tens and ones\n");
    write_file(diskette / "TOOL", "#!/bin/false\n");
    // An unusual mode, so that a copy made with default permissions would be noticed.
    fs::permissions(diskette / "TOOL", fs::perms(0750));
    fs::create_directory(diskette / "SUBDIR");  // directories are not copied
    // "*.*" has to take in TOOL, which has no extension, while SUBDIR matches the pattern too but
    // must not be counted.
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "COPY *.* C:\\KLV");
    EXPECT_NE(screen_text().find("        2 file(s) copied\n"), std::string::npos) << screen_text();
    EXPECT_EQ(read_file(drive_c / "Klv" / "LESSON.DAT"), "tens and ones\n");
    EXPECT_EQ(fs::status(drive_c / "Klv" / "TOOL").permissions(), fs::perms(0750));
    EXPECT_FALSE(fs::exists(drive_c / "Klv" / "SUBDIR"));

    // "COPY *.* c:" copies into the current directory of drive C.
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "CD c:\\klv\\math");
    // The CD before this changed only C's own directory. A is still the current drive, so "*.*"
    // keeps naming the diskette's files.
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "COPY *.* c:");
    EXPECT_EQ(read_file(drive_c / "Klv" / "Math" / "LESSON.DAT"), "tens and ones\n");

    // Copying again replaces the files; onto themselves they are not copied.
    write_file(diskette / "LESSON.DAT", "hundreds\n");
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "COPY *.* C:\\KLV");
    EXPECT_EQ(read_file(drive_c / "Klv" / "LESSON.DAT"), "hundreds\n");
    // A new session starts with an empty screen, so the count found below cannot come from an
    // earlier COPY.
    start_scripted_session("");
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "COPY *.* A:");
    EXPECT_NE(screen_text().find("        0 file(s) copied"), std::string::npos) << screen_text();
    // Opening the target for writing before noticing that it is the source would have emptied the
    // file.
    EXPECT_EQ(read_file(diskette / "LESSON.DAT"), "hundreds\n");
}

TEST_F(Drives, FailingCommandsSaySo) {
    struct Case {
        const char* line;
        const char* said;
    };
    const Case cases[] = {
        {"MD C:\\KLV", "Unable to create directory"},
        {"MD C:\\no\\such", "Unable to create directory"},
        {"COPY *.* C:\\nowhere", "Invalid directory"},
        {"COPY *.* D:\\KLV", "Invalid drive"},
        {"CD C:\\nowhere", "Invalid directory"},
        {"D:", "Invalid drive"},
        {"NOSUCHPROGRAM", "Bad command or file name"},
    };
    // Gives the COPY cases something to copy, so that their message must come from the target and
    // not from an empty source.
    write_file(diskette / "A.DAT", "a");
    write_file(diskette / "B.DAT", "b");
    for (const Case& c : cases) {
        // A fresh screen for each case keeps the message of one from satisfying the next; "Invalid
        // directory" and "Invalid drive" are each expected twice.
        start_scripted_session("");
        run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), c.line);
        EXPECT_NE(screen_text().find(c.said), std::string::npos) << c.line << "\n" << screen_text();
    }
    // The counterpart to the failures: the parent is found in any case, and the new directory
    // keeps the spelling NEW as typed.
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "MD c:\\klv\\NEW");
    EXPECT_TRUE(fs::is_directory(drive_c / "Klv" / "NEW"));
}

// TYPE and ">" find their files as COPY and CD do: on any drive, in any case.
TEST_F(Drives, TypeAndRedirectionNameFilesOnAnyDrive) {
    write_file(drive_c / "Klv" / "Note.txt", "seven tens\r\n");
    // Sets C's directory to Klv for the "C:MATH" and "c:note.txt" cases, while A stays the drive
    // that a bare COPY.TXT is created on.
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "CD C:\\KLV");
    struct Case {
        const char* line;
        fs::path file;  // what the line leaves in it
        const char* holds;
    };
    // The order matters, as the ">>" lines append to what the line writing the same file left.
    // "c:\out.txt" must find the existing OUT.TXT; on a host that tells case apart, a second file
    // would leave the first at "x".
    const Case cases[] = {
        {"ECHO x > C:\\OUT.TXT", drive_c / "OUT.TXT", "x\r\n"},
        {"ECHO y >> c:\\out.txt", drive_c / "OUT.TXT", "x\r\ny\r\n"},
        {"ECHO z > C:MATH\\Z.TXT", drive_c / "Klv" / "Math" / "Z.TXT", "z\r\n"},  // C's current directory
        {"TYPE C:\\KLV\\NOTE.TXT > COPY.TXT", diskette / "COPY.TXT", "seven tens\r\n"},
        {"TYPE c:note.txt >> A:\\COPY.TXT", diskette / "COPY.TXT", "seven tens\r\nseven tens\r\n"},
    };
    for (const Case& c : cases) {
        start_scripted_session("");
        run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), c.line);
        EXPECT_EQ(read_file(c.file), c.holds) << c.line;
        // Output that is redirected must not appear on the screen as well.
        EXPECT_EQ(screen_text(), std::string(SCREEN_ROWS, '\n')) << c.line;
    }
    start_scripted_session("");
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "TYPE C:\\KLV\\NOTE.TXT");
    EXPECT_EQ(scripted_session().screen().row_text(1, 1, 10), "seven tens");
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "ECHO lost > D:\\OUT.TXT");  // D unmapped
    EXPECT_NE(screen_text().find("File creation error"), std::string::npos) << screen_text();
}

TEST_F(Drives, ProgramOfTheCurrentDirectoryRunsByNameAndIsWaitedFor) {
    fs::path program = drive_c / "Klv" / "TOOL.EXE";
    // The pause comes before the file is written, so an interpreter that returned without waiting
    // would find no "ran" yet. Writing pwd's output to a relative name also shows which directory
    // the program was started in.
    write_file(program, "#!/bin/sh\nsleep 0.2\npwd > ran\n");
    fs::permissions(program, fs::perms(0755));
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "CD C:\\KLV");
    // CD alone leaves A current; only after this switch is TOOL.EXE in the current directory and
    // can be run by its bare name.
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "C:");
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "tool");  // ".EXE" may be left out, and case does not matter
    ASSERT_TRUE(fs::exists(drive_c / "Klv" / "ran")) << "the interpreter did not wait for the program";
    EXPECT_EQ(read_file(drive_c / "Klv" / "ran"), (drive_c.path() / "Klv").string() + "\n");
}

}  // namespace
