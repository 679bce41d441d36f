// quorvik-worksheet as a teacher runs it: the PDF read back through
// poppler's pdftotext, pdfinfo and pdffonts, the printer a fake lp.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "diagnosis/catalogue.h"
#include "shell/lists.h"
#include "skills/skills.h"
#include "support/fake_lp.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

using shell::BoardKind;
using shell::Problem;

// WORKSHEET is a path with a slash in it, so execvp in start() runs it without searching PATH. The
// tests that replace PATH to put a fake lp in front, or to leave lp out, therefore still start the
// real program.
const std::string WORKSHEET = std::string(QUORVIK_BIN_DIR) + "/quorvik-worksheet";
const std::string LEAK_SUPPRESSIONS = QUORVIK_TESTS_SOURCE_DIR "/worksheet/font_leaks.supp";

// status is the exit code of a program that ended by itself and -1 for one that a signal ended, so
// a test that expects 1 or 2 also shows that the program was not killed. out and err hold the
// whole text of the two streams, except from enter(), which puts both into out.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Starts the program with the arguments in the directory, the environment's
// paper settings replaced by `environment` (a value of "" removes one).
pid_t start(const std::vector<std::string>& command, const fs::path& directory,
            std::map<std::string, std::string> environment = {}) {
    // try_emplace adds a name only where the caller has not given it, so a caller's own PAPERSIZE
    // or PAPERCONF wins. Otherwise "" takes the variable out of the child's environment, and the
    // paper size of a test does not depend on the machine it runs on. The map is a copy, so the
    // caller's stays as it was.
    environment.try_emplace("PAPERSIZE", "");
    environment.try_emplace("PAPERCONF", "");
    environment.try_emplace("LSAN_OPTIONS", "suppressions=" + LEAK_SUPPRESSIONS + ":print_suppressions=0");
    // The output goes to files, not pipes, so a program with much to say cannot block for want of
    // a reader while the test does something else. Both names are fixed: one directory serves one
    // running program at a time, and finish() must remove the files before a test looks at what
    // the program left there.
    fs::path out = directory / ".out", err = directory / ".err";
    // All that follows the fork up to _exit happens in the child. The test process keeps its own
    // environment, streams and working directory, and one test's settings cannot reach the next.
    pid_t pid = fork();
    if (pid == 0) {
        // The files are opened before the chdir below, so that a relative directory still names
        // the place where finish() will look.
        int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Standard input is /dev/null: a program that reads it meets the end of the file at once
        // and cannot wait on the terminal of whoever runs the tests.
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        // The variables are set before execvp, which searches the child's new PATH for a name
        // without a slash, such as pdftotext. A test that sets PATH for such a command has to
        // leave the tool's directory in it.
        for (const auto& [name, value] : environment)
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
        // The exit statuses follow the shell: 126 when the directory cannot be entered, 127 when
        // the program cannot be started. _exit is used instead of exit because the child holds
        // copies of the test process's unflushed streams and exit handlers, which must not run
        // twice.
        if (chdir(directory.c_str()) != 0) _exit(126);
        // execvp takes pointers to char that it does not write through, hence the const_cast. They
        // point into command, which outlives the call, and the null pointer after the last one
        // marks the end of the list.
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // The program may still be running here. Each start() needs one finish() with the same
    // directory, which reaps the process and takes its output; a caller may send signals to this
    // pid in between, since exec keeps it.
    return pid;
}

// What the program started in the directory did, once it has ended.
Outcome finish(pid_t pid, const fs::path& directory) {
    fs::path out = directory / ".out", err = directory / ".err";
    // The wait comes before the files are read, so that their text is complete.
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal gives -1, not 128 plus the signal's number. The signal tests
    // rely on the difference: they expect 128 + n, which the program can reach only by exiting
    // itself.
    Outcome result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(err)};
    // With both files gone, the directory holds just what the program made, and the tests can
    // count its entries or ask whether it is empty.
    fs::remove(out);
    fs::remove(err);
    return result;
}

// Starts the program and blocks until it has ended. A test that must act while the program runs
// calls start() and finish() itself.
Outcome run(const std::vector<std::string>& command, const fs::path& directory,
            std::map<std::string, std::string> environment = {}) {
    return finish(start(command, directory, std::move(environment)), directory);
}

std::vector<std::string> worksheet_command(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{WORKSHEET};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// pdftotext -layout of a PDF, one string per page.
std::vector<std::string> pages_of(const fs::path& pdf) {
    // The tool runs in the PDF's own folder, so its .out and .err stand there for a moment and are
    // removed again by finish(). Its exit status is not looked at: a PDF that cannot be read shows
    // up as no pages.
    Outcome text = run({"pdftotext", "-layout", pdf.string(), "-"}, pdf.parent_path());
    std::vector<std::string> pages;
    std::stringstream in(text.out);
    // pdftotext puts a form feed after each page, so splitting at '\f' gives one string per page.
    // A piece with no text at all is dropped, which makes the size of the result a count of pages
    // with text; pdfinfo's "Pages" counts the blank ones too.
    for (std::string page; std::getline(in, page, '\f');)
        if (!page.empty()) pages.push_back(page);
    return pages;
}

// The children's pages and the teacher's pages of a PDF, each run together
// in reading order.
struct Sheets {
    std::string sheet, key;
};
Sheets sheets_of(const fs::path& pdf) {
    // A page belongs to the key when it bears the words TEACHER'S PAGE, and to the children's
    // sheet otherwise. Pages of one kind are joined in order, so a sheet of two pages reads as one
    // text with labels 1 to 20; without --answers, key stays "".
    Sheets sheets;
    for (const std::string& page : pages_of(pdf))
        (page.find("TEACHER'S PAGE") == std::string::npos ? sheets.sheet : sheets.key) += page;
    return sheets;
}

// A word pdftotext -bbox found, in points from the page's top left corner.
struct Word {
    std::string text;
    // Vertical positions grow downward, so top is less than bottom, and a word lower on the page
    // has the larger values.
    double left, top, right, bottom;
};
struct Page {
    double width, height;
    std::vector<Word> words;
};

// Reads the markup of pdftotext -bbox into pages of placed words. Each page element opens a new
// Page and the word elements after it go into the latest one, so the order of the matches decides
// which page a word belongs to.
std::vector<Page> words_of(const fs::path& pdf) {
    std::string html = run({"pdftotext", "-bbox", pdf.string(), "-"}, pdf.parent_path()).out;
    std::vector<Page> pages;
    // One expression with two alternatives: groups 1 and 2 are a page's width and height, groups 3
    // to 7 a word's four edges and its text. The text is taken as it stands in the markup, with
    // entities undecoded, so a search for a word with an apostrophe should stop before it.
    std::regex element(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), element); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Group 1 takes part only when the page alternative matched, so it tells the two kinds of
        // element apart. A word met before any page would have nowhere to go and is dropped.
        if (m[1].matched)
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        else if (!pages.empty())
            pages.back().words.push_back({m[7], std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
    }
    return pages;
}

// The whole word must be digits: "41" is a number, while the label "1." and the remainder "R=20"
// are not. The searches below depend on this to step over labels and remainders.
bool is_number(const Word& w) { return std::regex_match(w.text, std::regex(R"(\d+)")); }

// The first number right of a word, on its line.
const Word* number_right_of(const Page& page, const Word& word) {
    // Being on the same line means that the two boxes overlap in height, so small differences in
    // size or baseline do no harm. Of the numbers that start beyond the word's right edge the
    // leftmost is kept. The result points into page.words and is null when there is none, so
    // callers assert it before use.
    const Word* found = nullptr;
    for (const Word& w : page.words)
        if (is_number(w) && w.left > word.right && w.top < word.bottom && w.bottom > word.top && (!found || w.left < found->left))
            found = &w;
    return found;
}

// The nearest number below a word, its last digit in the same place column.
const Word* number_below(const Page& page, const Word& above) {
    // Figures are set flush right, so right edges less than 1 point apart mean the same ones
    // column, whatever the lengths of the numbers. The allowance of 1 point in height lets line
    // boxes touch or overlap slightly. Called on the top number it finds the bottom one, and
    // called on that it finds the answer or whatever number comes next in the column.
    const Word* found = nullptr;
    for (const Word& w : page.words)
        if (is_number(w) && std::abs(w.right - above.right) < 1 && w.top >= above.bottom - 1 && (!found || w.top < found->top))
            found = &w;
    return found;
}

// The value of a "Name: value" line of pdfinfo.
std::string pdfinfo_field(const fs::path& pdf, const std::string& name) {
    // The name becomes part of a regular expression, so it must hold no special characters. The
    // dot does not match a line end, which keeps the captured value to its own line. A missing
    // field gives a text such as "<no Pages>", so that a failed comparison says what was not
    // found.
    std::smatch found;
    std::string info = run({"pdfinfo", pdf.string()}, pdf.parent_path()).out;
    std::regex line(name + ":\\s+(.*)");
    return std::regex_search(info, found, line) ? found[1].str() : "<no " + name + ">";
}

// Gives one entry per match, holding the numbers its groups caught. Each group of the pattern must
// take part and catch digits, or std::stoi throws. A pattern without groups gives empty entries,
// one per match, which is enough to ask whether it occurs at all.
std::vector<std::vector<int>> all_matches(const std::string& text, const std::string& pattern) {
    std::vector<std::vector<int>> matches;
    std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        std::vector<int> numbers;
        for (std::size_t group = 1; group < it->size(); ++group) numbers.push_back(std::stoi((*it)[group].str()));
        matches.push_back(numbers);
    }
    return matches;
}

// answer is empty when no figures were found, as on the children's pages. A column problem has one
// figure there and a division two: 41 divided by 21 is read as top 41, bottom 21, answer {1, 20}.
struct ReadProblem {
    int top, bottom;
    std::vector<int> answer;  // the key's figures: a result, or quotient and remainder
};

// The problems of a page in reading order. Division: "divisor ) dividend",
// the quotient and "R=" above; the column problems: "N. top" and "sign bottom"
// on the next line, the answers on the line after.
std::vector<ReadProblem> read_problems(const std::string& page, bool division, char sign) {
    std::vector<ReadProblem> problems;
    // On paper the divisor comes first, so the second group is the top number: "21 ) 41" gives top
    // 41 and bottom 21. The answers, such as "1 R=20", are matched separately and paired by
    // position, which works because quotients and brackets both come in reading order.
    if (division) {
        for (const auto& pair : all_matches(page, R"((\d+)\s*\)\s+(\d+))")) problems.push_back({pair[1], pair[0], {}});
        auto answers = all_matches(page, R"((\d+)\s+R=(\d+))");
        // Both lengths bound the loop, so a sheet without answers leaves every answer empty and
        // surplus matches are ignored.
        for (std::size_t j = 0; j < answers.size() && j < problems.size(); ++j) problems[j].answer = answers[j];
        return problems;
    }
    std::stringstream in(page);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The backslash makes '+' a plain character; without it the sign would repeat the group before
    // it. The sign must stand at the start of the line or after a blank, and blanks must part it
    // from the number.
    std::string bottoms = std::string("(?:^|\\s)\\") + sign + "\\s+(\\d+)";
    // Where a number ends on its line: each answer stands in its problem's ones
    // column, on its own line below the rule, the nearest to that column.
    auto ends = [](const std::string& line, const std::string& pattern) {
        // Each number comes with the index just past its last digit. pdftotext -layout keeps the
        // columns of the page, so that index stands for the ones column in which the figures of a
        // problem are lined up.
        std::vector<std::pair<std::size_t, int>> found;
        std::regex expression(pattern);
        for (auto it = std::sregex_iterator(line.begin(), line.end(), expression); it != std::sregex_iterator(); ++it)
            found.emplace_back(static_cast<std::size_t>(it->position(1) + it->length(1)), std::stoi((*it)[1].str()));
        return found;
    };
    // Each pass looks for a row of problems, with its bottom numbers on the very next line; lines
    // without a label followed by a number are passed over. The bound leaves out the last line,
    // which has nothing below it.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        auto tops = ends(lines[i], R"(\d+\.\s+(\d+))");
        if (tops.empty()) continue;
        auto below = all_matches(lines[i + 1], bottoms);
        // One slot for each problem of the row. A slot that stays empty means that no figures
        // stood below that problem.
        std::vector<std::vector<int>> answers(tops.size());
        // The search for answers starts below the bottom numbers and goes on to the next row,
        // because blank lines or room for working may lie between a problem and its answer. It
        // stops at a label or a page heading, so one row's figures are not given to another.
        for (std::size_t a = i + 2; a < lines.size(); ++a) {
            // The next row, or the heading of the next page.
            if (!all_matches(lines[a], R"(\d+\.\s)").empty() || lines[a].find("Test number") != std::string::npos) break;
            // Each figure goes to the problem whose top number ends nearest to it. With top
            // numbers ending at columns 12 and 32, a figure ending at 30 is 18 and 2 away, so the
            // second problem gets it. On a tie the left one keeps it.
            for (auto [end, value] : ends(lines[a], R"((\d+))")) {
                std::size_t nearest = 0;
                auto distance = [&](std::size_t j) { return std::abs(static_cast<long>(end) - static_cast<long>(tops[j].first)); };
                for (std::size_t j = 1; j < tops.size(); ++j)
                    if (distance(j) < distance(nearest)) nearest = j;
                // The first figure met for a problem stays; a later one lower down in the same
                // column, such as a number in the page's foot, does not replace it.
                if (answers[nearest].empty()) answers[nearest] = {value};
            }
        }
        // A row with fewer bottom numbers than top ones gives -1 for those that are missing. That
        // cannot equal a problem from the lists, so the comparison in the test fails there instead
        // of reading past the end.
        for (std::size_t j = 0; j < tops.size(); ++j)
            problems.push_back({tops[j].second, j < below.size() ? below[j][0] : -1, answers[j]});
    }
    return problems;
}

// The labels 1. to 20. in reading order.
std::vector<int> labels(const std::string& page) {
    // A label needs a blank or an end of the text on both sides. A line end counts as a blank, so
    // labels at the start of a line are found, while a decimal such as "1.5" is not taken for one.
    std::vector<int> found;
    for (const auto& match : all_matches(page, R"((?:^|\s)(\d+)\.(?:\s|$))")) found.push_back(match[0]);
    return found;
}

// tutor is both the word on the command line and the start of the output file's name; title is
// what the page's heading must contain. sign picks the arithmetic in true_answer() and, for the
// column problems, the sign that read_problems() looks for; the ')' of division leads to the
// default branch.
struct TutorCase {
    std::string tutor;
    BoardKind board;
    char sign;
    std::string title;
};

const TutorCase TUTORS[] = {
    {"addition", BoardKind::COLUMNS, '+', "Addition"},
    {"subtraction", BoardKind::COLUMNS, '-', "Subtraction"},
    {"multiplication", BoardKind::COLUMNS, 'X', "Multiplication"},
    {"division", BoardKind::DIVISION, ')', "Division"},
};

// The true answer, worked here from the problem as it was read back.
std::vector<int> true_answer(char sign, int top, int bottom) {
    // The arithmetic is done in int, wide enough for the products here: 491 times 41 is 20131. The
    // default branch is division, where 491 by 65 gives {7, 36}; its bottom number must not be 0.
    switch (sign) {
        case '+': return {top + bottom};
        case '-': return {top - bottom};
        case 'X': return {top * bottom};
        default: return {top / bottom, top % bottom};
    }
}

class WorksheetPages : public ::testing::TestWithParam<std::tuple<TutorCase, int>> {};

TEST_P(WorksheetPages, TheTwentyProblemsInOrderAndTheirTrueAnswersOnTheTeachersPage) {
    // The parameter is a pair of tutor and test number. Each TEST_P of this suite runs for every
    // pair, including EachAnswerStandsWhereTheChildWritesIt further down.
    const auto& [tutor, number] = GetParam();
    TemporaryDirectory scratch;
    Outcome made = run(worksheet_command({tutor.tutor, std::to_string(number), "--answers"}), scratch.path());
    ASSERT_EQ(made.status, 0) << made.err;
    // Without -o the program names the file itself from the tutor, the test number and "-answers".
    // Opening it under that name also checks the naming.
    fs::path pdf = scratch / (tutor.tutor + "-" + std::to_string(number) + "-answers.pdf");
    // The sheet, then the key, each on one page or, with long multiplication's working, two.
    Sheets sheets = sheets_of(pdf);
    std::vector<std::string> pages{sheets.sheet, sheets.key};
    if (tutor.board == BoardKind::DIVISION || tutor.sign != 'X') {
        ASSERT_EQ(pages_of(pdf).size(), 2u);
    }

    // The expected problems come from ProblemLists for the same number and board, not from a
    // table, and are compared by position: index k against label k + 1.
    shell::ProblemLists lists(static_cast<shell::TestNumber>(number), tutor.board);
    std::vector<int> one_to_twenty;
    for (int j = 1; j <= 20; ++j) one_to_twenty.push_back(j);
    for (int page = 0; page < 2; ++page) {
        const std::string& text = pages[static_cast<std::size_t>(page)];
        EXPECT_NE(text.find(tutor.title), std::string::npos) << text;
        EXPECT_NE(text.find("Test number " + std::to_string(number)), std::string::npos) << text;
        EXPECT_EQ(labels(text), one_to_twenty) << text;
        std::vector<ReadProblem> problems = read_problems(text, tutor.board == BoardKind::DIVISION, tutor.sign);
        // The size is asserted, not just expected, because the loop below indexes twenty entries.
        ASSERT_EQ(problems.size(), 20u) << text;
        for (int k = 0; k < 20; ++k) {
            // The key is checked against the arithmetic of the numbers printed on that same page,
            // so it must agree with what a teacher sees. The children's page has to yield no
            // figure at all below its problems.
            const ReadProblem& read = problems[static_cast<std::size_t>(k)];
            Problem listed = lists.problem(tutor.board, k);
            EXPECT_EQ(read.top, listed.top) << "problem " << k + 1 << " of page " << page + 1;
            EXPECT_EQ(read.bottom, listed.bottom) << "problem " << k + 1 << " of page " << page + 1;
            if (page == 0)
                EXPECT_TRUE(read.answer.empty()) << "the children's page shows an answer to problem " << k + 1;
            else
                EXPECT_EQ(read.answer, true_answer(tutor.sign, read.top, read.bottom)) << "problem " << k + 1;
        }
    }
    EXPECT_NE(pages[0].find("Name"), std::string::npos);
    EXPECT_NE(pages[0].find("Date"), std::string::npos);
    EXPECT_NE(pages[1].find("TEACHER'S PAGE"), std::string::npos);
    EXPECT_EQ(pages[0].find("TEACHER'S PAGE"), std::string::npos);
}

// Four tutors by three test numbers make twelve cases for each test. The name function builds
// names like division_32000, since GoogleTest allows just letters, digits and underscores there
// and wants each name to be different.
INSTANTIATE_TEST_SUITE_P(TutorsAndTestNumbers, WorksheetPages,
                         ::testing::Combine(::testing::ValuesIn(TUTORS), ::testing::Values(1, 2, 32000)),
                         [](const auto& test) {
                             return std::get<0>(test.param).tutor + "_" + std::to_string(std::get<1>(test.param));
                         });

// The numbers are written out here, unlike in the test above, where ProblemLists supplies them. A
// change to the lists that moved the printed sheet and the expected values together would still be
// caught. By hand: 65 times 7 is 455, and 36 more makes 491.
TEST(WorksheetPdf, TestNumberOneStartsWithTheProblemsTheTutorsPose) {
    TemporaryDirectory scratch;
    ASSERT_EQ(run(worksheet_command({"division", "1", "--answers"}), scratch.path()).status, 0);
    ASSERT_EQ(run(worksheet_command({"multiplication", "1", "--answers"}), scratch.path()).status, 0);
    auto division = read_problems(sheets_of(scratch / "division-1-answers.pdf").key, true, ')');
    auto multiplication = read_problems(sheets_of(scratch / "multiplication-1-answers.pdf").key, false, 'X');
    ASSERT_GE(division.size(), 2u);
    ASSERT_GE(multiplication.size(), 2u);
    EXPECT_EQ(division[0].top, 41);
    EXPECT_EQ(division[0].bottom, 21);
    EXPECT_EQ(division[0].answer, (std::vector<int>{1, 20}));
    EXPECT_EQ(division[1].top, 491);
    EXPECT_EQ(division[1].bottom, 65);
    EXPECT_EQ(division[1].answer, (std::vector<int>{7, 36}));
    EXPECT_EQ(multiplication[0].top, 491);
    EXPECT_EQ(multiplication[0].bottom, 41);
    // Beyond 16 bits: the key shows the product as it is on paper.
    EXPECT_EQ(multiplication[0].answer, (std::vector<int>{20131}));
    // 224064 is more than 16 bits can hold: cut to them it would be 224064 - 3 * 65536 = 27456.
    // The full figure shows that the key's product is not wrapped.
    EXPECT_EQ(multiplication[2].answer, (std::vector<int>{224064}));
}

// Under each multiplication problem, room for the rows a child writes: a
// partial product for each digit of the bottom number and, with more than
// one, their sum, each row as high as the problem's own lines; room that
// ends above the next problem in the column, or inside the page's margin.
TEST(WorksheetPdf, EachMultiplicationProblemHasRoomForItsPartialProductsAndTheirSum) {
    // 36 points are half an inch, at 72 points to the inch. A row of working below that line would
    // not count as room.
    constexpr double PRINTERS_MARGIN = 36;
    for (int number : {1, 2, 4711, 32000}) {
        SCOPED_TRACE("test number " + std::to_string(number));
        TemporaryDirectory scratch;
        ASSERT_EQ(run(worksheet_command({"multiplication", std::to_string(number)}), scratch.path()).status, 0);
        std::vector<Page> pages = words_of(scratch / ("multiplication-" + std::to_string(number) + ".pdf"));
        ASSERT_FALSE(pages.empty());
        EXPECT_LE(pages.size(), 2u);
        shell::ProblemLists lists(static_cast<shell::TestNumber>(number), BoardKind::COLUMNS);
        // Labels are gathered over both pages before they are compared, because the split between
        // the pages may fall at any problem.
        std::vector<int> found;  // the labels, page after page
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const Page& page = pages[p];
            for (const Word& label : page.words) {
                std::smatch m;
                // The match covers the whole word, so "7." is a label while "7" and a heading's
                // words are passed over. Each label leads to one problem, whose two numbers are
                // then found by position and not by the order of the words.
                if (!std::regex_match(label.text, m, std::regex(R"((\d+)\.)"))) continue;
                int j = std::stoi(m[1]);
                SCOPED_TRACE("problem " + std::to_string(j) + " on page " + std::to_string(p + 1));
                found.push_back(j);
                // The top number right of the label; the bottom one below it, in the same ones column.
                const Word* top = number_right_of(page, label);
                ASSERT_NE(top, nullptr);
                const Word* bottom = number_below(page, *top);
                ASSERT_NE(bottom, nullptr);
                // Labels count from 1 and the lists from 0, hence j - 1. The comparison also shows
                // that the position searches found this problem's numbers and not a neighbour's.
                Problem listed = lists.problem(BoardKind::COLUMNS, j - 1);
                EXPECT_EQ(std::stoi(top->text), listed.top);
                EXPECT_EQ(std::stoi(bottom->text), listed.bottom);
                // Where the room ends: the next problem's top number in this column, or the margin.
                double end = page.height - PRINTERS_MARGIN;
                // Of the numbers lower down in the same ones column the highest one limits the
                // room; if there is none, the margin set above does.
                for (const Word& w : page.words)
                    if (is_number(w) && std::abs(w.right - top->right) < 1 && w.top > bottom->bottom) end = std::min(end, w.top);
                // The rows follow from the digits printed: a bottom number of one digit needs 1
                // row, two digits need 2 partial products and a sum, so 3 rows, and three digits
                // need 4.
                int digits = static_cast<int>(bottom->text.size());
                int rows = digits > 1 ? digits + 1 : 1;
                // The distance between the lower edges of the problem's two lines is the height of
                // one row, whatever the font size. With rows of 18 points, a bottom number such as
                // 41 would need 3 * 18 = 54 points free.
                double row_height = bottom->bottom - top->bottom;
                EXPECT_GE(end - bottom->bottom, rows * row_height) << rows << " rows of " << row_height << " points";
            }
        }
        std::vector<int> one_to_twenty;
        for (int j = 1; j <= 20; ++j) one_to_twenty.push_back(j);
        // pdftotext may give the words of a page in another order than they are read in, so the
        // labels are sorted first. A label that is missing or stands twice still fails the
        // comparison.
        std::vector<int> in_order = found;
        std::sort(in_order.begin(), in_order.end());
        EXPECT_EQ(in_order, one_to_twenty);
    }
}

// On the teacher's page each answer stands where the child writes it: a
// column problem's under the rule in the ones column of its numbers, below a
// row for each partial product of long multiplication (the sum's row is the
// answer's); a quotient above the bracket in the dividend's places, "R=" and
// the remainder beside it.
TEST_P(WorksheetPages, EachAnswerStandsWhereTheChildWritesIt) {
    const auto& [tutor, number] = GetParam();
    TemporaryDirectory scratch;
    ASSERT_EQ(run(worksheet_command({tutor.tutor, std::to_string(number), "--answers", "-o", "key.pdf"}), scratch.path()).status, 0);
    // Counts the answers that were checked. Pages and words that do not fit are skipped without a
    // failure in the loop, so without this count a key with no readable problem would pass.
    int answers = 0;
    for (const Page& page : words_of(scratch / "key.pdf")) {
        // The bounding boxes come word by word, so the heading has to be recognised by its first
        // word. The prefix TEACHER is enough and does not depend on how the apostrophe is written
        // in the markup.
        bool key = std::any_of(page.words.begin(), page.words.end(), [](const Word& w) { return w.text.rfind("TEACHER", 0) == 0; });
        if (!key) continue;
        for (const Word& mark : page.words) {
            if (tutor.board == BoardKind::DIVISION) {
                // For division the bracket marks a problem, and its label is not used; the
                // dividend is the first number to the right of it.
                if (mark.text != ")") continue;
                const Word* dividend = number_right_of(page, mark);
                ASSERT_NE(dividend, nullptr);
                SCOPED_TRACE("dividend " + dividend->text);
                // Candidates end in the dividend's ones column and lie above it, with 1 point
                // allowed for touching boxes. The lowest of them is kept, because problems further
                // up the page may have numbers in the same column.
                const Word* quotient = nullptr;
                for (const Word& w : page.words)
                    if (is_number(w) && std::abs(w.right - dividend->right) < 1 && w.bottom <= dividend->top + 1 && (!quotient || w.bottom > quotient->bottom))
                        quotient = &w;
                ASSERT_NE(quotient, nullptr) << "no quotient above the dividend's ones";
                // The quotient may be no more than one figure height away. With a dividend from
                // 100 to 112, its lower edge must lie above 88 in value and, by the search, at
                // most at 101. A number from the problem above would be further off.
                EXPECT_GT(quotient->bottom, dividend->top - (dividend->bottom - dividend->top)) << "the quotient is on the bracket's line";
                // "R=" and the remainder form one word. It must begin within 20 points after the
                // quotient and overlap it in height, so the remainder of the next problem on the
                // line is not accepted.
                bool remainder_beside = std::any_of(page.words.begin(), page.words.end(), [&](const Word& w) {
                    return w.text.rfind("R=", 0) == 0 && w.left > quotient->right && w.left < quotient->right + 20 &&
                           w.top < quotient->bottom && w.bottom > quotient->top;
                });
                EXPECT_TRUE(remainder_beside);
                ++answers;
                continue;
            }
            std::smatch m;
            if (!std::regex_match(mark.text, m, std::regex(R"((\d+)\.)"))) continue;
            const Word* top = number_right_of(page, mark);
            ASSERT_NE(top, nullptr);
            SCOPED_TRACE("problem " + m[1].str());
            const Word* bottom = number_below(page, *top);
            ASSERT_NE(bottom, nullptr);
            // The search from the bottom number gives the next number down the column, which need
            // not be the answer if that is missing or misplaced. The distance is therefore
            // measured below.
            const Word* answer = number_below(page, *bottom);
            ASSERT_NE(answer, nullptr) << "no answer in the ones column under " << top->text << " and " << bottom->text;
            int digits = static_cast<int>(bottom->text.size());
            int rows = tutor.sign == 'X' && digits > 1 ? digits + 1 : 1;
            double line = bottom->bottom - top->bottom;
            // The answer's line: `rows` lines of figures below the bottom number, and less than one more.
            double lines_below = (answer->bottom - bottom->bottom) / line;
            EXPECT_GE(lines_below, rows) << answer->text;
            EXPECT_LT(lines_below, rows + 1) << answer->text;
            ++answers;
        }
    }
    EXPECT_EQ(answers, 20);
}

TEST(WorksheetPdf, OnePageWithoutAnswersTwoWithAndTheFontEmbedded) {
    TemporaryDirectory scratch;
    ASSERT_EQ(run(worksheet_command({"subtraction", "5", "-o", "plain.pdf"}), scratch.path()).status, 0);
    ASSERT_EQ(run(worksheet_command({"subtraction", "5", "-o", "key.pdf", "--answers"}), scratch.path()).status, 0);
    EXPECT_EQ(pdfinfo_field(scratch / "plain.pdf", "Pages"), "1");
    EXPECT_EQ(pdfinfo_field(scratch / "key.pdf", "Pages"), "2");

    // pdffonts prints a table with one row per font. An embedded subset has a prefix before its
    // font name, so the name is searched for anywhere in the row.
    std::string fonts = run({"pdffonts", "key.pdf"}, scratch.path()).out;
    std::stringstream in(fonts);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        if (line.find("DejaVuSans") != std::string::npos) rows.push_back(line);
    ASSERT_FALSE(rows.empty()) << fonts;
    for (const std::string& row : rows) {
        // The row is split at blanks and the fourth word taken as the "emb" column. That holds
        // while the font's type is a single word such as TrueType; a type of two words, such as
        // "CID TrueType", would shift the columns by one.
        std::stringstream words(row);
        std::string name, type, encoding, embedded;
        words >> name >> type >> encoding >> embedded;
        EXPECT_EQ(embedded, "yes") << row;
    }
}

struct PaperCase {
    std::vector<std::string> options;
    std::map<std::string, std::string> environment;
    std::string size;  // as pdfinfo names it
};

class WorksheetPaper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(WorksheetPaper, ThePageIsTheSizeOfThePaper) {
    const PaperCase& c = GetParam();
    TemporaryDirectory scratch;
    // The file says letter, the opposite of the A4 that comes out when nothing is set to a usable
    // value, so a program that ignored PAPERCONF would be noticed.
    write_file(scratch / "papersize", "letter\n");
    std::map<std::string, std::string> environment;
    for (const auto& [name, value] : c.environment)
        environment[name] = value == "<file>" ? (scratch / "papersize").string() : value;
    std::vector<std::string> arguments{"addition", "7", "--answers"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    // The case's variables take the place of the empty ones that start() would add, so a PAPERSIZE
    // or PAPERCONF not named by the case is unset.
    Outcome made = run(worksheet_command(arguments), scratch.path(), environment);
    ASSERT_EQ(made.status, 0) << made.err;
    std::string size = pdfinfo_field(scratch / "addition-7-answers.pdf", "Page size");
    // pdfinfo gives the name in brackets after the measures, as in "(A4)". The brackets are part
    // of the search, so another size whose name contains this one does not match.
    EXPECT_NE(size.find("(" + c.size + ")"), std::string::npos) << size;
    EXPECT_EQ(pages_of(scratch / "addition-7-answers.pdf").size(), 2u);
}

// The first two cases set the option against the variable in both directions, so neither can pass
// by chance: --paper wins. The last two read the size from the file PAPERCONF names and fall back
// to A4 when that file does not exist.
INSTANTIATE_TEST_SUITE_P(
    Papers, WorksheetPaper,
    ::testing::Values(PaperCase{{"--paper", "a4"}, {{"PAPERSIZE", "letter"}}, "A4"},
                      PaperCase{{"--paper", "letter"}, {{"PAPERSIZE", "a4"}}, "letter"},
                      PaperCase{{}, {{"PAPERSIZE", "letter"}}, "letter"},
                      PaperCase{{}, {{"PAPERSIZE", "a4"}}, "A4"},
                      PaperCase{{}, {{"PAPERCONF", "<file>"}}, "letter"},
                      PaperCase{{}, {{"PAPERCONF", "/nonexistent/papersize"}}, "A4"}));

// The test number as the tutors read what is typed at their prompt: the
// sheet of the number they read, named after it, and a word on standard
// error when that is not the number the digits say.
struct TestNumberCase {
    // told is true when the text typed is not the plain decimal form of the number read. That
    // includes "+12", whose value is unchanged.
    std::string typed;
    int number;
    bool told;
};

class WorksheetTestNumber : public ::testing::TestWithParam<TestNumberCase> {};

TEST_P(WorksheetTestNumber, IsTheOneTheTutorsRead) {
    const TestNumberCase& c = GetParam();
    TemporaryDirectory scratch;
    Outcome made = run(worksheet_command({"subtraction", c.typed}), scratch.path());
    ASSERT_EQ(made.status, 0) << made.err;
    // Standard error is compared as a whole: for "0100" it must be "0100 is test number 64, as the
    // tutors read it" and a line end, and for "7" nothing.
    EXPECT_EQ(made.err, c.told ? c.typed + " is test number " + std::to_string(c.number) + ", as the tutors read it\n" : "");
    // The file is named after the number read and not the text typed: "0100" gives
    // subtraction-64.pdf, and "65535" gives subtraction--1.pdf with two hyphens.
    fs::path pdf = scratch / ("subtraction-" + std::to_string(c.number) + ".pdf");
    ASSERT_TRUE(fs::exists(pdf));
    std::string page = pages_of(pdf)[0];
    // The number must be followed by a blank or the end, or a sheet for 64 would pass where 6 is
    // expected.
    EXPECT_TRUE(std::regex_search(page, std::regex("Test number " + std::to_string(c.number) + "(\\s|$)"))) << page;
    shell::ProblemLists lists(static_cast<shell::TestNumber>(c.number), BoardKind::COLUMNS);
    std::vector<ReadProblem> problems = read_problems(page, false, '-');
    ASSERT_EQ(problems.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(problems[static_cast<std::size_t>(k)].top, lists.problem(BoardKind::COLUMNS, k).top) << k;
        EXPECT_EQ(problems[static_cast<std::size_t>(k)].bottom, lists.problem(BoardKind::COLUMNS, k).bottom) << k;
    }
}

// The prefixes are those of C: 0100 is octal, 8 * 8 = 64, and 0x40 is 4 * 16 = 64. Large values
// wrap into signed 16 bits: 65535 - 65536 = -1, and 98304 - 65536 = 32768, which wraps once more
// to -32768.
INSTANTIATE_TEST_SUITE_P(
    Typed, WorksheetTestNumber,
    ::testing::Values(TestNumberCase{"7", 7, false}, TestNumberCase{"0100", 64, true}, TestNumberCase{"0x40", 64, true},
                      TestNumberCase{"0X1f", 31, true}, TestNumberCase{"65535", -1, true},
                      TestNumberCase{"98304", -32768, true}, TestNumberCase{"0", 0, false},
                      TestNumberCase{"-1", -1, false}, TestNumberCase{"32001", 32001, false},
                      TestNumberCase{"+12", 12, true}),
    [](const auto& test) {
        // A sign is not allowed in a test's name and becomes '_': "-1" is named _1 and "+12" _12.
        // Two typed values that differ just in such a character would get the same name, which
        // GoogleTest refuses.
        std::string name;
        for (char ch : test.param.typed) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

class WorksheetBadArguments : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(WorksheetBadArguments, OneLineOfErrorExitStatusTwoAndNoFile) {
    TemporaryDirectory scratch;
    Outcome made = run(worksheet_command(GetParam()), scratch.path());
    // Status 2 is for arguments the program refuses; a sheet that cannot be written or printed
    // gives 1 in the tests below.
    EXPECT_EQ(made.status, 2);
    EXPECT_EQ(made.out, "");
    ASSERT_FALSE(made.err.empty());
    // rfind with position 0 asks whether the text starts with the program's name. The next check
    // asks that the first line end is also the last character, so the message is exactly one line.
    EXPECT_EQ(made.err.rfind("quorvik-worksheet: ", 0), 0u) << made.err;
    EXPECT_EQ(made.err.find('\n'), made.err.size() - 1) << made.err;
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

// Each list has one thing wrong: an argument missing, unknown, given twice, out of range or at
// odds with another. An empty value and an absent one are separate cases, since "" is still an
// argument. For --copies both ends are tried, 0 and 1000, while 30 is accepted in a test further
// down.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WorksheetBadArguments,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"division"},
                      std::vector<std::string>{"fractions", "1"}, std::vector<std::string>{"division", "12x"},
                      // The tutors read 0 of "09" and leave the 9; a whole argument must be the number.
                      std::vector<std::string>{"division", "09"}, std::vector<std::string>{"division", "0x"},
                      std::vector<std::string>{"division", "--1"},
                      std::vector<std::string>{"division", "1", "2"},
                      std::vector<std::string>{"division", "1", "--paper", "a3"},
                      std::vector<std::string>{"division", "1", "--paper"},
                      std::vector<std::string>{"division", "1", "-o"},
                      std::vector<std::string>{"division", "1", "--colour"},
                      std::vector<std::string>{"division", "1", "-o", "a.pdf", "-o", "b.pdf"},
                      std::vector<std::string>{"division", "1", "-o", "a.pdf", "--print"},
                      std::vector<std::string>{"division", "1", "--level", "4"},
                      std::vector<std::string>{"division", "1", "--level"},
                      std::vector<std::string>{"division", "1", "--level", "1", "--level", "2"},
                      // A printer's name that lp would read as an option, or that is no name.
                      std::vector<std::string>{"division", "1", "--print", "--printer", "-h"},
                      std::vector<std::string>{"division", "1", "--print", "--printer", "class room"},
                      std::vector<std::string>{"division", "1", "--print", "--printer", "a;rm -rf ~"},
                      std::vector<std::string>{"division", "1", "--print", "--printer", "../x"},
                      std::vector<std::string>{"division", "1", "--print", "--printer", ""},
                      std::vector<std::string>{"division", "1", "--print", "--printer"},
                      std::vector<std::string>{"division", "1", "--print", "--printer", "a", "--printer", "b"},
                      std::vector<std::string>{"division", "1", "--print", "--copies", "0"},
                      std::vector<std::string>{"division", "1", "--print", "--copies", "-2"},
                      std::vector<std::string>{"division", "1", "--print", "--copies", "2x"},
                      std::vector<std::string>{"division", "1", "--print", "--copies", "1000"},
                      std::vector<std::string>{"division", "1", "--print", "--copies", ""},
                      // Without --print there is no printer to choose.
                      std::vector<std::string>{"division", "1", "--printer", "office"},
                      std::vector<std::string>{"division", "1", "--copies", "2"}));

// A level's worksheet holds the problems the tutor poses at that level, in order.
TEST(WorksheetPdf, ALevelGivesTheProblemsOfThatLevel) {
    TemporaryDirectory scratch;
    // level is a single digit kept as text: it goes onto the command line and into the heading as
    // it is, and level[0] - '0' turns it into the number that the skills functions take.
    struct Case {
        const char* tutor;
        const char* level;
        char sign;
    };
    for (Case c : {Case{"addition", "1", '+'}, Case{"division", "2", ')'}, Case{"multiplication", "2", 'X'}}) {
        std::string file = std::string(c.tutor) + ".pdf";
        ASSERT_EQ(run(worksheet_command({c.tutor, "7", "--level", c.level, "-o", file}), scratch.path()).status, 0);
        std::string page = pages_of(scratch / file)[0];
        EXPECT_NE(page.find("Test number 7, level " + std::string(c.level)), std::string::npos) << page;
        auto printed = read_problems(page, c.sign == ')', c.sign);
        // The expected problems are made by level_problems for the same operation, level, test
        // number and count. The result of operation_named is dereferenced without a check, so
        // tutor has to be a name it knows.
        auto posed = skills::level_problems(*skills::operation_named(c.tutor), c.level[0] - '0', 7, 20);
        ASSERT_EQ(printed.size(), posed.size()) << c.tutor;
        for (std::size_t j = 0; j < posed.size(); ++j) {
            EXPECT_EQ(printed[j].top, posed[j].top) << c.tutor << " " << j;
            EXPECT_EQ(printed[j].bottom, posed[j].bottom) << c.tutor << " " << j;
        }
    }
}

TEST(WorksheetPdf, HelpNamesEveryOptionAndVersionIsOneLine) {
    TemporaryDirectory scratch;
    Outcome help = run(worksheet_command({"--help"}), scratch.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: quorvik-worksheet ", 0), 0u) << help.out;
    for (const char* option : {"TUTOR", "TEST_NUMBER", "-o", "--answers", "--paper", "--print", "--printer", "--copies",
                               "--force", "--level", "--generator", "--skill", "--for-error", "--for-pupil"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // The version must start with the program's name and a blank and end with its one line end.
    // Neither this call nor --help may leave a file, so the directory is checked once for both.
    Outcome version = run(worksheet_command({"--version"}), scratch.path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quorvik-worksheet ", 0), 0u) << version.out;
    EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST(WorksheetPdf, AnExistingFileIsKeptUnlessForced) {
    TemporaryDirectory scratch;
    // The file is given the very name the program would choose for this worksheet, so the
    // collision comes about without -o.
    write_file(scratch / "division-3.pdf", "a teacher's own file");
    Outcome kept = run(worksheet_command({"division", "3"}), scratch.path());
    // Refusing to overwrite is a failure of status 1, not a wrong argument of status 2, and the
    // message must name the option that gets past it.
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.err.find("--force"), std::string::npos) << kept.err;
    EXPECT_EQ(kept.err.find('\n'), kept.err.size() - 1) << kept.err;
    EXPECT_EQ(read_file(scratch / "division-3.pdf"), "a teacher's own file");

    Outcome forced = run(worksheet_command({"division", "3", "--force"}), scratch.path());
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(pdfinfo_field(scratch / "division-3.pdf", "Pages"), "1");
    // Nothing but the worksheet is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
}

// A device is written into, never replaced by a file; the links stand in
// for it here, so that no mistake can replace the machine's own.
TEST(WorksheetPdf, ADeviceIsWrittenIntoAndStaysWhatItIs) {
    struct Case { const char* target; const char* device; int status; };
    // /dev/null takes all that is written, while /dev/full answers each write with "no space
    // left", so one case succeeds and the other fails at writing.
    for (Case c : {Case{"null", "/dev/null", 0}, Case{"full", "/dev/full", 1}}) {
        SCOPED_TRACE(c.device);
        TemporaryDirectory scratch;
        fs::create_symlink(c.device, scratch / c.target);
        Outcome made = run(worksheet_command({"addition", "1", "-o", c.target, "--force"}), scratch.path());
        EXPECT_EQ(made.status, c.status) << made.err;
        if (c.status != 0) {
            EXPECT_EQ(made.err.rfind(std::string("quorvik-worksheet: cannot write ") + c.target, 0), 0u) << made.err;
            EXPECT_EQ(made.err.find('\n'), made.err.size() - 1) << made.err;
        }
        // is_symlink looks at the link itself and is_character_file at what it leads to. A program
        // that wrote a temporary file and renamed it over the target would leave an ordinary file
        // in the link's place and fail both.
        EXPECT_TRUE(fs::is_symlink(scratch / c.target));
        EXPECT_TRUE(fs::is_character_file(scratch / c.target));
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
    }
}

TEST(WorksheetPdf, AFileThatCannotBeWrittenIsSaidInOneLine) {
    TemporaryDirectory scratch;
    Outcome made = run(worksheet_command({"addition", "1", "-o", "missing/sheet.pdf"}), scratch.path());
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(made.err.find("missing"), std::string::npos) << made.err;
    EXPECT_EQ(made.err.find('\n'), made.err.size() - 1) << made.err;
}

// Past a file-size limit (4 KiB: dash's blocks are 512 bytes, below a
// sheet's size) the write fails in one line, and neither a part of a sheet
// nor its temporary file is left; a teacher's file stays as it was.
TEST(WorksheetPdf, AFileSizeLimitIsSaidInOneLineAndLeavesNoPartOfASheet) {
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "over a teacher's file, --force" : "a new file");
        TemporaryDirectory scratch;
        if (forced) write_file(scratch / "sheet.pdf", "a teacher's own file");
        // In sh -c the word after the script is $0, here the program, and the rest are "$@". exec
        // puts the program in the shell's place, so the limit applies to it and its exit status
        // comes back unchanged.
        std::vector<std::string> command{"/bin/sh", "-c", "ulimit -f 8 && exec \"$0\" \"$@\"", WORKSHEET,
                                         "addition", "1", "-o", "sheet.pdf"};
        if (forced) command.push_back("--force");
        Outcome made = run(command, scratch.path());
        // Going past the limit raises SIGXFSZ, which ends a process by default, and finish() would
        // report that as -1. Status 1 shows that the program outlived the signal and reported the
        // failed write itself.
        EXPECT_EQ(made.status, 1) << made.err;
        EXPECT_EQ(made.err.rfind("quorvik-worksheet: ", 0), 0u) << made.err;
        EXPECT_NE(made.err.find("sheet.pdf"), std::string::npos) << made.err;
        EXPECT_EQ(made.err.find('\n'), made.err.size() - 1) << made.err;
        if (forced)
            EXPECT_EQ(read_file(scratch / "sheet.pdf"), "a teacher's own file");
        else
            EXPECT_FALSE(fs::exists(scratch / "sheet.pdf"));
        // The count covers a leftover of any name: one entry when the teacher's file was there
        // before, none for a new sheet.
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), forced ? 1 : 0);
    }
}

TEST(WorksheetPdf, PrintSendsThePdfToLpAsOneJob) {
    // The spool has a directory of its own, so that what the fake lp writes does not count among
    // the files in scratch, which must be empty at the end.
    TemporaryDirectory scratch, spool;
    FakeLp lp(spool.path());
    Outcome printed = run(worksheet_command({"division", "1", "--answers", "--print"}), scratch.path(),
                          {{"PATH", lp.bin().string() + ":/usr/bin:/bin"}});
    EXPECT_EQ(printed.status, 0) << printed.err;
    ASSERT_EQ(lp.jobs().size(), 1u);
    // The job is written to a file because the PDF tools here read from a path. It has to be
    // removed again before the check that --print left nothing behind.
    write_file(scratch / "job.pdf", lp.jobs()[0]);
    EXPECT_EQ(pdfinfo_field(scratch / "job.pdf", "Pages"), "2");
    EXPECT_EQ(read_problems(pages_of(scratch / "job.pdf")[1], true, ')').size(), 20u);
    fs::remove(scratch / "job.pdf");
    EXPECT_TRUE(fs::is_empty(scratch.path())) << "--print writes no file";
}

TEST(WorksheetPdf, TheSheetAndTheSheetWithItsKeyAreFilesOfTheirOwn) {
    // Both runs share a directory and neither has --force. If the two sheets had the same name,
    // the second run would refuse to overwrite the first and end with status 1.
    TemporaryDirectory scratch;
    Outcome sheet = run(worksheet_command({"division", "1"}), scratch.path());
    Outcome key = run(worksheet_command({"division", "1", "--answers"}), scratch.path());
    EXPECT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_EQ(key.status, 0) << key.err;
    EXPECT_EQ(pdfinfo_field(scratch / "division-1.pdf", "Pages"), "1");
    EXPECT_EQ(pdfinfo_field(scratch / "division-1-answers.pdf", "Pages"), "2");
    EXPECT_NE(pages_of(scratch / "division-1-answers.pdf")[1].find("TEACHER'S PAGE"), std::string::npos);
}

TEST(WorksheetPdf, PrintGoesToThePrinterAndTheCopiesAsked) {
    // An empty printer means that lp must be given no -d at all, which leaves the choice to lp's
    // default.
    struct Case { std::vector<std::string> options; std::string printer; std::string copies; };
    for (const Case& c : {Case{{}, "", "1"}, Case{{"--printer", "Room_4-Laser"}, "Room_4-Laser", "1"},
                          Case{{"--copies", "30", "--printer", "office@school"}, "office@school", "30"}}) {
        SCOPED_TRACE(c.printer + " " + c.copies);
        TemporaryDirectory scratch, spool;
        FakeLp lp(spool.path());
        std::vector<std::string> arguments{"subtraction", "7", "--print"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        Outcome printed = run(worksheet_command(arguments), scratch.path(), {{"PATH", lp.bin().string() + ":/usr/bin:/bin"}});
        EXPECT_EQ(printed.status, 0) << printed.err;
        ASSERT_EQ(lp.arguments().size(), 1u);
        std::vector<std::string> given = lp.arguments()[0];
        // Gives the word after an option, or "" when the option is missing or is the last word. A
        // missing option and one with an empty value therefore look the same.
        auto after = [&](const std::string& option) {
            auto found = std::find(given.begin(), given.end(), option);
            return found == given.end() || found + 1 == given.end() ? std::string() : *(found + 1);
        };
        EXPECT_EQ(after("-t"), "Subtraction worksheet, test number 7");
        EXPECT_EQ(after("-d"), c.printer);
        // lp prints one copy by default, so a call without -n counts as "1".
        EXPECT_EQ(after("-n").empty() ? "1" : after("-n"), c.copies);
    }
}

TEST(WorksheetPdf, AnLpThatFailsHangsOrIsMissingIsAFailure) {
    struct Case { const char* what; int exit_status; bool hangs; bool on_path; };
    for (Case c : {Case{"lp fails", 1, false, true}, Case{"lp hangs", 0, true, true}, Case{"no lp", 0, false, false}}) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory scratch, spool;
        FakeLp lp(spool.path(), c.exit_status, c.hangs);
        // For "no lp" the PATH is the scratch directory alone, which holds no such program. The
        // worksheet program itself still starts, being run by its path.
        std::string path = c.on_path ? lp.bin().string() + ":/usr/bin:/bin" : scratch.string();
        Outcome printed = run(worksheet_command({"division", "1", "--print"}), scratch.path(), {{"PATH", path}});
        EXPECT_EQ(printed.status, 1);
        // lp's own words reach the teacher first; the program's one line ends the output.
        std::size_t last = printed.err.rfind('\n', printed.err.size() - 2);
        // The search for the line end starts two characters before the end of the text, so it
        // skips the final one and finds where the last line begins. If the output is one line,
        // nothing is found and the whole text is taken.
        std::string own = printed.err.substr(last == std::string::npos ? 0 : last + 1);
        EXPECT_EQ(own.rfind("quorvik-worksheet: ", 0), 0u) << printed.err;
        EXPECT_NE(own.find("lp"), std::string::npos) << printed.err;
        // A hung lp is given up on, and what it started goes with it.
        if (c.hangs) {
            EXPECT_TRUE(lp.sleeper_ended());
            EXPECT_NE(own.find("within 5 seconds"), std::string::npos) << printed.err;  // as README says
        }
    }
}

// Ctrl-C, a hang-up, a kill or a reader gone while the PDF is being written,
// delivered by strace as the program makes sure of the bytes on disk.
TEST(WorksheetPdf, ASignalWhileWritingLeavesNoTemporaryFileAndATeachersFileAsItWas) {
    // "command -v" succeeds when the shell finds strace. The test is skipped without it, because
    // nothing else here can place a signal at an exact moment of the writing.
    if (std::system("command -v strace >/dev/null") != 0) GTEST_SKIP() << "strace is not installed";
    struct Case { const char* signal; int number; bool existing; };
    for (Case c : {Case{"SIGINT", SIGINT, false}, Case{"SIGTERM", SIGTERM, true}, Case{"SIGHUP", SIGHUP, false},
                   Case{"SIGPIPE", SIGPIPE, false}, Case{"SIGPIPE", SIGPIPE, true}}) {
        SCOPED_TRACE(c.signal);
        TemporaryDirectory scratch;
        if (c.existing) write_file(scratch / "division-1.pdf", "a teacher's own file");
        // strace delivers the signal when the program calls fsync, at which time data has been
        // written but the work is not done. The trace itself goes to /dev/null, so that
        // stopped.err holds no trace lines.
        std::vector<std::string> command{"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync",
                                         "-e", std::string("inject=fsync:signal=") + c.signal, WORKSHEET,
                                         "division", "1"};
        if (c.existing) command.push_back("--force");
        Outcome stopped = run(command, scratch.path());
        // The status must be an ordinary exit: 130 for SIGINT (2), 141 for SIGPIPE (13), 143 for
        // SIGTERM (15). A program that simply died of the signal would come out of finish() as -1.
        EXPECT_EQ(stopped.status, 128 + c.number) << stopped.err;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(scratch.path())) left.push_back(entry.path().filename());
        // The whole list of names is compared, so a temporary file fails the test whatever it is
        // called.
        EXPECT_EQ(left, c.existing ? std::vector<std::string>{"division-1.pdf"} : std::vector<std::string>{});
        if (c.existing) {
            EXPECT_EQ(read_file(scratch / "division-1.pdf"), "a teacher's own file");
        }
    }
}

TEST(WorksheetPdf, ASignalWhileLpHangsEndsLpToo) {
    TemporaryDirectory scratch, spool;
    FakeLp lp(spool.path(), 0, true);
    // start() is used instead of run() because the signal has to come while the program is waiting
    // for lp; run() would return only after the end.
    pid_t printing = start(worksheet_command({"division", "1", "--print"}), scratch.path(),
                           {{"PATH", lp.bin().string() + ":/usr/bin:/bin"}});
    // The fake lp must be up before the signal is sent. Sent earlier, it could end the program
    // before there was an lp to clean up.
    ASSERT_TRUE(lp.hanging());
    // The signal goes to the worksheet program alone, not to a process group, so lp can end only
    // because the program sees to it.
    kill(printing, SIGTERM);
    Outcome stopped = finish(printing, scratch.path());
    EXPECT_EQ(stopped.status, 128 + SIGTERM) << stopped.err;
    EXPECT_TRUE(lp.sleeper_ended());
}

// A sheet to practise against a systematic error, read back: twenty problems,
// at least twelve of them showing the error, and their true answers on the key.
TEST(WorksheetPdf, ASheetForAnErrorShowsItOnAtLeastTwelveProblems) {
    TemporaryDirectory scratch;
    const std::pair<const char*, const char*> errors[] = {{"addition", "add-no-carry"},
                                                          {"subtraction", "sub-borrow-no-decrement"},
                                                          {"multiplication", "mul-no-carry"},
                                                          {"division", "div-zero-dropped"}};
    for (auto [tutor, error] : errors) {
        SCOPED_TRACE(error);
        // The tutor's row supplies the board and sign for reading the sheet. The iterator is
        // dereferenced without a check, so each tutor in errors has to be in TUTORS.
        const TutorCase& c = *std::find_if(std::begin(TUTORS), std::end(TUTORS),
                                           [&](const TutorCase& t) { return t.tutor == tutor; });
        Outcome made = run(worksheet_command({tutor, "5", "--for-error", error, "--answers"}), scratch.path());
        ASSERT_EQ(made.status, 0) << made.err;
        // The error's name comes between the test number and "-answers", as in
        // addition-5-add-no-carry-answers.pdf, so it does not collide with the plain sheet of the
        // same number.
        fs::path pdf = scratch / (std::string(tutor) + "-5-" + error + "-answers.pdf");
        ASSERT_TRUE(fs::exists(pdf));
        Sheets sheets = sheets_of(pdf);
        EXPECT_NE(sheets.key.find("practice for " + std::string(error)), std::string::npos);
        auto problems = read_problems(sheets.sheet, c.board == BoardKind::DIVISION, c.sign);
        auto keyed = read_problems(sheets.key, c.board == BoardKind::DIVISION, c.sign);
        ASSERT_EQ(problems.size(), 20u);
        ASSERT_EQ(keyed.size(), 20u);
        diagnosis::ErrorId id = *diagnosis::find_error(error);
        diagnosis::Operation operation = diagnosis::entry(id).operation;
        // shows() adds 1 for each problem on which the error gives itself away. Twelve of twenty
        // are enough; the rest may be problems the error leaves right.
        int showing = 0;
        for (std::size_t j = 0; j < problems.size(); ++j) {
            showing += diagnosis::shows(id, {operation, problems[j].top, problems[j].bottom});
            EXPECT_EQ(keyed[j].top, problems[j].top);
            EXPECT_EQ(keyed[j].answer, true_answer(c.sign, keyed[j].top, keyed[j].bottom)) << j;
        }
        EXPECT_GE(showing, 12);
    }
}


// The options at a sheet's foot, as quorvik-report enter takes them: the words after "enter:".
std::vector<std::string> foot_arguments(const std::string& page) {
    // An empty result means that the page has no such foot, which the test of the plain sheet
    // makes use of.
    std::vector<std::string> words;
    std::size_t at = page.find("For quorvik-report enter:");
    if (at == std::string::npos) return words;
    // 25 is the length of "For quorvik-report enter:", so the words begin just after the colon and
    // stop at the end of the line. When the text ends without a line end, the length is too large
    // and substr cuts it to what is there.
    std::istringstream line(page.substr(at + 25, page.find('\n', at) - at - 25));
    for (std::string word; line >> word;) words.push_back(word);
    return words;
}

// quorvik-report enter with the arguments and the lines typed: its output.
Outcome enter(const fs::path& directory, const std::vector<std::string>& arguments, const std::string& typed,
              const std::string& records) {
    // The lines typed go through a file given as standard input. That file and .entered stay in
    // the directory, so a test that calls this function cannot afterwards ask whether the
    // directory is empty.
    fs::path input = directory / ".typed";
    { std::ofstream(input) << typed; }
    // The command is run by a shell and each word is put in single quotes, so no word may itself
    // contain one. The program inherits the test's own environment, as start() is not involved;
    // the records are therefore named by --records.
    std::string command = "'" + std::string(QUORVIK_BIN_DIR) + "/quorvik-report' enter";
    for (const std::string& word : arguments) command += " '" + word + "'";
    command += " --records '" + records + "' < '" + input.string() + "' > '" + (directory / ".entered").string() + "' 2>&1";
    int status = std::system(command.c_str());
    // Both streams were sent to one file, so messages and errors are together in out, and err is
    // empty.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(directory / ".entered"), ""};
}

// The true answers of a sheet's problems, one a line, as enter takes them.
std::string answers_typed(const std::vector<ReadProblem>& problems, char sign) {
    // A column answer is typed as the number alone, a division as quotient and remainder: 41
    // divided by 21 becomes "1 R 20".
    std::string typed;
    for (const ReadProblem& p : problems) {
        std::vector<int> answer = true_answer(sign, p.top, p.bottom);
        typed += std::to_string(answer[0]) + (answer.size() > 1 ? " R " + std::to_string(answer[1]) : "") + "\n";
    }
    return typed;
}

// A sheet of a level, a skill or an error says at its foot what it is, and
// enter, told so, poses the same twenty problems: the sheet's true answers
// are all right.
TEST(WorksheetPdf, WhatASheetIsGoesBackWithItsAnswers) {
    TemporaryDirectory scratch;
    std::string records = (scratch / "records.sqlite").string();
    struct Case {
        // asked is the start of the command line, tutor and test number first, since the foot's
        // first two words are compared with it.
        std::vector<std::string> asked;
        const char* heading;  // beside the test number
        char sign;
    };
    const Case cases[] = {
        {{"addition", "9", "--level", "1"}, "Test number 9, level 1", '+'},
        {{"addition", "9", "--level", "1", "--generator", "1"}, "Test number 9, level 1", '+'},
        {{"subtraction", "9", "--skill", "subtraction.borrowing"}, "Test number 9, level 2, borrowing", '-'},
        {{"subtraction", "9", "--level", "2", "--for-error", "sub-borrow-no-decrement"}, "level 2, practice", '-'},
        {{"division", "9", "--level", "1", "--for-error", "div-remainder-ignored"}, "level 1, practice", ')'},
        {{"multiplication", "9", "--for-error", "mul-no-carry"}, "Test number 9, practice", 'X'},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& word : c.asked) what += word + " ";
        SCOPED_TRACE(what);
        std::vector<std::string> command = c.asked;
        // The cases share one directory and one file name, so --force is needed from the second
        // case on.
        command.insert(command.end(), {"-o", "sheet.pdf", "--force"});
        Outcome made = run(worksheet_command(command), scratch.path());
        ASSERT_EQ(made.status, 0) << made.err;
        // Long multiplication's working takes a second page.
        std::string page = sheets_of(scratch / "sheet.pdf").sheet;
        EXPECT_NE(page.find(c.heading), std::string::npos) << page;
        std::vector<std::string> foot = foot_arguments(page);
        ASSERT_GE(foot.size(), 2u) << page;
        // The foot must begin with the same tutor and test number. The options after them are not
        // compared word for word; whether they say enough is shown by what enter makes of them.
        EXPECT_EQ(std::vector<std::string>(foot.begin(), foot.begin() + 2),
                  std::vector<std::string>(c.asked.begin(), c.asked.begin() + 2));
        auto problems = read_problems(page, c.sign == ')', c.sign);
        ASSERT_EQ(problems.size(), 20u) << page;
        foot.insert(foot.end(), {"--pupil", "Ana"});
        // The answers are worked from the problems printed on this sheet, in their order. If the
        // foot led enter to pose other problems, some of these answers would be wrong for them,
        // and the count of 20 right would not come out.
        Outcome entered = enter(scratch.path(), foot, answers_typed(problems, c.sign), records);
        EXPECT_EQ(entered.status, 0) << entered.out;
        EXPECT_NE(entered.out.find("Recorded 20 answers of Ana's, 20 right."), std::string::npos) << entered.out;
    }
    // The plain sheet says nothing more at its foot.
    ASSERT_EQ(run(worksheet_command({"addition", "9", "-o", "plain.pdf"}), scratch.path()).status, 0);
    EXPECT_TRUE(foot_arguments(pages_of(scratch / "plain.pdf")[0]).empty());
}

// --for-error at a level keeps every problem at that level, as many showing
// the error as the level has; one that cannot show there is refused.
TEST(WorksheetPdf, ASheetForAnErrorAtALevelKeepsToIt) {
    TemporaryDirectory scratch;
    struct Case {
        const char* tutor;
        const char* level;
        const char* error;
        char sign;
    };
    // The three errors belong to three operations, and each can show at the level named with it.
    // The case after the loop has an error that cannot.
    for (Case c : {Case{"subtraction", "1", "sub-smaller-from-larger", '-'}, Case{"addition", "2", "add-no-carry", '+'},
                   Case{"division", "2", "div-step-remainder-dropped", ')'}}) {
        SCOPED_TRACE(c.error);
        Outcome made = run(worksheet_command({c.tutor, "4", "--level", c.level, "--for-error", c.error, "-o", "e.pdf", "--force"}),
                           scratch.path());
        ASSERT_EQ(made.status, 0) << made.err;
        auto problems = read_problems(pages_of(scratch / "e.pdf")[0], c.sign == ')', c.sign);
        ASSERT_EQ(problems.size(), 20u);
        skills::Operation operation = *skills::operation_named(c.tutor);
        diagnosis::ErrorId id = *diagnosis::find_error(c.error);
        int showing = 0;
        for (const ReadProblem& p : problems) {
            // Every problem must be of the level, including those on which the error does not
            // show, so a sheet may not be filled up from a harder level.
            EXPECT_TRUE(skills::is_of_level(operation, c.level[0] - '0', {p.top, p.bottom})) << p.top << ", " << p.bottom;
            showing += diagnosis::shows(id, {operation, p.top, p.bottom});
        }
        EXPECT_GE(showing, 12);
    }
    // Borrowing across a zero needs a hundreds digit: not at level 2.
    Outcome refused = run(worksheet_command({"subtraction", "4", "--level", "2", "--for-error", "sub-borrow-across-zero"}),
                          scratch.path());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("cannot show at level 2"), std::string::npos) << refused.err;
    // Each list is refused for how its parts go together, or for a name or number not known:
    // --skill from another operation, --skill with --level, --for-pupil with --level. Generator 1
    // is taken at level 1 in an earlier test but refused at level 3. Each needs at least four
    // words, as the failure message prints the third and fourth.
    for (std::vector<std::string> bad : {std::vector<std::string>{"addition", "4", "--skill", "subtraction.borrowing"},
                                         std::vector<std::string>{"addition", "4", "--skill", "addition.facts", "--level", "2"},
                                         std::vector<std::string>{"addition", "4", "--skill", "no.such-skill"},
                                         std::vector<std::string>{"addition", "4", "--level", "3", "--generator", "1"},
                                         std::vector<std::string>{"addition", "4", "--level", "1", "--generator", "9"},
                                         std::vector<std::string>{"addition", "4", "--for-pupil", "Ana", "--level", "1"}})
        EXPECT_EQ(run(worksheet_command(bad), scratch.path()).status, 2) << bad[2] << " " << bad[3];
    // e.pdf from the loop is still there, so the directory is not empty, and what decides is that
    // no sheet under the default name was made.
    EXPECT_TRUE(fs::is_empty(scratch.path()) || !fs::exists(scratch / "addition-4.pdf"));
}

// A sheet for a pupil is at its level and place on the path: a child at
// the facts gets one-digit facts on paper, made to show the error its answers
// name when one is, and enter --for-pupil takes the same sheet's answers back.
TEST(WorksheetPdf, ASheetForAPupilIsAtItsLevelAndPlaceOnThePath) {
    TemporaryDirectory scratch;
    // The same records file is handed to enter by --records and to the worksheet program by
    // QUORVIK_RECORDS. Pupil Ana's five answers have to be recorded first, for they are what her
    // level and error are worked out from; the other fifteen problems of that sheet are left
    // unanswered.
    std::string records = (scratch / "records.sqlite").string();
    // Test number 1's subtraction sheet, the smaller digit taken from the larger.
    ASSERT_EQ(enter(scratch.path(), {"subtraction", "1", "--pupil", "Ana"}, "450\n141\n510\n953\n334\n", records).status, 0);
    Outcome made = run(worksheet_command({"subtraction", "9", "--for-pupil", "Ana", "-o", "ana.pdf"}), scratch.path(),
                       {{"QUORVIK_RECORDS", records}});
    ASSERT_EQ(made.status, 0) << made.err;
    std::string page = pages_of(scratch / "ana.pdf")[0];
    EXPECT_NE(page.find("level 1, the subtraction facts, practice"), std::string::npos) << page;
    auto problems = read_problems(page, false, '-');
    ASSERT_EQ(problems.size(), 20u) << page;
    int showing = 0;
    for (const ReadProblem& p : problems) {
        EXPECT_TRUE(skills::is_of_level(skills::Operation::SUBTRACTION, 1, {p.top, p.bottom})) << p.top << " - " << p.bottom;
        // The error is not named on the command line: the program must have found it in the
        // recorded answers. The count shows that the problems were really chosen for it and not
        // just labelled so.
        showing += diagnosis::shows(diagnosis::ErrorId::SUB_SMALLER_FROM_LARGER,
                                    {diagnosis::Operation::SUBTRACTION, p.top, p.bottom});
    }
    EXPECT_GE(showing, 12);
    // enter gets neither level nor error, just --for-pupil, and must arrive at the same twenty
    // problems from the records as they stood when the sheet was made. Nothing may be recorded for
    // her in between, or the sheet could come out differently.
    Outcome entered = enter(scratch.path(), {"subtraction", "9", "--for-pupil", "Ana"}, answers_typed(problems, '-'), records);
    EXPECT_NE(entered.out.find("Recorded 20 answers of Ana's, 20 right."), std::string::npos) << entered.out;

    // No error named at addition: the facts she is learning, one digit each.
    Outcome facts = run(worksheet_command({"addition", "9", "--for-pupil", "Ana"}), scratch.path(),
                        {{"QUORVIK_RECORDS", records}});
    ASSERT_EQ(facts.status, 0) << facts.err;
    // With no error named, the file takes the skill's name after the test number, which gives
    // addition-9-addition.facts.pdf.
    std::string sheet = pages_of(scratch / "addition-9-addition.facts.pdf")[0];
    EXPECT_NE(sheet.find("level 1, the addition facts"), std::string::npos) << sheet;
    auto sums = read_problems(sheet, false, '+');
    ASSERT_EQ(sums.size(), 20u) << sheet;
    // Both numbers must be of one digit; a level may allow more than the facts do, so this is
    // checked directly.
    for (const ReadProblem& p : sums) EXPECT_TRUE(p.top <= 9 && p.bottom <= 9) << p.top << " + " << p.bottom;

    // Records that cannot be read: no sheet.
    Outcome unread = run(worksheet_command({"addition", "9", "--for-pupil", "Ana", "-o", "none.pdf"}), scratch.path(),
                         {{"QUORVIK_RECORDS", (scratch / "missing.sqlite").string()}});
    // Records that cannot be read are a failure of status 1, while the combinations below are
    // wrong arguments and give 2: an error of another operation, a name that is no error, and
    // --for-error together with --for-pupil.
    EXPECT_EQ(unread.status, 1);
    EXPECT_FALSE(fs::exists(scratch / "none.pdf"));
    EXPECT_EQ(run(worksheet_command({"addition", "9", "--for-error", "sub-borrow-no-decrement"}), scratch.path()).status, 2);
    EXPECT_EQ(run(worksheet_command({"addition", "9", "--for-error", "add-borrow"}), scratch.path()).status, 2);
    EXPECT_EQ(run(worksheet_command({"addition", "9", "--for-error", "add-no-carry", "--for-pupil", "Ana"}),
                  scratch.path()).status, 2);
    EXPECT_FALSE(fs::exists(scratch / "addition-9.pdf"));
}
}  // namespace
