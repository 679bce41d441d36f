// TYPE, ECHO and ">" in the command interpreter, DOS names on a host that
// minds case, and the printer's pages.
#include "dos/text_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/scripted_backend.h"
#include "support/session.h"
#include "core/virtual_screen.h"
#include "dos/commands.h"
#include "dos/drives.h"
#include "dos/printer.h"
#include "support/fake_lp.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

// Each test in a fresh working directory, the printer a file in it.
class CommandTest : public ::testing::Test {
protected:
    // The printer is named in the environment before the session starts. SpoolerTest runs this
    // whole function first and then takes that name away again.
    void SetUp() override {
        directory_ = scratch_.path();
        // Read before the directory changes, or TearDown would return to the scratch directory
        // instead of leaving it.
        before_ = fs::current_path();
        fs::current_path(directory_);
        printer_ = directory_ / "printer";
        setenv("QUORVIK_PRINTER", printer_.c_str(), 1);
        start_scripted_session("");
    }
    void TearDown() override {
        unsetenv("QUORVIK_PRINTER");
        fs::current_path(before_);
    }
    // Reads the file afresh on each call, so a test sees everything printed since SetUp, not just
    // the last command's output.
    std::string printed() const { return read_file(printer_); }
    TemporaryDirectory scratch_;
    fs::path directory_, before_, printer_;
};

TEST_F(CommandTest, TypeCopiesTheFileToEitherNameOfThePrinterWhateverTheCase) {
    // The empty line, the leading blanks and the CR LF pairs would show up any trimming or
    // translation of line ends.
    std::string bytes = "NAME:__\r\n\r\n   1.  21 )   41\r\n";
    write_file("prtcr.dat", bytes);
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "TYPE PRTCR.DAT>LPT1");
    EXPECT_EQ(printed(), bytes);
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "type Prtcr.Dat > prn");
    EXPECT_EQ(printed(), bytes + bytes);  // PRN and LPT1 are one printer
    // Row 1 is where console output would have begun, so a blank row shows that both copies went
    // to the printer alone.
    EXPECT_EQ(scripted_session().screen().row_text(1), std::string(80, ' '));
}

TEST_F(CommandTest, TypeOfAMissingFileSendsAndShowsNothing) {
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "TYPE PRTCR.DAT>LPT1");
    // Not even an empty printer file may be left behind by the redirection.
    EXPECT_FALSE(fs::exists(printer_));
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(scripted_session().screen().row_text(row), std::string(80, ' '));
}

TEST_F(CommandTest, EchoWritesItsTextAndADosLineEnd) {
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "ECHO \f>LPT1");
    EXPECT_EQ(printed(), "\f\r\n");  // the form feed is the text, not a blank to trim
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "ECHO Hello there");
    // Twelve columns for eleven characters: the last blank shows that nothing follows the text.
    EXPECT_EQ(scripted_session().screen().row_text(1, 1, 12), "Hello there ");
    EXPECT_EQ(scripted_session().screen().console_cursor, (ScreenPosition{2, 1}));
}

TEST_F(CommandTest, RedirectionToAFileCreatesAppendsAndOverwritesOneFile) {
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "ECHO one>out.txt");
    // The blank before ">>" separates and is not echoed: the file gains "two", not "two ".
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "ECHO two >> OUT.TXT");
    EXPECT_EQ(read_file("out.txt"), "one\r\ntwo\r\n");
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "echo three>Out.Txt");
    EXPECT_EQ(read_file("out.txt"), "three\r\n");
    // On a host that minds case, a name used as typed would have made a second file here.
    EXPECT_FALSE(fs::exists("OUT.TXT"));
    EXPECT_FALSE(fs::exists(printer_));
}

TEST_F(CommandTest, AFileThatCannotBeCreatedIsReported) {
    // A directory already holds the name. TAKEN has to be matched to it without regard to case,
    // otherwise a new file would simply be created and no error shown.
    fs::create_directory("taken");
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "ECHO lost>TAKEN");
    EXPECT_EQ(scripted_session().screen().row_text(1, 1, 19), "File creation error");
    EXPECT_FALSE(fs::exists(printer_));
}

// A command shows what it says on the screen it is handed, and only there:
// the program's screen keeps what it held.
TEST_F(CommandTest, ACommandWritesOnTheScreenItIsHandedAlone) {
    scripted_session().screen().console_write("the program's own");
    VirtualScreen own;
    fs::create_directory("taken");
    run_command(own, scripted_keyboard(), test_printer(), "ECHO lost>TAKEN");
    run_command(own, scripted_keyboard(), test_printer(), "FROBNICATE now");
    EXPECT_EQ(own.row_text(1, 1, 19), "File creation error");
    EXPECT_EQ(own.row_text(2, 1, 24), "Bad command or file name");
    // Each of the two messages ended its own line, which leaves the cursor at the start of row 3.
    EXPECT_EQ(own.console_cursor, (ScreenPosition{3, 1}));
    run_command(own, scripted_keyboard(), test_printer(), "CLS");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(own.row_text(row), std::string(80, ' ')) << row;
    EXPECT_EQ(own.console_cursor, (ScreenPosition{1, 1}));
    EXPECT_EQ(scripted_session().screen().row_text(1, 1, 18), "the program's own ");
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(scripted_session().screen().row_text(row), std::string(80, ' ')) << row;
}

TEST_F(CommandTest, EverySpellingOfADosNameFindsTheSameEntry) {
    fs::create_directory("Lessons");
    write_file("Lessons/Sheet.txt", "x");
    // Two host files share one DOS name. Even the exact spelling a.dat must lead to A.DAT, so that
    // the file reached does not depend on how it was typed.
    write_file("a.dat", "lower");
    write_file("A.DAT", "upper");
    struct Case { const char* typed; const char* found; };
    // The last two names do not exist yet: the part that exists takes the host's spelling and the
    // new name stays as typed, so LESSONS\NEW.DAT becomes Lessons/NEW.DAT.
    for (Case c : {Case{"LESSONS\\SHEET.TXT", "Lessons/Sheet.txt"}, Case{"lessons/sheet.TXT", "Lessons/Sheet.txt"},
                   Case{"a.dat", "A.DAT"}, Case{"A.dat", "A.DAT"}, Case{"new.dat", "new.dat"},
                   Case{"LESSONS\\NEW.DAT", "Lessons/NEW.DAT"}}) {
        EXPECT_EQ(host_path(c.typed), (directory_ / c.found).string()) << c.typed;
    }
}

// With no printer file named, pages go to lp, one job each.
class SpoolerTest : public CommandTest {
protected:
    void SetUp() override {
        // Goes first because it sets the variable removed below and fills in directory_, which
        // FakeLp needs.
        CommandTest::SetUp();
        unsetenv("QUORVIK_PRINTER");
        lp_ = std::make_unique<FakeLp>(directory_);
        const char* path = std::getenv("PATH");
        // Copied into a string, since the pointer from getenv may not outlive the setenv that
        // follows.
        path_ = path ? path : "";
        // PATH is replaced, not extended, so a search of it cannot reach the machine's real lp.
        setenv("PATH", lp_->bin().c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", path_.c_str(), 1);
        CommandTest::TearDown();
    }
    int jobs() const { return static_cast<int>(lp_->jobs().size()); }
    // at() throws when there is no such job, so tests assert the count before they ask for one.
    std::string job(int n) const { return lp_->jobs().at(static_cast<std::size_t>(n)); }
    std::unique_ptr<FakeLp> lp_;
    std::string path_;
};

TEST_F(SpoolerTest, AFormFeedOrAFlushEndsTheJobAndBlankPagesAreNeverSent) {
    test_printer().write("one\r\n");
    test_printer().write("two\r\n");
    EXPECT_EQ(jobs(), 0);  // the page is still open
    // ECHO sends "\f\r\n": the form feed closes the page holding both lines, and the CR LF after
    // it already belongs to the next page.
    run_command(scripted_session().screen(), scripted_keyboard(), test_printer(), "ECHO \f>LPT1");
    ASSERT_EQ(jobs(), 1);
    EXPECT_EQ(job(0), "one\r\ntwo\r\n");
    test_printer().write("\f");    // a page with nothing on it
    // Blanks and a line end do not make a page worth sending, so the flush adds no job and the
    // count stays at 1.
    test_printer().write("   \r\n");
    test_printer().flush();
    EXPECT_EQ(jobs(), 1);
    test_printer().write("three\n");
    test_printer().flush();
    ASSERT_EQ(jobs(), 2);
    EXPECT_EQ(job(1), "three\n");  // no line end left over from the ECHO
    EXPECT_FALSE(fs::exists(PRINTER_FALLBACK_FILE));
}

}  // namespace
