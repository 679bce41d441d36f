// The worksheets as the teacher gets them: the real programs run headless,
// the printer a file (QUORVIK_PRINTER), each run in a working directory of its own.
#include "shell/worksheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/scripted_backend.h"
#include "division/division.h"
#include "shell/lists.h"
#include "shell/windows.h"
#include "support/fake_lp.h"
#include "support/read_only.h"
#include "support/session.h"
#include "support/temporary_directory.h"

using namespace shell;
using division::DIVISION_TUTOR;

namespace fs = std::filesystem;

namespace {


// Cuts the text at each line end. A text that closes with a line end gives no extra empty piece,
// so "a\n\n" becomes "a" and "", and the size of the result is the number of printed lines. A last
// line without its end is kept too.
std::vector<std::string> split(const std::string& text, const std::string& line_end) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find(line_end, start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + line_end.size();
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Columns from..to of a line, counted from 1.
std::string columns(const std::string& line, int from, int to) {
    // A line that ends early comes back as a message instead of a shortened slice, so the
    // comparison in the test fails with the whole line in view.
    if (static_cast<int>(line.size()) < to) return "<line too short: " + line + ">";
    return line.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

// The value must fit in the width: right_aligned(41, 3) is " 41", but a longer number makes the
// unsigned subtraction wrap round and the string constructor throw.
std::string right_aligned(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// What H sends to a printer file after the bytes of PRTCR.DAT. Pages in the fallback file of a
// failed lp end in a bare form feed instead, and an lp job has none at all.
const std::string FORM_FEED_LINE = "\f\r\n";

struct Printed {
    ProgramRun run;
    std::string printer;  // every byte the printer got
};

// Starts the tutor with the test number, presses the keys at the menu, then Q.
Printed press(const std::string& tutor, int number, const std::string& keys, const TemporaryDirectory& scratch,
              const std::string& directory = "") {
    std::string printer = scratch / "printer";
    // The printer file stays in the scratch directory even when the program runs elsewhere, so a
    // run in /proc can still show that nothing was printed. Without a directory the program runs
    // in scratch, and PRTCR.DAT lands beside the printer file.
    Printed printed{run_headless(tutor, std::to_string(number) + "\n\n" + keys + "Q", {{"QUORVIK_PRINTER", printer}},
                                 directory.empty() ? scratch.string() : directory),
                    ""};
    printed.printer = read_file(printer);
    return printed;
}

// The problems of the test number as the lists give them.
std::vector<Problem> problems_of(BoardKind board, int number) {
    // The lists are built afresh from the test number, so the expected problems do not come from
    // the printed text they are compared with.
    ProblemLists lists(static_cast<TestNumber>(number), board);
    std::vector<Problem> problems;
    // Twenty problems fill the sheet's five rows of four.
    for (int k = 0; k < 20; ++k) problems.push_back(lists.problem(board, k));
    return problems;
}

// Compares with numbers and columns written out by hand, without problems_of, so a mistake that
// the lists and the sheet have in common still shows here.
TEST(Worksheet, DivisionTestOneFallsInTheColumnsOfThePaper) {
    TemporaryDirectory scratch;
    std::vector<std::string> lines = split(press("division", 1, "P", scratch).printer, "\n");
    // Asserted, not just expected, because the lines up to lines[6] are indexed below.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "NAME:____________________________           TEST # 1   SKILL 3");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "");
    const std::string& tops = lines[5];
    const std::string& first = lines[6];
    EXPECT_EQ(columns(tops, 1, 10), std::string(10, ' '));
    EXPECT_EQ(columns(tops, 11, 17), "_______");
    EXPECT_EQ(columns(tops, 18, 31), std::string(14, ' '));
    EXPECT_EQ(columns(tops, 32, 38), "_______");
    EXPECT_EQ(columns(first, 8, 9), "21");
    EXPECT_EQ(columns(first, 11, 11), ")");
    EXPECT_EQ(columns(first, 14, 16), " 41");
    // The second block repeats the first one 21 columns further right: the divisor moves from 8 to
    // 29, the bracket from 11 to 32, the dividend from 14 to 35.
    EXPECT_EQ(columns(first, 29, 30), "65");
    EXPECT_EQ(columns(first, 32, 32), ")");
    EXPECT_EQ(columns(first, 35, 37), "491");
}

TEST(Worksheet, MultiplicationTestOneFallsInTheColumnsOfThePaper) {
    TemporaryDirectory scratch;
    std::vector<std::string> lines = split(press("multiplication", 1, "P", scratch).printer, "\n");
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(columns(lines[5], 12, 15), " 491");
    // Blocks here are 19 columns apart, so the number that starts in column 12 in the first block
    // starts in 31 in the second, and the sign moves from 10 to 29.
    EXPECT_EQ(columns(lines[5], 31, 34), " 292");
    EXPECT_EQ(columns(lines[6], 10, 10), "X");
    EXPECT_EQ(columns(lines[6], 13, 15), " 41");
    EXPECT_EQ(columns(lines[6], 29, 29), "X");
    EXPECT_EQ(columns(lines[6], 32, 34), "153");
    // The first rule has nine dashes, in columns 9 to 17. The next has eight, in columns 28 to 35:
    // it starts 19 columns further on but ends only 18 further. The blanks on both sides are
    // compared as well, so a longer rule fails.
    EXPECT_EQ(columns(lines[7], 8, 18), " --------- ");
    EXPECT_EQ(columns(lines[7], 27, 36), " -------- ");
}

// Every problem of every row in its block, the numbers of 10 and more one
// blank further left, every block as wide as on the first row.
TEST(Worksheet, AllTwentyProblemsInTheirBlocksInEveryTutor) {
    struct Case { const char* tutor; BoardKind board; const char* sign; };
    // The three column tutors draw on the same lists, so for one test number their sheets differ
    // in the sign and not in the numbers.
    for (Case c : {Case{"division", BoardKind::DIVISION, ")"}, Case{"multiplication", BoardKind::COLUMNS, "X"},
                   Case{"subtraction", BoardKind::COLUMNS, "-"}, Case{"addition", BoardKind::COLUMNS, "+"}}) {
        // Test number 19 begins with 209 and 100, and 100 / 86: 100 takes the field's one blank.
        for (int number : {1, 32000, -1, 19}) {
            SCOPED_TRACE(std::string(c.tutor) + " test " + std::to_string(number));
            TemporaryDirectory scratch;
            std::vector<std::string> lines = split(press(c.tutor, number, "P", scratch).printer, "\n");
            std::vector<Problem> problems = problems_of(c.board, number);
            bool division = c.board == BoardKind::DIVISION;
            // A division row is the bars, the numbers and seven empty lines. A column row has a
            // rule under its two numbers, hence one line more.
            int row_lines = division ? 9 : 10;  // the row's lines and its seven empty ones
            // Five lines of heading and five rows: 50 lines for division, 55 for the others. The
            // loops below index up to the last of them, so a wrong count has to stop the test.
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(5 + 5 * row_lines));
            EXPECT_EQ(lines[0].substr(lines[0].find("TEST")), "TEST # " + std::to_string(number) + "   SKILL 3");
            for (int row = 0; row < 5; ++row) {
                // The third row (row 2) of a division sheet starts at index 5 + 2 * 9 = 23, that
                // of a column sheet at 25.
                std::size_t first = static_cast<std::size_t>(5 + row * row_lines);
                // The last seven lines of the row: offsets 2 to 8 in division, 3 to 9 in the
                // column tutors.
                for (int empty = row_lines - 7; empty < row_lines; ++empty)
                    EXPECT_EQ(lines[first + static_cast<std::size_t>(empty)], "");
                for (int block = 0; block < 4; ++block) {
                    // Problems run across the row before they go down: row 2, block 1 is problem
                    // 10, found at index 9 of the list.
                    int j = row * 4 + block + 1;
                    const Problem& p = problems[static_cast<std::size_t>(j - 1)];
                    std::string label = std::to_string(j) + ".";
                    if (division) {
                        const std::string& line = lines[first + 1];
                        // Each block takes 21 columns, left + 1 to left + 21, so four of them make
                        // the 84 columns of the line.
                        int left = 21 * block;
                        EXPECT_EQ(line.size(), 84u);
                        EXPECT_EQ(columns(lines[first], left + 11, left + 17), "_______");
                        // The dot stays in column left + 5 and the number grows to the left. "9."
                        // is compared in left + 3 to left + 6, "10." in left + 2 to left + 6, each
                        // with the blank before and after it.
                        EXPECT_EQ(columns(line, left + 5 - static_cast<int>(label.size()), left + 6),
                                  " " + label + " ");
                        EXPECT_EQ(columns(line, left + 7, left + 9), right_aligned(p.bottom, 3));
                        EXPECT_EQ(columns(line, left + 11, left + 11), ")");
                        EXPECT_EQ(columns(line, left + 13, left + 16), right_aligned(p.top, 4));
                    } else {
                        const std::string& top = lines[first];
                        const std::string& bottom = lines[first + 1];
                        // 15, 34, 53 and 72 for the four blocks. The last number therefore ends
                        // the line, which is why both lines must be 72 long.
                        int end = 15 + 19 * block;  // both numbers end in this column
                        // The first block is not spaced like the rest: its dot is six columns
                        // before the end of the number, in column 9, while the others have it
                        // seven before, in columns 27, 46 and 65.
                        int dot = block == 0 ? 9 : end - 7;
                        EXPECT_EQ(top.size(), 72u);
                        EXPECT_EQ(bottom.size(), 72u);
                        // The slice starts one column before the label, so a number printed too
                        // far left or with a digit too many fails.
                        EXPECT_EQ(columns(top, dot - static_cast<int>(label.size()), dot), " " + label);
                        EXPECT_EQ(columns(top, end - 3, end), right_aligned(p.top, 4));
                        EXPECT_EQ(columns(bottom, end - 5, end - 4), std::string(c.sign) + " ");
                        EXPECT_EQ(columns(bottom, end - 3, end), right_aligned(p.bottom, 4));
                    }
                }
            }
        }
    }
}

TEST(Worksheet, FromProblemTenTheNumberTakesOneBlankLess) {
    TemporaryDirectory scratch;
    std::vector<std::string> column_lines = split(press("addition", 1, "P", scratch).printer, "\n");
    const std::string& third_row = column_lines[25];  // problems 9 to 12
    EXPECT_EQ(columns(third_row, 1, 11), "       9.  ");
    EXPECT_EQ(columns(third_row, 16, 30), "         10.   ");
    // Index 35 is the fourth row, 5 + 3 * 10. Problem 13 has two digits in the first block, and
    // its dot is still in column 9, where problem 9 has it.
    EXPECT_EQ(columns(column_lines[35], 1, 11), "      13.  ");
    // A second directory, so that the division run has a printer file of its own.
    TemporaryDirectory other;
    std::vector<std::string> division_lines = split(press("division", 1, "P", other).printer, "\n");
    // Index 24 is the third row's line of numbers: 5 + 2 * 9, and one more for the line of bars
    // above it.
    EXPECT_EQ(columns(division_lines[24], 1, 6), "   9. ");
    EXPECT_EQ(columns(division_lines[24], 22, 27), "  10. ");
    // The bracket is where it is on the first row, 11 + 21: the longer number takes its column
    // from the blanks before it and does not push the problem along.
    EXPECT_EQ(columns(division_lines[24], 32, 32), ")");
}

TEST(Worksheet, PrtcrDatHasDosLineEndsAndTheStandardPrinterPlainLineFeeds) {
    TemporaryDirectory scratch;
    // Both keys in one run, so the printer file holds P's sheet followed by H's.
    std::string printer = press("subtraction", 1, "PH", scratch).printer;
    // The search starts at 1 to pass over the heading at the very beginning. The next "NAME:" is
    // where the second sheet starts.
    std::size_t laser_start = printer.find("NAME:", 1);
    ASSERT_NE(laser_start, std::string::npos);
    std::string standard = printer.substr(0, laser_start);
    std::string laser = printer.substr(laser_start);
    EXPECT_EQ(standard.find('\r'), std::string::npos);
    // One line feed ends the last printed line and seven more are the empty lines of the fifth
    // row.
    EXPECT_EQ(standard.substr(standard.size() - 8), std::string(8, '\n'));
    // H: the file as TYPE copied it, then the form feed that ejects the page.
    ASSERT_GE(laser.size(), FORM_FEED_LINE.size());
    EXPECT_EQ(laser.substr(laser.size() - FORM_FEED_LINE.size()), FORM_FEED_LINE);
    std::string file = read_file(scratch / "PRTCR.DAT");
    EXPECT_EQ(laser, file + FORM_FEED_LINE);
    std::vector<std::string> stored = split(file, "\r\n");
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    EXPECT_EQ(stored[0], "NAME:____________________________             TEST # 1   SKILL 3");
    // Apart from the header the two ways print the same text.
    std::vector<std::string> plain = split(standard, "\n");
    ASSERT_EQ(stored.size(), plain.size());
    for (std::size_t i = 1; i < plain.size(); ++i) {
        EXPECT_EQ(stored[i], plain[i]) << "line " << i;
        // Splitting at "\r\n" leaves a lone carriage return or line feed inside a piece, where
        // this finds it.
        EXPECT_EQ(stored[i].find_first_of("\r\n"), std::string::npos) << "line " << i;
    }
}

TEST(Worksheet, TheNextHOverwritesPrtcrDatWhateverTheCaseOfItsName) {
    TemporaryDirectory scratch;
    press("addition", 1, "H", scratch);
    ASSERT_TRUE(fs::exists(scratch / "PRTCR.DAT"));  // created under this name
    EXPECT_FALSE(fs::exists(scratch / "prtcr.dat"));
    std::string second = press("addition", 2, "H", scratch).printer;
    std::string file = read_file(scratch / "PRTCR.DAT");
    EXPECT_NE(file.find("TEST # 2   SKILL 3"), std::string::npos);
    // Only the end of the printer file is compared, because the run before used the same scratch
    // directory and the same printer file.
    EXPECT_EQ(second.substr(second.size() - file.size() - FORM_FEED_LINE.size()), file + FORM_FEED_LINE);

    // An older file spelt otherwise is the same DOS file: overwritten, not typed stale.
    for (const char* spelling : {"prtcr.dat", "Prtcr.Dat"}) {
        SCOPED_TRACE(spelling);
        TemporaryDirectory old;
        // Filler without a heading, so finding "TEST # 3" afterwards shows that this run wrote the
        // file.
        write_file(old / spelling, std::string(20000, '#'));
        std::string printed = press("division", 3, "H", old).printer;
        std::string rewritten = read_file(old / spelling);
        EXPECT_EQ(printed, rewritten + FORM_FEED_LINE);
        EXPECT_NE(rewritten.find("TEST # 3   SKILL 3"), std::string::npos);
        // The old spelling is used again and no second file appears beside it.
        EXPECT_FALSE(fs::exists(old / "PRTCR.DAT"));
    }
}

// In process, to see the screen before the menu clears it.
struct InDirectory {
    // Set before the constructor's body changes the directory, so it holds the one to go back to.
    // The working directory belongs to the whole process, and later tests would otherwise start in
    // the wrong place.
    fs::path before = fs::current_path();
    explicit InDirectory(const fs::path& directory) { fs::current_path(directory); }
    ~InDirectory() { fs::current_path(before); }
};

// The menu frame shown after the worksheet keys: the last wait before Q.
const Frame& menu_after(const ProgramRun& run) { return run.frames[run.frames.size() - 2]; }

TEST(Worksheet, WhenPrtcrDatCannotBeCreatedTheMessageShowsAndNothingGoesToThePrinter) {
    TemporaryDirectory scratch;
    fs::create_directory(scratch / "blocked");
    fs::create_directory(scratch / "blocked/PRTCR.DAT");  // the name is taken by a directory
    int attempt = 0;
    // Two ways to fail: /proc takes no new files, and in the other directory the name itself
    // cannot be opened for writing.
    for (std::string directory : {std::string("/proc"), (scratch / "blocked").string()}) {
        SCOPED_TRACE(directory);
        // Each attempt has its own printer file, so an empty one speaks for that attempt alone.
        std::string printer = scratch / ("printer-" + std::to_string(++attempt));
        // The worksheet is printed inside the test's own process here, so the variable is set in
        // the real environment and has to be removed again below.
        setenv("QUORVIK_PRINTER", printer.c_str(), 1);
        ScriptedBackend& session = start_scripted_session("");
        session.screen().set_video_mode(14);
        ProblemLists lists(1, BoardKind::DIVISION);
        {
            InDirectory in(directory);
            TutorScreen tutor_screen(DIVISION_TUTOR, session.screen(), scripted_console());
            print_laser_worksheet(tutor_screen, lists);
        }
        unsetenv("QUORVIK_PRINTER");
        const VirtualScreen& screen = session.screen();
        EXPECT_EQ(screen.row_text(1, 1, 29), "Error opening file PRTCR.DAT ");
        for (int row = 2; row <= 25; ++row) EXPECT_EQ(screen.row_text(row), std::string(80, ' ')) << row;
        // The cursor at the start of row 2 shows that the message ended its line.
        EXPECT_EQ(screen.console_cursor, (ScreenPosition{2, 1}));
        // No worksheet text, and no form feed for a blank sheet.
        EXPECT_EQ(read_file(printer), "");
    }

    // The real program goes back to its menu.
    Printed printed = press("multiplication", 1, "H", scratch, "/proc");
    EXPECT_EQ(printed.run.exit_status, 0);
    EXPECT_EQ(printed.printer, "");
    // Guards the index on the next line, which would wrap round with fewer than two frames.
    ASSERT_GE(printed.run.frames.size(), 2u);
    const Frame& menu = printed.run.frames[printed.run.frames.size() - 2];
    EXPECT_EQ(menu.reason, "key");
    EXPECT_TRUE(menu.contains("(H) - Print a 20 Question Worksheet (laser printer)"));
    // Row 11 of the menu is where the note about the last worksheet appears. Here it gives the
    // system's reason as well, which the message on the cleared screen does not.
    EXPECT_EQ(menu.trimmed(11), "       Error opening file PRTCR.DAT (No such file or directory): nothing printed");
    Printed blocked = press("addition", 1, "H", scratch, (scratch / "blocked").string());
    EXPECT_EQ(blocked.printer, "");
    EXPECT_TRUE(menu_after(blocked.run).contains("Error opening file PRTCR.DAT ("));
}

TEST(Worksheet, AnOldPrtcrDatThatCannotBeWrittenIsNotPrintedAndTheMenuSaysSo) {
    TemporaryDirectory scratch;
    write_file(scratch / "PRTCR.DAT", "another class's worksheet\r\n");
    // Has to live until the end of the test, so that the file is still locked while the program
    // runs.
    ReadOnly locked(scratch / "PRTCR.DAT");
    // Permissions do not stop every user: root can write to a read-only file, and the program
    // would then rightly print.
    if (!locked.in_force()) GTEST_SKIP() << "no way here to make a file read-only";
    Printed printed = press("addition", 1, "H", scratch);
    EXPECT_EQ(printed.printer, "");  // nothing stale, and no blank sheet
    EXPECT_EQ(read_file(scratch / "PRTCR.DAT"), "another class's worksheet\r\n");
    EXPECT_TRUE(menu_after(printed.run).contains("Error opening file PRTCR.DAT ("));
    EXPECT_EQ(printed.run.exit_status, 0);
}

TEST(Worksheet, APrinterFileThatCannotBeWrittenFallsBackAndTheMenuSaysWhere) {
    TemporaryDirectory scratch;
    // The program's own directory stays writable, because the fallback file and PRTCR.DAT are
    // created there.
    fs::create_directory(scratch / "work");
    fs::create_directory(scratch / "locked");
    ReadOnly locked(scratch / "locked");
    // Neither path can be opened for writing, whoever runs the test: one has no parent directory,
    // the other is itself a directory. The locked directory joins them only where the lock holds.
    std::vector<std::string> unwritable{(scratch / "no/such/directory/printer").string(), scratch.string()};
    if (locked.in_force()) unwritable.push_back((scratch / "locked/printer").string());
    for (const std::string& printer : unwritable) {
        SCOPED_TRACE(printer);
        // Removed before each case, so that what is read below was written by this run and not
        // left by the one before.
        fs::remove(scratch / "work/printer-output.txt");
        ProgramRun run = run_headless("subtraction", "1\n\nHQ", {{"QUORVIK_PRINTER", printer}}, (scratch / "work").string());
        EXPECT_EQ(run.exit_status, 0);
        std::string kept = read_file(scratch / "work/printer-output.txt");
        // The fallback file gets the same bytes the printer would have had, closing form feed
        // included.
        EXPECT_EQ(kept, read_file(scratch / "work/PRTCR.DAT") + FORM_FEED_LINE);
        EXPECT_EQ(menu_after(run).trimmed(11),
                  "       The worksheet did not reach the printer: it is in printer-output.txt.");
    }
    // The fallback file cannot be written either: the menu says the worksheet is lost.
    fs::remove(scratch / "work/printer-output.txt");
    // A directory under the fallback's name makes the second attempt fail too. The reason in the
    // note, "Is a directory", is that of the fallback file. The printer's path fails because its
    // parent is missing.
    fs::create_directory(scratch / "work/printer-output.txt");
    ProgramRun run = run_headless("subtraction", "1\n\nPQ", {{"QUORVIK_PRINTER", (scratch / "no/printer").string()}},
                                 (scratch / "work").string());
    EXPECT_EQ(menu_after(run).trimmed(11), "       The worksheet was not printed or kept: Is a directory.");
}

// Each worksheet's note is its own: one that went to the fallback file says
// so, the next one that reached the printer says nothing, whichever way it
// was printed (H prints through the command interpreter, on the same printer).
TEST(Worksheet, EachPrintReturnsTheNoteOfItsOwnWorksheet) {
    using Print = std::string (*)(TutorScreen&, const ProblemLists&);
    struct Case {
        const char* how;
        Print print;
    };
    for (Case c : {Case{"P", print_standard_worksheet}, Case{"H", print_laser_worksheet}}) {
        SCOPED_TRACE(c.how);
        TemporaryDirectory scratch;
        // Declared after scratch and so destroyed before it: the process leaves the directory
        // before the directory goes away.
        InDirectory in(scratch.path());
        ScriptedBackend& session = start_scripted_session("");
        // One printer serves both prints, so a note kept from the first would turn up in the
        // second.
        Printer printer;
        TutorScreen screen(DIVISION_TUTOR, session.screen(), {session.keyboard(), test_voice(), printer});
        ProblemLists lists(1, BoardKind::DIVISION);
        setenv("QUORVIK_PRINTER", (scratch / "no/such/directory/printer").c_str(), 1);
        EXPECT_EQ(c.print(screen, lists), "The worksheet did not reach the printer: it is in printer-output.txt.");
        // Changed between the two prints on the same printer: the second worksheet has to go to
        // the new path, with nothing carried over from the failure.
        setenv("QUORVIK_PRINTER", (scratch / "printer").c_str(), 1);
        EXPECT_EQ(c.print(screen, lists), "");
        unsetenv("QUORVIK_PRINTER");
        EXPECT_NE(read_file(scratch / "printer").find("TEST # 1"), std::string::npos);
    }
}

// The digits a column board shows on a row, without the blanks between them.
std::string board_number(const Frame& frame, int row) {
    std::string digits;
    // The digits stand two columns apart, in 41, 43 and 45. For 41 the first place is blank and is
    // skipped, which leaves "41", the form the number has when read from the sheet.
    for (int column = 41; column <= 45; column += 2)
        if (frame.at(row, column) != ' ') digits += frame.at(row, column);
    return digits;
}

TEST(Worksheet, ADrillOfTwentyAfterTheWorksheetPosesItsProblemsInOrder) {
    std::vector<Problem> problems = problems_of(BoardKind::COLUMNS, 1);
    // Types the right sums of the first problems. Problem 1 is 491 and 41, so it types "532" and
    // two line ends: one enters the answer, the other is read at the wait where the verdict shows.
    auto answers = [&](int count) {
        std::string typed;
        for (int k = 0; k < count; ++k)
            typed += std::to_string(problems[static_cast<std::size_t>(k)].top + problems[static_cast<std::size_t>(k)].bottom) + "\n\n";
        return typed;
    };
    // A drill before the worksheet changes nothing on it.
    TemporaryDirectory scratch;
    // A drill of two, the worksheet, then a drill of twenty. Both drills are answered from problem
    // 1 on, so a drill that went on where the last one stopped would get wrong answers.
    Printed printed = press("addition", 1, "G2\nx" + answers(2) + "PG20\nx" + answers(20), scratch);
    std::vector<std::string> lines = split(printed.printer, "\n");
    ASSERT_EQ(lines.size(), 55u);
    std::vector<std::pair<std::string, std::string>> on_paper;  // top and bottom of problems 1 to 20
    // Reads each row by its blanks: the upper line as pairs of label and number ("1." "491"), the
    // lower as pairs of sign and number ("+" "41"). The layout is not tested again here, only the
    // numbers and their order.
    for (int row = 0; row < 5; ++row) {
        std::istringstream top(lines[static_cast<std::size_t>(5 + 10 * row)]);
        std::istringstream bottom(lines[static_cast<std::size_t>(6 + 10 * row)]);
        std::string label, top_number, sign, bottom_number;
        while (top >> label >> top_number && bottom >> sign >> bottom_number) on_paper.emplace_back(top_number, bottom_number);
    }
    ASSERT_EQ(on_paper.size(), 20u);

    std::vector<const Frame*> verdicts;
    for (const Frame& frame : printed.run.frames)
        if (frame.reason == "line" && frame.contains("CORRECT")) verdicts.push_back(&frame);
    // Two from the drill before the worksheet and twenty from the one after it. A wrong answer
    // would leave the count short.
    ASSERT_EQ(verdicts.size(), 22u);
    for (int j = 1; j <= 20; ++j) {
        // The first two verdicts belong to the short drill, so problem 1 of the long one is at
        // index 2.
        const Frame& frame = *verdicts[static_cast<std::size_t>(1 + j)];
        SCOPED_TRACE("problem " + std::to_string(j));
        // The slice is as long as the label, "9." or "10.", and starts in the same column for
        // both.
        EXPECT_EQ(frame.row_text(4).substr(17, std::to_string(j).size() + 1), std::to_string(j) + ".");
        EXPECT_EQ(board_number(frame, 5), on_paper[static_cast<std::size_t>(j - 1)].first);
        EXPECT_EQ(board_number(frame, 6), on_paper[static_cast<std::size_t>(j - 1)].second);
    }
}

// The tutor run with the fake lp's jobs in the scratch directory.
struct FakeSpooler {
    // Must stay above lp: members are initialised in the order they are declared, and lp is built
    // from this directory's path.
    TemporaryDirectory scratch;
    FakeLp lp;
    // A spooler that hangs takes the job and never ends.
    explicit FakeSpooler(int exit_status, bool hangs = false) : lp(scratch.path(), exit_status, hangs) {
        // The program works in a directory of its own, so PRTCR.DAT and the fallback file do not
        // mix with the fake lp's bin and jobs.
        fs::create_directory(scratch / "work");
    }
    std::vector<std::string> jobs() const { return lp.jobs(); }
    ProgramRun run(const std::string& tutor, const std::string& keys, const std::string& path,
                   std::map<std::string, std::string> environment = {}, int number = 1) {
        // insert leaves keys alone that the caller has already given. The empty printer variable
        // sends the worksheet to lp instead of a file, and PATH names a single directory, so an lp
        // installed on the machine is not found.
        environment.insert({{"QUORVIK_PRINTER", ""}, {"PATH", path}});
        return run_headless(tutor, std::to_string(number) + "\n\n" + keys + "Q", environment, scratch / "work");
    }
};

// The value after `name` in lp's arguments ("-t" TITLE, "-o" NAME=VALUE).
std::string lp_argument(const std::vector<std::string>& arguments, const std::string& name,
                        const std::string& option = "") {
    // Takes the first argument that follows the name and begins with the option, and returns what
    // is left: "-o" "cpi=12" with the option "cpi=" gives "12". An empty option fits whatever
    // follows the name. The bound i + 1 also copes with an empty list.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == name && arguments[i + 1].rfind(option, 0) == 0) return arguments[i + 1].substr(option.size());
    // Not a number, so a missing page option makes std::stod throw and the test fail instead of
    // passing with a zero.
    return "<no " + name + " " + option + ">";
}

TEST(Worksheet, EachJobIsTitledAsTheSheetAndSetsThePrintersPageInsideThePaper) {
    struct Case { const char* tutor; int number; const char* paper_setting; const char* title; const char* media;
                  double width, height; };
    // Widths and heights are in points, 72 to the inch, so Letter's 612 by 792 is 8.5 by 11
    // inches. The first case leaves the paper setting blank and expects A4.
    for (Case c : {Case{"subtraction", 7, "", "Subtraction worksheet, test number 7", "A4", 595.3, 841.9},
                   Case{"division", 32000, "letter", "Division worksheet, test number 32000", "Letter", 612, 792},
                   Case{"addition", 12, "a4", "Addition worksheet, test number 12", "A4", 595.3, 841.9}}) {
        SCOPED_TRACE(c.tutor);
        FakeSpooler lp(0);
        // The paper size comes from this file, named in PAPERCONF. PAPERSIZE is emptied for the
        // run so that the setting of the machine does not decide the result.
        write_file(lp.scratch / "papersize", std::string(c.paper_setting) + "\n");
        lp.run(c.tutor, "PH", lp.scratch / "bin", {{"PAPERSIZE", ""}, {"PAPERCONF", lp.scratch / "papersize"}}, c.number);
        std::vector<std::vector<std::string>> jobs = lp.lp.arguments();
        ASSERT_EQ(jobs.size(), 2u);  // one for P, one for H
        for (const std::vector<std::string>& arguments : jobs) {
            EXPECT_EQ(lp_argument(arguments, "-t"), c.title);
            EXPECT_EQ(lp_argument(arguments, "-o", "media="), c.media);
            auto number = [&](const char* option) { return std::stod(lp_argument(arguments, "-o", option)); };
            double left = number("page-left="), right = number("page-right="), top = number("page-top="),
                   bottom = number("page-bottom=");
            // A printer prints nothing within a quarter of an inch or so of the edge.
            for (double margin : {left, right, top, bottom}) EXPECT_GE(margin, 18.0);
            // The printer's page, 80 columns and 66 lines, inside the margins.
            EXPECT_GE((c.width - left - right) / 72 * number("cpi="), 80.0);
            // With margins of 18 points Letter has (792 - 36) / 72 = 10.5 inches of height left,
            // so 66 lines need about 6.3 to the inch. Larger margins need a closer setting.
            EXPECT_GE((c.height - top - bottom) / 72 * number("lpi="), 66.0);
        }
    }
}

TEST(Worksheet, WithLpEachWorksheetIsOneJobAndNoJobIsABlankPage) {
    FakeSpooler lp(0);
    // H, P and H again: jobs 0 and 2 are copies of PRTCR.DAT and job 1 is the plain sheet. A form
    // feed sent as a job of its own would make the count more than three.
    ProgramRun run = lp.run("division", "HPH", lp.scratch / "bin");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.error_output, "");  // lp's own words stay off the screen
    std::string file = read_file(lp.scratch / "work/PRTCR.DAT");
    std::vector<std::string> jobs = lp.jobs();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0], file);  // the page, ejected by the job's end
    EXPECT_EQ(jobs[2], file);
    EXPECT_EQ(jobs[1].find('\r'), std::string::npos);
    EXPECT_EQ(jobs[1].rfind("NAME:____________________________           TEST # 1", 0), 0u);
    EXPECT_FALSE(fs::exists(lp.scratch / "work/printer-output.txt"));
    EXPECT_EQ(menu_after(run).trimmed(11), "");  // spooled: nothing to tell
}

TEST(Worksheet, WithoutAWorkingLpTheWorksheetLandsInTheFallbackFile) {
    struct Case { const char* what; int exit_status; bool lp_on_path; bool hangs; };
    for (Case c : {Case{"lp fails", 1, true, false}, Case{"no lp", 0, false, false}, Case{"lp hangs", 0, true, true}}) {
        SCOPED_TRACE(c.what);
        FakeSpooler lp(c.exit_status, c.hangs);
        // The jobs directory stands in for a PATH without lp. The hanging lp must not hold up the
        // program either: it still has to print H's sheet and reach Q.
        ProgramRun run = lp.run("addition", "PH", c.lp_on_path ? lp.scratch / "bin" : lp.scratch / "jobs");
        EXPECT_EQ(run.exit_status, 0);
        std::string standard = "NAME:____________________________           TEST # 1   SKILL 3\n";
        std::string kept = read_file(lp.scratch / "work/printer-output.txt");
        std::string file = read_file(lp.scratch / "work/PRTCR.DAT");
        // P was pressed first, so its heading opens the file. Asserted because the pages are cut
        // apart below on that assumption.
        ASSERT_EQ(kept.rfind(standard, 0), 0u);
        // Each worksheet a page: P's text, a form feed, H's text, a form feed.
        std::size_t first_page_end = kept.find('\f');
        ASSERT_NE(first_page_end, std::string::npos);
        // The second page is PRTCR.DAT unchanged, DOS line ends included, and nothing follows its
        // form feed.
        EXPECT_EQ(kept.substr(first_page_end + 1), file + "\f");
        EXPECT_EQ(kept.substr(0, first_page_end).find('\r'), std::string::npos);
        EXPECT_EQ(menu_after(run).trimmed(11), "       The worksheet did not reach the printer: it is in printer-output.txt.");
        // Only the hanging lp leaves a process behind that has to be ended.
        if (c.hangs) {
            EXPECT_TRUE(lp.lp.sleeper_ended()) << "a hung lp is killed with what it started";
        }
    }
}

}  // namespace
