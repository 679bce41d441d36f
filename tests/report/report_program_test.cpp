// quorvik-report as a teacher runs it: answers typed in, the errors named.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.h"
#include "support/temporary_directory.h"

namespace {

// Runs the built quorvik-report as a separate process and checks exit status, standard output and
// standard error, so the tab-separated columns are fixed as a user sees them. Some tests type
// problems straight into diagnose, and the skills test splits the printed table into fields. The
// last ones share a fixture whose temporary folder holds one records file: enter fills it, then
// diagnose, errors and the plain table read it back.
const std::string REPORT = std::string(QUORVIK_BIN_DIR) + "/quorvik-report";

CommandRun diagnose(const std::string& input) { return run_command_line({REPORT, "diagnose"}, input); }

// In 503 - 147 = 456 the borrow makes the 0 a 9 but leaves the 5 whole: 13 - 7 = 6, 9 - 4 = 5, 5 -
// 1 = 4. 900 - 8 = 992 repeats it, so the count is 2 and the later problem is the example. 612 / 6
// is 102 and 832 / 4 is 208, both typed without their zero.
TEST(ReportDiagnose, OneLinePerErrorNamedWithTheLatestExample) {
    CommandRun run = diagnose(
        "subtraction 503 147 456\n"
        "division 612 6 12 0\n"
        "subtraction 85 23 62\n"
        "\n"
        "subtraction 900 8 992\n"
        "division 832 4 28 0\n"
        "addition 56 45 101\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "subtraction\tsub-borrow-across-zero\t2\t900 - 8 = 992\n"
              "division\tdiv-zero-dropped\t2\t832 / 4 = 28 R 0\n");
    EXPECT_EQ(run.err, "");
}

TEST(ReportDiagnose, NothingWhenTheAnswersShowNoError) {
    // The third input has one wrong answer, 456, beside a right one: a single slip is not
    // reported, while the same error made twice is, as in the test before.
    for (const char* input : {"", "subtraction 503 147 356\nsubtraction 52 27 25\n",
                              "subtraction 503 147 456\nsubtraction 52 27 25\n", "\n\n"}) {
        CommandRun run = diagnose(input);
        EXPECT_EQ(run.status, 0) << input;
        EXPECT_EQ(run.out, "") << input;
    }
}

TEST(ReportDiagnose, TheLargerNumberGoesOnTopAsTheDrillPosesIt) {
    // With the carry dropped, 45 + 56 gives 5 + 6 = 11, write 1, then 4 + 5 = 9: 91. The second
    // problem is typed with 256 on top but printed as 478 + 256. The carriage returns must not end
    // up in the answers.
    CommandRun run = diagnose("addition 45 56 91\r\naddition 256 478 624\r\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "addition\tadd-no-carry\t2\t478 + 256 = 624\n");
}

// A bad line: one message naming it, nothing reported, exit status 2.
TEST(ReportDiagnose, ABadLineIsNamedAndNothingIsReported) {
    const std::pair<const char*, const char*> bad[] = {
        {"Subtraction 503 147 456", "operation"},
        {"subtraction 503 147", "TOP BOTTOM ANSWER"},
        {"subtraction 503 147 456 0", "TOP BOTTOM ANSWER"},
        {"division 612 6 12", "REMAINDER"},
        {"subtraction 147 503 356", "smaller"},
        {"subtraction 503 147 4x6", "\"4x6\""},
        {"subtraction 503 147 -356", "\"-356\""},
        {"multiplication 1000 2 2000", "1000"},
        {"division 612 0 0 0", "divisor"},
    };
    for (auto [line, reason] : bad) {
        // The two good lines before the bad one would by themselves report sub-borrow-across-zero,
        // so the empty output below proves that one bad line holds back the whole report. They
        // also make the bad line number 3 in the message.
        CommandRun run = diagnose("subtraction 503 147 456\nsubtraction 900 8 992\n" + std::string(line) + "\n");
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_EQ(run.out, "") << line;
        EXPECT_EQ(run.err.find("quorvik-report: line 3 \"" + std::string(line) + "\""), 0u) << run.err;
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(ReportProgram, HelpVersionAndBadCommandLines) {
    CommandRun help = run_command_line({REPORT, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("diagnose"), std::string::npos);
    CommandRun version = run_command_line({REPORT, "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quorvik-report (Quorvik Plus) ", 0), 0u);
    // The table takes a set of pupils: --pupil said to come more than once.
    for (const std::vector<std::string>& asked : {std::vector<std::string>{REPORT, "--help"}, {REPORT, "--pupil", "Ana", "--help"}}) {
        CommandRun table_help = run_command_line(asked);
        EXPECT_NE(table_help.out.find("[--pupil NAME]..."), std::string::npos) << table_help.out;
        EXPECT_NE(table_help.out.find("more than once"), std::string::npos) << table_help.out;
    }
    CommandRun diagnose_help = run_command_line({REPORT, "diagnose", "--help"});
    EXPECT_EQ(diagnose_help.status, 0);
    EXPECT_NE(diagnose_help.out.find("OPERATION TOP BOTTOM ANSWER [REMAINDER]"), std::string::npos);
    // Without a command it is the records' table (see records/report_test.cpp).
    for (const std::vector<std::string>& bad : {std::vector<std::string>{REPORT, "diagnosis"},
                                                {REPORT, "--pupils"}, {REPORT, "diagnose", "extra"}}) {
        CommandRun run = run_command_line(bad);
        EXPECT_EQ(run.status, 2) << bad.back();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    }
}

}  // namespace

namespace {

// Splits output into lines and lines into fields. An empty field in the middle is kept, but
// getline yields none after a final tab, so a row whose last column is empty comes out one field
// short and fails a check on the field count.
std::vector<std::vector<std::string>> tab_lines(const std::string& out) {
    std::vector<std::vector<std::string>> lines;
    std::string line;
    for (std::istringstream in(out); std::getline(in, line);) {
        std::vector<std::string> fields;
        std::string field;
        for (std::istringstream split(line); std::getline(split, field, '\t');) fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

// The path as a teacher teaches it, each skill with an id of its own.
TEST(ReportSkills, ListsEachOperationsPathInTeachingOrderWithIds) {
    CommandRun all = run_command_line({REPORT, "skills"}, "");
    EXPECT_EQ(all.status, 0) << all.err;
    std::set<std::string> ids;
    for (const auto& fields : tab_lines(all.out)) {
        ASSERT_EQ(fields.size(), 5u);
        // The set spans the four or more operations' rows together, so an id may not be reused
        // even by another operation.
        EXPECT_TRUE(ids.insert(fields[2]).second) << fields[2];
    }
    EXPECT_GE(ids.size(), 16u);
    CommandRun addition = run_command_line({REPORT, "skills", "addition"}, "");
    EXPECT_EQ(addition.status, 0) << addition.err;
    std::vector<std::string> names, steps, levels;
    for (const auto& fields : tab_lines(addition.out)) {
        EXPECT_EQ(fields[0], "addition");
        steps.push_back(fields[1]);
        levels.push_back(fields[3]);
        names.push_back(fields[4]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"the addition facts", "adding without carrying", "carrying in one column",
                                               "carrying in two columns", "the final carry"}));
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(levels.front(), "1");
    EXPECT_EQ(levels.back(), "3");
    CommandRun bad = run_command_line({REPORT, "skills", "fractions"}, "");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
}

}  // namespace

namespace {

// Paper answers typed in with enter, then the pupil's errors from the records:
// test number 1's subtraction sheet begins 491 - 41, 292 - 153, 778 - 288,
// 900 - 53, 467 - 193.
class ReportFromRecords : public testing::Test {
protected:
    // A failed ASSERT here leaves this helper but not the test that called it, which goes on to
    // its own checks. The first call in a test finds no records file yet, as the folder is new for
    // each test.
    void enter(const std::string& pupil, const std::string& answers) {
        CommandRun run = run_command_line({REPORT, "enter", "subtraction", "1", "--pupil", pupil, "--records", store()},
                                          answers);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    std::string store() const { return (folder_ / "records.sqlite").string(); }
    TemporaryDirectory folder_;
};

TEST_F(ReportFromRecords, APupilsErrorsWithAnExampleAndSinceWhenAndTheClassCount) {
    // Ana takes the smaller digit from the larger; Ben borrows rightly; Cy
    // slips once.
    enter("Ana", "450\n141\n510\n953\n334\n");
    enter("Ben", "450\n139\n490\n847\n274\n");
    enter("Cy", "450\n139\n480\n847\n274\n");
    CommandRun ana = run_command_line({REPORT, "diagnose", "--pupil", "Ana", "--records", store()});
    EXPECT_EQ(ana.status, 0) << ana.err;
    // Ana's 292 - 153 = 141 comes from 3 - 2, 5 from 9 and 1 from 2. 510, 953 and 334 arise the
    // same way, which makes 4. Her 450 is right, since 491 - 41 needs no borrowing.
    EXPECT_EQ(ana.out, "subtraction\tsub-smaller-from-larger\t4\t467 - 193 = 334\n");
    for (const char* pupil : {"Ben", "Cy", "Nobody"}) {
        CommandRun run = run_command_line({REPORT, "diagnose", "--pupil", pupil, "--records", store()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "") << pupil;
    }
    CommandRun table = run_command_line({REPORT, "--pupil", "Ana", "--records", store()});
    EXPECT_EQ(table.status, 0) << table.err;
    // The sheet has five problems, but 491 - 41 gives no chance to make this error, hence 4 of 4.
    // The date is matched just as far as its century because it depends on the day of the run.
    EXPECT_NE(table.out.find("sub-smaller-from-larger (borrowing), 4 of 4 problems, e.g. 467 - 193 = 334, since 20"),
              std::string::npos)
        << table.out;
    CommandRun class_view = run_command_line({REPORT, "errors", "--records", store()});
    EXPECT_EQ(class_view.status, 0) << class_view.err;
    EXPECT_EQ(class_view.out, "subtraction\tsub-smaller-from-larger\t1\tAna\n");
    // Dee stops after three answers, and two of them, 141 and 510, show the error. That is enough
    // to count her, so the third column, the number of pupils, goes from 1 to 2.
    enter("Dee", "450\n141\n510\n");
    EXPECT_EQ(run_command_line({REPORT, "errors", "--records", store()}).out,
              "subtraction\tsub-smaller-from-larger\t2\tAna, Dee\n");
}

TEST_F(ReportFromRecords, MissingRecordsAndBadOptions) {
    // Nothing was entered, so the records file does not exist: status 1. The commands below are
    // refused for their options and end with 2, which keeps a wrong command line apart from
    // missing records.
    CommandRun missing = run_command_line({REPORT, "diagnose", "--pupil", "Ana", "--records", store()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(run_command_line({REPORT, "diagnose", "--since", "2026-01-01"}).status, 2);
    EXPECT_EQ(run_command_line({REPORT, "errors", "--pupil", "Ana"}).status, 2);
    EXPECT_EQ(run_command_line({REPORT, "diagnose", "--pupil"}).status, 2);
}

}  // namespace
