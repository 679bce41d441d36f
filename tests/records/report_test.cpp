// quorvik-report over the records: the figures of a small class worked out by
// hand, the CSV read back, a paper worksheet entered, a pupil forgotten, and a
// file that is not records, on both stores.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "records/statements.h"
#include "records/store.h"
#include "report/records_commands.h"
#include "skills/skills.h"
#include "support/record_stores.h"
#include "support/session.h"

namespace {

using records::Answer;

// Fills a records store with answers worked out by hand, runs the report program on it and checks
// the exit status, text, CSV and PDF that come back. The answers are built with row() into two
// small classes. ReportTest writes them through its own open handle, passes the same store's
// location to the program, and reads the store again through that handle to see what the program
// changed. Outside tools (sqlite3, pdftotext, pdfinfo) also read the output, so the program's own
// reader is not the only judge of it.
const std::string REPORT = QUORVIK_BIN_DIR "/quorvik-report";

// Makes a record for test number 1, answered at 09:00 UTC on the given day. Remainder, source and
// the lesson fields have no parameter and keep the defaults of Answer; a class that needs them
// sets them on the record afterwards.
Answer row(const std::string& pupil, const std::string& tutor, const std::string& drill, int question, int top,
           int bottom, int attempt, const std::string& typed, bool right, double seconds, const std::string& day) {
    Answer a;
    a.pupil = pupil;
    a.tutor = tutor;
    a.test_number = 1;
    a.top = top;
    a.bottom = bottom;
    a.question_number = question;
    a.attempt = attempt;
    a.answer_typed = typed;
    a.right = right;
    a.seconds = seconds;
    a.answered_at = day + "T09:00:00Z";
    a.drill = drill;
    return a;
}

// Ana: seven problems, five right at the first try, one lesson; the times a
// problem took are 35, 8, 12, 4, 30, 13 and 0 seconds. Ben: two problems, none
// right at the first try: one wrong answer, and one answered right after a
// lesson asked for before any answer; they took 3 and 10 seconds.
std::vector<Answer> small_class() {
    std::vector<Answer> rows;
    rows.push_back(row("Ana", "addition", "d1", 1, 491, 41, 1, "500", false, 10, "2026-03-02"));
    Answer lesson = row("Ana", "addition", "d1", 1, 491, 41, 2, "9999", false, 5, "2026-03-02");
    lesson.lesson = true;
    lesson.lesson_pauses = 14;
    lesson.lesson_finished = true;
    rows.push_back(lesson);
    Answer after = row("Ana", "addition", "d1", 1, 491, 41, 2, "532", true, 20, "2026-03-02");
    after.lessons_before = 1;
    rows.push_back(after);
    rows.push_back(row("Ana", "addition", "d1", 2, 292, 153, 1, "445", true, 8, "2026-03-02"));
    rows.push_back(row("Ana", "subtraction", "d2", 1, 503, 147, 1, "356", true, 12, "2026-03-03"));
    rows.push_back(row("Ana", "subtraction", "d2", 2, 58, 23, 1, "35", true, 4, "2026-03-03"));
    Answer zeros = row("Ana", "division", "d3", 1, 615, 3, 1, "205", true, 30, "2026-03-04");
    zeros.remainder_typed = "0";
    rows.push_back(zeros);
    Answer short_remainder = row("Ana", "division", "d3", 2, 41, 21, 1, "1", false, 6, "2026-03-04");
    short_remainder.remainder_typed = "0";
    rows.push_back(short_remainder);
    Answer remainder = row("Ana", "division", "d3", 2, 41, 21, 2, "1", true, 7, "2026-03-04");
    remainder.remainder_typed = "20";
    rows.push_back(remainder);
    Answer paper = row("Ana", "addition", "paper 1", 4, 900, 53, 1, "953", true, 0, "2026-03-05");
    paper.source = "paper";
    rows.push_back(paper);
    rows.push_back(row("Ben", "addition", "d4", 1, 100, 1, 1, "102", false, 3, "2026-03-10"));
    Answer at_once = row("Ben", "addition", "d4", 2, 45, 3, 1, "9999", false, 6, "2026-03-10");
    at_once.lesson = true;
    rows.push_back(at_once);
    Answer taught = row("Ben", "addition", "d4", 2, 45, 3, 1, "48", true, 4, "2026-03-10");
    taught.lessons_before = 1;
    rows.push_back(taught);
    return rows;
}

// A pupil's table as label → figure.
std::map<std::string, std::string> table_of(const std::string& output, const std::string& pupil) {
    // Stays empty when the output has no table for the pupil, which is how the narrowing test
    // tells that a pupil was left out.
    std::map<std::string, std::string> figures;
    std::istringstream in(output);
    std::string line;
    bool inside = false;
    // The label ends at the first run of two or more blanks, so single blanks stay inside it: "
    // problems done    7" gives "problems done" and "7".
    static const std::regex figure_line("  (\\S.*?)\\s{2,}(\\S.*)");
    while (std::getline(in, line)) {
        // The table begins after a line that is the name and nothing else, and ends at the next
        // empty line, so the figures of the next pupil stay out of the map.
        if (line == pupil) {
            inside = true;
        } else if (inside && line.empty()) {
            break;
        } else if (std::smatch m; inside && std::regex_match(line, m, figure_line)) {
            figures[m[1]] = m[2];
        }
    }
    return figures;
}

// A class whose errors are named: Ana borrows from a 0 without changing it;
// Ben makes none; Cy drops the last carry (writing "01"), takes the smaller
// digit from the larger or borrows without decreasing (52 - 27 and 61 - 36
// do not tell them apart), and leaves the 0 out of a quotient.
const std::string CY = "Cy, \"the younger\"";
std::vector<Answer> class_with_errors() {
    std::vector<Answer> rows;
    // The 0 becomes 10 and is never lowered to 9: 13 - 7 = 6, 10 - 4 = 6, 4 - 1 = 3, which makes
    // 366 instead of 356. The next row goes wrong the same way, 277 instead of 267.
    rows.push_back(row("Ana", "subtraction", "a1", 1, 503, 147, 1, "366", false, 9, "2026-03-09"));
    rows.push_back(row("Ana", "subtraction", "a1", 2, 402, 135, 1, "277", false, 9, "2026-03-10"));
    rows.push_back(row("Ben", "subtraction", "b1", 1, 503, 147, 1, "356", true, 9, "2026-03-09"));
    rows.push_back(row("Ben", "subtraction", "b1", 2, 402, 135, 1, "267", true, 9, "2026-03-09"));
    // Without the last carry 121 becomes 21, and 101 becomes 01. The answer is kept as text, so
    // the leading 0 of "01" must survive into the reports.
    rows.push_back(row(CY, "addition", "c1", 1, 78, 43, 1, "21", false, 9, "2026-02-23"));
    rows.push_back(row(CY, "addition", "c2", 1, 56, 45, 1, "01", false, 9, "2026-03-02"));
    rows.push_back(row(CY, "addition", "c2", 2, 12, 3, 1, "15", true, 9, "2026-03-02"));
    // Both errors lead to 35 here: 7 - 2 and 5 - 2 for the smaller digit from the larger, 12 - 7
    // and 5 - 2 for the borrow without decreasing. Since 61 - 36 gives 35 both ways as well, the
    // report has to name both.
    rows.push_back(row(CY, "subtraction", "c3", 1, 52, 27, 1, "35", false, 9, "2026-03-03"));
    rows.push_back(row(CY, "subtraction", "c3", 2, 61, 36, 1, "35", false, 9, "2026-03-03"));
    rows.push_back(row(CY, "subtraction", "c3", 3, 58, 23, 1, "35", true, 9, "2026-03-03"));
    // 612 / 6 is 102 and 832 / 4 is 208, each written here without its 0. The third division is
    // right and gives Cy a problem with a remainder, so that skill has a chart too.
    const std::tuple<int, int, const char*, const char*, bool> divisions[] = {
        {612, 6, "12", "0", false}, {832, 4, "28", "0", false}, {41, 21, "1", "20", true}};
    int question = 0;
    for (auto [top, bottom, quotient, remainder, right] : divisions) {
        rows.push_back(row(CY, "division", "c4", ++question, top, bottom, 1, quotient, right, 9, "2026-03-05"));
        rows.back().remainder_typed = remainder;
    }
    return rows;
}

// The fields of a CSV text as SQLite's own CSV reader reads them, header first.
std::vector<std::vector<std::string>> parsed_csv(const std::filesystem::path& file) {
    // The ascii mode of sqlite3 ends fields with 0x1F and records with 0x1E. Commas, quotes and
    // line breaks inside a field therefore come through as plain data and cannot be taken for
    // separators. The path goes into the .import command without quotes, so it must hold no
    // blanks.
    ProgramRun run = run_headless("/usr/bin/sqlite3", "", {}, file.parent_path().string(), 0,
                                  {"-batch", ":memory:", ".import --csv " + file.string() + " t", ".mode ascii",
                                   ".headers on", "SELECT * FROM t"});
    EXPECT_EQ(run.exit_status, 0) << run.error_output;
    std::vector<std::vector<std::string>> records;
    std::string record, field;
    for (std::istringstream in(run.raw_output); std::getline(in, record, '\x1e');) {
        records.emplace_back();
        // getline returns nothing after a final separator, so an empty last field would be missing
        // from the record; the callers' last column, since, is filled in every row.
        for (std::istringstream fields(record); std::getline(fields, field, '\x1f');) records.back().push_back(field);
    }
    return records;
}

// A PDF's text a page each, its blanks made one.
std::vector<std::string> pages_of(const std::string& pdf) {
    // pdftotext closes each page with a form feed, which is the separator used here. Turning every
    // run of blanks and line ends into one blank lets a test look for a phrase that the page wraps
    // over two lines.
    ProgramRun text = run_headless("/usr/bin/pdftotext", "", {}, "", 0, {pdf, "-"});
    std::vector<std::string> pages;
    std::string page;
    for (std::istringstream in(text.raw_output); std::getline(in, page, '\f');)
        pages.push_back(std::regex_replace(page, std::regex("\\s+"), " "));
    return pages;
}

// A word's box on its page, in points. Pages count from 1, x grows to the right and y grows
// downwards from the top edge, so y1 is the lower side of the box.
struct DrawnWord {
    int page;
    double x0, y0, x1, y1;
    std::string word;
};

// Every word of a PDF where it is drawn, page by page (pdftotext -bbox).
std::vector<DrawnWord> words_drawn(const std::string& pdf) {
    ProgramRun boxes = run_headless("/usr/bin/pdftotext", "", {}, "", 0, {"-bbox", pdf, "-"});
    std::vector<DrawnWord> drawn;
    // One pattern matches both the start of a page and a word, so a single pass meets them in
    // document order and each word gets the number of the page it stands on.
    static const std::regex word(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    int page = 0;
    for (auto it = std::sregex_iterator(boxes.raw_output.begin(), boxes.raw_output.end(), word);
         it != std::sregex_iterator(); ++it) {
        // A page tag matches the first alternative, which has no groups. An unmatched first group
        // therefore means a new page and not a word.
        if (!(*it)[1].matched) {
            ++page;
            continue;
        }
        drawn.push_back({page, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                         (*it)[5]});
    }
    return drawn;
}

// No word of a page drawn over another.
void expect_no_overlap(const std::vector<DrawnWord>& drawn) {
    // Each pair is looked at once. An empty list passes without a check, so callers first assert
    // that some words were found.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const DrawnWord &a = drawn[i], &b = drawn[j];
            // Two boxes overlap only if they do so in both directions. The comparisons are strict,
            // so a word that ends at x = 100 does not collide with one that starts at 100.
            bool overlap = a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
            EXPECT_FALSE(overlap) << "\"" << a.word << "\" and \"" << b.word << "\" on page " << a.page;
        }
}

// Runs each test on an empty store of the kind given by the parameter. The test's own handle stays
// open while the report program works on the same location.
class ReportTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store_ = std::make_unique<TestStore>(GetParam());
        // An empty location means that this kind of store cannot be had here. Skipping in SetUp
        // also keeps the test body from running, so no test meets a null records_.
        if (store_->location().empty()) GTEST_SKIP() << store_->skip_reason();
        std::string why_not;
        records_ = records::open_store(store_->location(), records::Opening::CREATE, why_not);
        ASSERT_TRUE(records_) << why_not;
    }
    void fill(const std::vector<Answer>& rows) {
        for (const Answer& a : rows) {
            std::int64_t id;
            // The pupil is added before the answer, and again for each further row, so add_pupil
            // has to succeed for a name that is already there.
            ASSERT_TRUE(records_->add_pupil(a.pupil));
            ASSERT_TRUE(records_->record_answer(a, id)) << records_->why_not();
        }
    }
    ProgramRun report(std::vector<std::string> arguments, const std::string& input = "",
                      const std::map<std::string, std::string>& environment = {}) {
        // The location goes last so that a command such as enter or forget keeps its place as the
        // first argument.
        arguments.push_back("--records");
        arguments.push_back(store_->location());
        return run_headless(REPORT, input, environment, store_->folder().string(), 0, arguments);
    }
    // errors --csv with the arguments, as a CSV reader reads it; its text in raw.
    std::vector<std::vector<std::string>> errors_csv(std::vector<std::string> arguments, std::string* raw = nullptr) {
        // The command must come first, before the caller's narrowing options.
        arguments.insert(arguments.begin(), {"errors", "--csv"});
        ProgramRun run = report(arguments);
        EXPECT_EQ(run.exit_status, 0) << run.error_output;
        EXPECT_EQ(run.error_output, "");
        // sqlite3 reads from a file, so the output is saved first. Every call overwrites the same
        // file; a caller that needs the exact text asks for it through raw.
        write_file(store_->folder() / "errors.csv", run.raw_output);
        if (raw) *raw = run.raw_output;
        return parsed_csv(store_->folder() / "errors.csv");
    }
    std::vector<Answer> all() {
        std::vector<Answer> rows;
        // An empty filter narrows nothing, so this returns the rows of all pupils.
        EXPECT_TRUE(records_->answers({}, rows));
        return rows;
    }
    std::unique_ptr<TestStore> store_;
    // Declared after store_ and so destroyed before it: the handle is closed before the store it
    // points into goes away.
    std::unique_ptr<records::Records> records_;
};

// A day `days` before today, as the records keep a day: YYYY-MM-DD.
std::string days_ago(int days) { return records::utc_time(std::time(nullptr) - days * 24 * 3600).substr(0, 10); }

// Six facts right at the first try over two drills, `days` ago.
std::vector<Answer> facts_mastered(const std::string& pupil, int days) {
    std::vector<Answer> rows;
    int question = 0;
    for (skills::Problem p : skills::skill_problems(skills::skill_path(skills::Operation::ADDITION)[0], 1, 6)) {
        rows.push_back(row(pupil, "addition", question < 3 ? pupil + " 1" : pupil + " 2", question + 1, p.top, p.bottom,
                           1, std::to_string(p.top + p.bottom), true, 5, days_ago(days)));
        ++question;
    }
    return rows;
}

// The teacher's alerts, worked out by hand: Cy was stuck on the facts and has
// not mastered them since; Dee borrows without taking the 1 off, named from
// the first of her answers its way; Eve mastered the facts forty days ago and
// never came back for their review, due the next day; Fay's first review is
// due yesterday, not yet three days past; Gus was stuck on the facts before he
// mastered them; Hal answers everything right.
TEST_P(ReportTest, TheAlertsTellWhichPupilNeedsHelp) {
    std::vector<Answer> rows;
    rows.push_back(row("Cy", "addition", "c1", 1, 3, 4, 1, "8", false, 5, days_ago(2)));
    rows.push_back(row("Dee", "subtraction", "d1", 1, 503, 147, 1, "466", false, 9, days_ago(6)));
    rows.push_back(row("Dee", "subtraction", "d1", 2, 402, 135, 1, "377", false, 9, days_ago(5)));
    for (const std::vector<Answer>& more : {facts_mastered("Eve", 40), facts_mastered("Fay", 2), facts_mastered("Gus", 1)})
        rows.insert(rows.end(), more.begin(), more.end());
    rows.push_back(row("Hal", "addition", "h1", 1, 3, 4, 1, "7", true, 5, days_ago(1)));
    fill(rows);
    ASSERT_TRUE(records_->record_stuck({"Cy", "addition", "addition.facts", days_ago(2) + "T09:10:00Z", "c1"}));
    ASSERT_TRUE(records_->record_stuck({"Gus", "addition", "addition.facts", days_ago(3) + "T09:10:00Z", "g0"}));
    const std::string expected = "Cy\tstuck\taddition.facts\t" + days_ago(2) + "\n" +
                                 "Dee\terror\tsubtraction.borrowing\t" + days_ago(6) + "\n" +
                                 "Eve\toverdue\taddition.facts\t" + days_ago(39) + "\n";
    ProgramRun run = report({"alerts"});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(run.raw_output, expected);
    // For a spreadsheet, the same.
    run = report({"alerts", "--csv"});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    write_file(store_->folder() / "alerts.csv", run.raw_output);
    auto csv = parsed_csv(store_->folder() / "alerts.csv");
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0], (std::vector<std::string>{"pupil", "kind", "skill", "since"}));
    EXPECT_EQ(csv[2], (std::vector<std::string>{"Dee", "error", "subtraction.borrowing", days_ago(6)}));
    // One pupil's; and the table shows them at the top of the pupil's.
    run = report({"alerts", "--pupil", "Eve"});
    EXPECT_EQ(run.raw_output, "Eve\toverdue\taddition.facts\t" + days_ago(39) + "\n");
    run = report({"--pupil", "Cy"});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::istringstream table(run.raw_output);
    std::string name, first;
    std::getline(table, name);
    std::getline(table, first);
    EXPECT_EQ(name, "Cy");
    EXPECT_NE(first.find("stuck on"), std::string::npos) << first;
    EXPECT_NE(first.find(days_ago(2)), std::string::npos) << first;
    EXPECT_NE(first.find("addition.facts"), std::string::npos) << first;
}

TEST_P(ReportTest, TheFiguresOfEachPupil) {
    fill(small_class());
    ProgramRun run = report({});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::map<std::string, std::string> ana = table_of(run.raw_output, "Ana");
    const std::map<std::string, std::string> expected = {
        {"problems done", "7"},
        {"right at the first try", "71 %"},
        {"lessons asked for", "1"},
        {"median seconds per problem", "12.0"},
        {"skill", "right first try/tried"},
        {"carrying", "1/2"},
        {"adding without carrying", "1/1"},
        {"borrowing", "1/1"},
        {"borrowing across zero", "1/1"},
        {"subtracting without borrowing", "1/1"},
        {"zeros in the quotient", "1/1"},
        {"remainders", "0/1"},
    };
    EXPECT_EQ(ana, expected) << run.raw_output;
    std::map<std::string, std::string> ben = table_of(run.raw_output, "Ben");
    EXPECT_EQ(ben["problems done"], "2");
    EXPECT_EQ(ben["right at the first try"], "0 %");
    EXPECT_EQ(ben["lessons asked for"], "1");
    // An even count: halfway between the middle two.
    EXPECT_EQ(ben["median seconds per problem"], "6.5");
}

// A lesson asked for before the first answer: the right answer after it is
// not right at the first try, though no wrong answer came before it.
TEST_P(ReportTest, ARightAnswerAfterALessonIsNotRightAtTheFirstTry) {
    Answer lesson = row("Dara", "addition", "d1", 1, 491, 41, 1, "9999", false, 5, "2026-03-02");
    lesson.lesson = true;
    Answer after = row("Dara", "addition", "d1", 1, 491, 41, 1, "532", true, 20, "2026-03-02");
    after.lessons_before = 1;
    fill({lesson, after, row("Dara", "addition", "d1", 2, 292, 153, 1, "445", true, 8, "2026-03-02")});
    ProgramRun run = report({});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::map<std::string, std::string> dara = table_of(run.raw_output, "Dara");
    EXPECT_EQ(dara["problems done"], "2") << run.raw_output;
    EXPECT_EQ(dara["right at the first try"], "50 %") << run.raw_output;
    EXPECT_EQ(dara["lessons asked for"], "1") << run.raw_output;
}

TEST_P(ReportTest, PupilDateAndTutorNarrowTheTable) {
    fill(small_class());
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> pupils;
        std::string problems_of_first;
    };
    const Case cases[] = {
        {{"--pupil", "Ben"}, {"Ben"}, "2"},
        {{"--since", "2026-03-09"}, {"Ben"}, "2"},
        {{"--tutor", "division"}, {"Ana"}, "2"},
        {{"--tutor", "subtraction", "--since", "2026-03-04"}, {}, ""},
    };
    for (const Case& c : cases) {
        ProgramRun run = report(c.arguments);
        ASSERT_EQ(run.exit_status, 0) << run.error_output;
        for (const char* pupil : {"Ana", "Ben"}) {
            bool wanted = std::find(c.pupils.begin(), c.pupils.end(), pupil) != c.pupils.end();
            EXPECT_EQ(!table_of(run.raw_output, pupil).empty(), wanted) << pupil << "\n" << run.raw_output;
        }
        if (!c.pupils.empty()) {
            EXPECT_EQ(table_of(run.raw_output, c.pupils[0])["problems done"], c.problems_of_first);
        }
    }
}

TEST_P(ReportTest, TheCsvReadsBackAsTheSameRows) {
    std::vector<Answer> rows = small_class();
    // Fields that need quoting: commas, quotes, a line break (not in a name,
    // which cannot hold one).
    rows[0].pupil = "Ana, \"the elder\" of 4B";
    rows[1].pupil = rows[2].pupil = rows[0].pupil;
    rows[3].answer_typed = "4,\n45";
    // A problem worked on the board: a wrong digit, then the hint and the right one.
    rows[4].steps = "8:45=2 8:43=4! ?8:43=3 4:41=1 8:41=5";
    fill(rows);
    ProgramRun exported = report({"--csv"});
    ASSERT_EQ(exported.exit_status, 0) << exported.error_output;
    EXPECT_EQ(exported.raw_output.substr(0, exported.raw_output.find("\r\n")),
              "pupil,tutor,test_number,question_number,top,bottom,attempt,answer,remainder,right,lesson,lessons_before,"
              "lesson_pauses,lesson_finished,seconds,answered_at,source,extra,drill,steps");
    EXPECT_NE(exported.raw_output.find("\"Ana, \"\"the elder\"\" of 4B\""), std::string::npos);
    EXPECT_NE(exported.raw_output.find("\"4,\n45\""), std::string::npos);
    EXPECT_NE(exported.raw_output.find(",8:45=2 8:43=4! ?8:43=3 4:41=1 8:41=5\r\n"), std::string::npos);
    write_file(store_->folder() / "export.csv", exported.raw_output);
    TestStore other(GetParam());
    ProgramRun imported = run_headless(REPORT, "", {}, other.folder().string(), 0,
                                       {"import", (store_->folder() / "export.csv").string(), "--records", other.location()});
    ASSERT_EQ(imported.exit_status, 0) << imported.error_output;
    std::string why_not;
    auto copy = records::open_store(other.location(), records::Opening::EXISTING, why_not);
    ASSERT_TRUE(copy) << why_not;
    std::vector<Answer> back;
    ASSERT_TRUE(copy->answers({}, back));
    EXPECT_EQ(back, all());
    ASSERT_GT(back.size(), 4u);
    EXPECT_EQ(back[4].steps, rows[4].steps);
}

// Some thousands of answers of a dozen pupils at every tutor, the pupils'
// answers interleaved in time as a classroom's are: wrong answers and their
// retries, lessons, and pupils who forget a carry or borrow without
// decreasing, over ten weeks.
std::vector<Answer> a_term_of_a_class() {
    const char* tutors[] = {"addition", "subtraction", "multiplication", "division"};
    std::vector<Answer> rows;
    for (int n = 0; n < 3000; ++n) {
        int pupil = n % 12;
        const char* tutor = tutors[n / 12 % 4];
        int top = 100 + n * 37 % 900, bottom = 2 + n * 11 % 97;
        long right = tutor == std::string("addition") ? top + bottom
                     : tutor == std::string("subtraction") ? top - bottom
                     : tutor == std::string("multiplication") ? static_cast<long>(top) * bottom
                                                              : top / bottom;
        long typed = right;
        // Pupils 0 to 3 forget the carry, 4 and 5 borrow without decreasing, now and then all slip.
        if (pupil < 4 && tutor == std::string("addition") && (top % 10 + bottom % 10) >= 10) typed = right - 10;
        if ((pupil == 4 || pupil == 5) && tutor == std::string("subtraction") && top % 10 < bottom % 10) typed = right + 10;
        if (n % 17 == 0) typed = right + 1;
        char day[16];
        std::snprintf(day, sizeof day, "2026-%02d-%02d", 3 + n / 1200, 1 + n / 48 % 28);
        Answer a = row("Pupil " + std::to_string(pupil), tutor, "d" + std::to_string(n / 240) + "-" + std::to_string(pupil),
                       n / 12 % 20 + 1, top, bottom, 1, std::to_string(typed), typed == right, 3 + n % 29, day);
        if (tutor == std::string("division")) a.remainder_typed = std::to_string(top % bottom);
        if (n % 23 == 0) {
            Answer lesson = a;
            lesson.lesson = true;
            lesson.answer_typed = "9999";
            lesson.right = false;
            rows.push_back(lesson);
            a.lessons_before = 1;
        }
        rows.push_back(a);
        if (!a.right) {
            Answer retry = a;
            retry.attempt = 2;
            retry.answer_typed = std::to_string(right);
            retry.right = true;
            rows.push_back(retry);
        }
    }
    return rows;
}

// The report reads the store a pupil at a time, each pupil's rows folded as
// they come: its figures and errors are those worked out from every row held
// at once, and a set of pupils asked for gets those pupils' tables of the class's.
TEST_P(ReportTest, APupilAtATimeTheFiguresAreThoseOfEveryRowHeldAtOnce) {
    int imported = 0;
    ASSERT_TRUE(records_->import(a_term_of_a_class(), imported)) << records_->why_not();
    std::vector<Answer> rows = all();
    ASSERT_GT(rows.size(), 3000u);
    report::RecordsOptions options;
    options.location = store_->location();
    std::vector<report::PupilFigures> streamed;
    std::map<std::string, std::string> streamed_errors;
    report::FiguresFold figures;
    report::ErrorsFold errors;
    int status = 0;
    auto done = [&](const std::string& pupil) {
        streamed.push_back(figures.figures(pupil));
        streamed_errors[pupil] = report::named_error_lines(errors.named(pupil));
        figures = {};
        errors = {};
    };
    ASSERT_TRUE(report::each_pupils_answers(options, [&](const Answer& r) { figures.add(r), errors.add(r); }, done, status));
    std::sort(streamed.begin(), streamed.end(), [](const auto& a, const auto& b) { return a.pupil < b.pupil; });
    std::vector<report::PupilFigures> held = report::pupil_figures(rows);
    ASSERT_EQ(held.size(), 12u);
    EXPECT_EQ(streamed, held);
    int named = 0;
    for (const report::PupilFigures& pupil : held) {
        std::string lines = report::named_error_lines(report::named_errors(rows, pupil.pupil));
        named += !lines.empty();
        EXPECT_EQ(streamed_errors[pupil.pupil], lines) << pupil.pupil;
    }
    EXPECT_GE(named, 2) << "the class's errors are named";

    ProgramRun whole = report({});
    ProgramRun two = report({"--pupil", "Pupil 7", "--pupil", "Pupil 10"});
    ASSERT_EQ(whole.exit_status, 0) << whole.error_output;
    ASSERT_EQ(two.exit_status, 0) << two.error_output;
    for (const report::PupilFigures& pupil : held) {
        bool asked = pupil.pupil == "Pupil 7" || pupil.pupil == "Pupil 10";
        std::map<std::string, std::string> expected;
        if (asked) expected = table_of(whole.raw_output, pupil.pupil);
        EXPECT_EQ(table_of(two.raw_output, pupil.pupil), expected) << pupil.pupil;
        EXPECT_EQ(table_of(whole.raw_output, pupil.pupil)["problems done"], std::to_string(pupil.problems));
    }
}

// errors --csv: a row for each error named for each pupil, its fields as a
// spreadsheet's CSV reader reads them, the answer as the child wrote it.
TEST_P(ReportTest, TheNamedErrorsCsvReadsBackThroughACsvReader) {
    fill(class_with_errors());
    std::string raw;
    std::vector<std::vector<std::string>> records = errors_csv({}, &raw);
    // The name holds a comma and quotes, so it must be quoted with its quotes doubled. The CR LF
    // in front shows that it starts a record.
    EXPECT_NE(raw.find("\r\n\"Cy, \"\"the younger\"\"\","), std::string::npos) << raw;
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], (std::vector<std::string>{"pupil", "tutor", "error", "description", "problem", "answer",
                                                    "right_answer", "since"}));
    std::vector<std::vector<std::string>> rows, descriptions;
    std::set<std::string> different;
    bool quoted = false;
    for (std::size_t i = 1; i < records.size(); ++i) {
        // Checked before the fields are taken by position below.
        ASSERT_EQ(records[i].size(), 8u) << i;
        std::vector<std::string> fields = records[i];
        const std::string description = fields[3];
        // The description is taken out so that its exact wording may change. It is held to looser
        // rules instead: longer than 20 characters, different for each error, and at least one
        // that needs quoting.
        fields.erase(fields.begin() + 3);
        rows.push_back(fields);
        EXPECT_GT(description.size(), 20u) << fields[2];
        different.insert(description);
        quoted |= description.find_first_of(",\"") != std::string::npos;
    }
    // The problem shown is the latest with that error, while since is the day it was first made.
    // For Cy's dropped carry these are 56 + 45 from 2 March and 23 February, the day of 78 + 43.
    // Ben has no row because he made no error.
    const std::vector<std::vector<std::string>> expected = {
        {"Ana", "subtraction", "sub-stops-borrow-at-zero", "402 - 135", "277", "267", "2026-03-09"},
        {CY, "addition", "add-final-carry-dropped", "56 + 45", "01", "101", "2026-02-23"},
        {CY, "subtraction", "sub-smaller-from-larger", "61 - 36", "35", "25", "2026-03-03"},
        {CY, "subtraction", "sub-borrow-no-decrement", "61 - 36", "35", "25", "2026-03-03"},
        {CY, "division", "div-zero-dropped", "832 / 4", "28 R 0", "208 R 0", "2026-03-05"},
    };
    EXPECT_EQ(rows, expected) << raw;
    EXPECT_EQ(different.size(), expected.size()) << "each error in words of its own";
    EXPECT_TRUE(quoted) << "a description that needs quoting";
    // Narrowed as the class view is; the header row alone when nothing is named.
    EXPECT_EQ(errors_csv({"--tutor", "division"}).size(), 2u);
    // The latest answer of this class is from 10 March, so nothing is left. The raw text is
    // compared, which also holds the header to its CR LF.
    errors_csv({"--since", "2026-03-11"}, &raw);
    EXPECT_EQ(raw, "pupil,tutor,error,description,problem,answer,right_answer,since\r\n");
}

// The class report: each pupil's named errors after the figures and before
// the charts, in the CSV's words, every chart still there when they push
// some on to another page, and every word inside the page and clear of others.
TEST_P(ReportTest, TheClassReportNamesEachPupilsErrors) {
    fill(class_with_errors());
    std::string pdf = (store_->folder() / "class.pdf").string();
    ProgramRun run = report({"-o", pdf}, "", {{"LSAN_OPTIONS", font_leak_options()}});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::vector<std::string> pages = pages_of(pdf);
    // Joins the pages that begin with the pupil's name. A pupil whose charts run on to a second
    // page is found whole only if that page repeats the name at its top; the optional blank is
    // what pages_of leaves of leading white space.
    auto page_of = [&](const std::string& pupil) {
        std::string all;
        for (const std::string& page : pages)
            if (page.find(" " + pupil + " ") == 0 || page.find(pupil + " ") == 0) all += page;
        return all;
    };
    std::vector<std::vector<std::string>> named = errors_csv({});
    // The header and five named errors. The loop starts at 1 to pass over the header.
    ASSERT_EQ(named.size(), 6u);
    for (std::size_t i = 1; i < named.size(); ++i) {
        const std::vector<std::string>& e = named[i];
        std::string page = page_of(e[0]);
        // These two texts mark the end of the figures and the start of the charts; the errors have
        // to stand between them.
        std::size_t figures = page.find("median seconds per problem"), charts = page.find("Right at the first try, week");
        std::size_t at = page.find(e[2]);
        ASSERT_NE(at, std::string::npos) << e[2] << "\n" << page;
        EXPECT_LT(figures, at) << e[2];
        EXPECT_LT(at, charts) << e[2];
        std::string entry = page.substr(at, charts - at);
        // Description, problem, answer, right answer and first day are taken from the CSV, so the
        // two reports cannot drift apart in their wording.
        for (const std::string& shown : {e[3], e[4], "wrote " + e[5], e[6], e[7]})
            EXPECT_NE(entry.find(shown), std::string::npos) << shown << "\n" << entry;
    }
    std::string ben = page_of("Ben");
    ASSERT_NE(ben.find("problems done 2"), std::string::npos) << ben;
    // A pupil without errors gets no section for them, not even a heading with the word in it.
    EXPECT_EQ(ben.find("error"), std::string::npos) << ben;
    for (const char* skill : {"adding without carrying", "carrying", "subtracting without borrowing", "borrowing",
                              "remainders", "zeros in the quotient"})
        EXPECT_NE(page_of(CY).find(skill), std::string::npos) << skill << "\n" << page_of(CY);

    std::vector<DrawnWord> drawn = words_drawn(pdf);
    ASSERT_FALSE(drawn.empty());
    for (const DrawnWord& w : drawn) {
        // An A4 page is 595.28 by 841.89 points. With a margin of 40, no word may reach beyond
        // 555.28 to the right or 801.89 down.
        EXPECT_LE(w.x1, 595.28 - 40) << "\"" << w.word << "\" past the right margin on page " << w.page;
        EXPECT_LE(w.y1, 841.89 - 40) << "\"" << w.word << "\" past the foot on page " << w.page;
    }
    expect_no_overlap(drawn);
}

TEST_P(ReportTest, AWorksheetEnteredFromPaperIsRecordedProblemByProblem) {
    // Division, test number 1: 41 / 21, 491 / 65, 153 / 40, then 17 problems left blank.
    ProgramRun run = report({"enter", "division", "1", "--pupil", "Zoë"}, "1 R 20\n7 r 36\n4 0\n\n\n");
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_NE(run.raw_output.find("41 / 21 = "), std::string::npos) << run.raw_output;
    std::vector<Answer> rows = all();
    // Blank problems leave no record, so only three rows may exist. The ASSERT also keeps the loop
    // inside the expected array.
    ASSERT_EQ(rows.size(), 3u);
    struct Expected {
        int question, top, bottom;
        std::string quotient, remainder;
        bool right;
    };
    // 153 / 40 is 3 R 33, so "4 0" is recorded as typed and marked wrong, not refused.
    const Expected expected[] = {{1, 41, 21, "1", "20", true}, {2, 491, 65, "7", "36", true}, {3, 153, 40, "4", "0", false}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].pupil, "Zoë");
        EXPECT_EQ(rows[i].source, "paper");
        EXPECT_EQ(rows[i].test_number, 1);
        EXPECT_EQ(std::make_tuple(rows[i].question_number, rows[i].top, rows[i].bottom, rows[i].answer_typed,
                                  rows[i].remainder_typed, rows[i].right),
                  std::make_tuple(expected[i].question, expected[i].top, expected[i].bottom, expected[i].quotient,
                                  expected[i].remainder, expected[i].right));
    }
}

// An answer from paper is right or wrong as the drill would find it typed.
TEST_P(ReportTest, AnAnswerFromPaperIsReadAsTheDrillReadsItTyped) {
    // Addition, test number 1: 491 + 41, 292 + 153, 778 + 288.
    ProgramRun run = report({"enter", "addition", "1", "--pupil", "Eli"}, "+0532\n445 done\n-1066\n");
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::vector<Answer> rows = all();
    ASSERT_EQ(rows.size(), 3u);
    const bool right[] = {true, true, false};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].right, right[i]) << rows[i].answer_typed;
}

// The test number as the tutors read it: the worksheet of the number read,
// recorded under it, and a word on standard error when the digits say another.
TEST_P(ReportTest, AWorksheetEnteredFromPaperIsTheTestNumberTheTutorsRead) {
    auto first_problem = [](const std::string& output) {
        std::smatch found;
        return std::regex_search(output, found, std::regex(R"( 1\. (\d+ \+ \d+) = )")) ? found[1].str() : "<none>";
    };
    ProgramRun plain = report({"enter", "addition", "64", "--pupil", "Ana"}, "");
    ASSERT_EQ(plain.exit_status, 0) << plain.error_output;
    struct Case {
        const char* typed;
        int number;
        const char* told;
    };
    for (Case c : {Case{"0100", 64, "0100 is test number 64, as the tutors read it\n"},
                   Case{"0x40", 64, "0x40 is test number 64, as the tutors read it\n"},
                   Case{"65535", -1, "65535 is test number -1, as the tutors read it\n"},
                   Case{"32001", 32001, ""}, Case{"0", 0, ""}, Case{"-5", -5, ""}}) {
        SCOPED_TRACE(c.typed);
        ProgramRun run = report({"enter", "addition", c.typed, "--pupil", "Ben"}, "1\n");
        ASSERT_EQ(run.exit_status, 0) << run.error_output;
        EXPECT_EQ(run.error_output, c.told);
        EXPECT_NE(run.raw_output.find("test number " + std::to_string(c.number) + "."), std::string::npos) << run.raw_output;
        if (c.number == 64) {
            EXPECT_EQ(first_problem(run.raw_output), first_problem(plain.raw_output));
        }
    }
    std::vector<int> recorded;
    for (const Answer& a : all()) recorded.push_back(a.test_number);
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(recorded, (std::vector<int>{-5, -1, 0, 64, 64, 32001}));
    // What the tutors cannot read as one number is no test number.
    for (const char* typed : {"12x", "09", "", "one"})
        EXPECT_EQ(report({"enter", "addition", typed, "--pupil", "Ben"}, "").exit_status, 2) << typed;
}

TEST_P(ReportTest, ForgettingAPupilSaysHowManyRecordsWent) {
    fill(small_class());
    ASSERT_TRUE(records_->record_worksheet({"Ana", "addition", 1, "P", "2026-03-02T08:00:00Z"}));
    ProgramRun run = report({"forget", "--pupil", "Ana"});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_NE(run.raw_output.find("10 answers and 1 worksheet"), std::string::npos) << run.raw_output;
    std::vector<Answer> left = all();
    ASSERT_EQ(left.size(), 3u);
    for (const Answer& a : left) EXPECT_EQ(a.pupil, "Ben");
}

// Whether a statement runs on the store at location.
bool runs(const std::string& location, const std::string& statement) {
    PGconn* connection = PQconnectdb(location.c_str());
    PGresult* result = PQexec(connection, statement.c_str());
    bool done = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    PQclear(result);
    PQfinish(connection);
    return done;
}

// A school's server set up: the tutors' role writes and reads a pupil's
// answers and nothing more (no delete, no forget, no change to the schema,
// no teacher's password or class code read); the report's reads and
// forgets. A tutor never makes the schema itself.
TEST(Report, SetupGivesTheTutorsARoleThatWritesAnswersAndNothingMore) {
    TestStore store(StoreKind::POSTGRES, false);
    if (store.location().empty()) GTEST_SKIP() << store.skip_reason();
    const std::string session = "1\n\nG2\nx500\n\n9999\n" + std::string(40, '\n') + "532\n\n445\n\nQ";
    auto tutor_at = [&](const std::string& location) {
        return run_headless(QUORVIK_BIN_DIR "/addition", session,
                            {{"QUORVIK_PUPIL", "Ana"}, {"QUORVIK_RECORDS", location}, {"QUORVIK_PATH", "0"}},
                            store.folder().string());
    };
    for (int run = 0; run < 2; ++run) {
        ProgramRun before = tutor_at(store.location());
        EXPECT_NE(before.error_output.find("not set up: quorvik-report setup makes it"), std::string::npos)
            << before.error_output;
    }
    for (int run = 0; run < 2; ++run) {
        ProgramRun set_up = run_headless(REPORT, "", {}, store.folder().string(), 0, {"setup", "--records", store.location()});
        ASSERT_EQ(set_up.exit_status, 0) << set_up.error_output;
        EXPECT_NE(set_up.raw_output.find("quorvik_tutors"), std::string::npos) << set_up.raw_output;
    }
    std::string tutors = store.location_as("quorvik_tutors"), teachers = store.location_as("quorvik_teachers");
    ProgramRun drill = tutor_at(tutors);
    EXPECT_EQ(drill.error_output, "");
    std::string why_not;
    auto owner = records::open_store(store.location(), records::Opening::EXISTING, why_not);
    ASSERT_TRUE(owner) << why_not;
    std::vector<Answer> rows;
    ASSERT_TRUE(owner->answers({}, rows));
    EXPECT_EQ(rows.size(), 4u);
    for (const char* refused : {"DELETE FROM answers", "UPDATE answers SET right_answer = 1", "DELETE FROM pupils",
                                "UPDATE pupils SET name = 'Bo'", "DROP TABLE answers", "CREATE TABLE notes (x TEXT)",
                                "CREATE TEMP TABLE notes (x TEXT)", "ALTER TABLE answers ADD COLUMN x TEXT",
                                "UPDATE quorvik_records SET version = 9", "SELECT password_hash FROM teachers",
                                "SELECT code FROM classes", "SELECT token_hash FROM sessions"})
        EXPECT_FALSE(runs(tutors, refused)) << refused;
    EXPECT_TRUE(runs(tutors, "SELECT count(*) FROM answers"));
    EXPECT_EQ(run_headless(REPORT, "", {}, store.folder().string(), 0, {"forget", "--pupil", "Ana", "--records", tutors})
                  .exit_status,
              1);
    // The report's role reads and forgets, and changes no schema either.
    ProgramRun table = run_headless(REPORT, "", {}, store.folder().string(), 0, {"--records", teachers});
    EXPECT_EQ(table.exit_status, 0) << table.error_output;
    EXPECT_NE(table.raw_output.find("Ana"), std::string::npos);
    EXPECT_FALSE(runs(teachers, "CREATE TABLE notes (x TEXT)"));
    EXPECT_FALSE(runs(teachers, "SELECT password_hash FROM teachers"));
    ProgramRun forgot = run_headless(REPORT, "", {}, store.folder().string(), 0, {"forget", "--pupil", "Ana", "--records", teachers});
    EXPECT_EQ(forgot.exit_status, 0) << forgot.error_output;
    // A store the migrations make once the roles are there gives them the same.
    TestStore later(StoreKind::POSTGRES);
    EXPECT_EQ(tutor_at(later.location_as("quorvik_tutors")).error_output, "");
    EXPECT_FALSE(runs(later.location_as("quorvik_tutors"), "DELETE FROM answers"));
}

// Forgetting erases: with a tutor's connection open, nothing of the pupil is
// left in the file or its log; with a tutor reading at that moment, the
// teacher is told the erasing is complete once the tutors close.
TEST(Report, ForgettingErasesThePupilFromTheFileAndItsLog) {
    TemporaryDirectory folder;
    std::string location = (folder / "r.sqlite").string();
    std::string why_not;
    auto tutor = records::open_store(location, records::Opening::CREATE, why_not);
    ASSERT_TRUE(tutor) << why_not;
    for (const char* name : {"Zanzibar", "Quimby", "Ben"}) {
        std::int64_t id;
        ASSERT_TRUE(tutor->add_pupil(name));
        Answer a{.pupil = name, .tutor = "addition", .test_number = 1, .top = 2, .bottom = 3, .question_number = 1, .attempt = 1,
                 .answer_typed = "5", .remainder_typed = "", .right = true, .lesson = false, .lessons_before = 0,
                 .lesson_pauses = 0, .lesson_finished = false, .seconds = 2, .answered_at = "2026-03-02T09:00:00Z",
                 .source = "drill", .extra = false, .drill = "d"};
        ASSERT_TRUE(tutor->record_answer(a, id)) << tutor->why_not();
    }
    const char* when_they_close = "complete when the tutors using them close";
    auto bytes_of = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    ProgramRun forgot = run_headless(REPORT, "", {}, folder.string(), 0, {"forget", "--pupil", "Zanzibar", "--records", location});
    ASSERT_EQ(forgot.exit_status, 0) << forgot.error_output;
    EXPECT_EQ(forgot.raw_output.find(when_they_close), std::string::npos) << forgot.raw_output;
    EXPECT_EQ(bytes_of(location).find("Zanzibar"), std::string::npos);
    EXPECT_EQ(bytes_of(location + "-wal"), "");

    sqlite3* reading = nullptr;
    ASSERT_EQ(sqlite3_open(location.c_str(), &reading), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reading, "BEGIN; SELECT count(*) FROM answers", nullptr, nullptr, nullptr), SQLITE_OK);
    forgot = run_headless(REPORT, "", {}, folder.string(), 0, {"forget", "--pupil", "Quimby", "--records", location});
    sqlite3_close(reading);
    ASSERT_EQ(forgot.exit_status, 0) << forgot.error_output;
    EXPECT_NE(forgot.raw_output.find(when_they_close), std::string::npos) << forgot.raw_output;
    std::vector<Answer> left;
    ASSERT_TRUE(tutor->answers({}, left));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].pupil, "Ben");
}

// The function turns the kind of store into the last part of each test's name, so a failure shows
// which store it happened on.
INSTANTIATE_TEST_SUITE_P(BothStores, ReportTest, testing::Values(StoreKind::SQLITE, StoreKind::POSTGRES),
                         [](const testing::TestParamInfo<StoreKind>& kind) { return store_name(kind.param); });

TEST(Report, AMissingOrForeignFileIsOneLineAndStatusOne) {
    TemporaryDirectory folder;
    write_file(folder / "letter.txt", "Dear parents,\nthe school trip is on Friday.\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    const Case cases[] = {
        {{"--records", (folder / "none.sqlite").string()}, 1},
        {{"--records", (folder / "letter.txt").string()}, 1},
        {{"import", (folder / "none.csv").string(), "--records", (folder / "r.sqlite").string()}, 1},
        {{"import", (folder / "letter.txt").string(), "--records", (folder / "r.sqlite").string()}, 1},
        {{"--since", "last week", "--records", (folder / "r.sqlite").string()}, 2},
        {{"enter", "division", "--pupil", "Ana"}, 2},
        {{"forget"}, 2},
        {{"errors", "--csv", "--records", (folder / "none.sqlite").string()}, 1},
        {{"errors", "--csv", "--pupil", "Ana"}, 2},
        {{"errors", "--csv", "-o", (folder / "errors.pdf").string()}, 2},
        // Only a file at an absolute path, or a server.
        {{"--records", "r.sqlite"}, 1},
        {{"--records", "file:" + (folder / "r.sqlite").string()}, 1},
        {{"import", (folder / "letter.txt").string(), "--records", ":memory:"}, 1},
        {{"forget", "--pupil", "Ana", "--records", "sqlite://r.sqlite"}, 1},
    };
    for (const Case& c : cases) {
        ProgramRun run = run_headless(REPORT, "", {}, folder.string(), 0, c.arguments);
        EXPECT_EQ(run.exit_status, c.status) << c.arguments[0] << " " << c.arguments[1];
        EXPECT_EQ(std::count(run.error_output.begin(), run.error_output.end(), '\n'), 1) << run.error_output;
        EXPECT_EQ(run.raw_output, "");
    }
    // Nothing made where there was nothing.
    EXPECT_FALSE(std::filesystem::exists(folder / "none.sqlite"));
}

// A records server that stops answering mid-report: one line and status 1
// within seconds, not a report waiting on it for minutes.
TEST(Report, AServerThatDoesNotAnswerEndsTheReportWithStatusOne) {
    TestStore store(StoreKind::POSTGRES);
    if (store.location().empty()) GTEST_SKIP() << store.skip_reason();
    std::string why_not;
    // The table must exist before it can be held. The handle returned here is dropped within this
    // statement, so no connection of the test's own stays open beside the hold.
    ASSERT_TRUE(records::open_store(store.location(), records::Opening::CREATE, why_not)) << why_not;
    // A named object, so that the hold lasts while the program runs; being declared after the
    // store, it is released before the store goes.
    HeldTable held(store.location(), "answers");
    // The steady clock is not moved by changes to the system time, so the seconds measured are
    // real ones.
    auto asked = std::chrono::steady_clock::now();
    ProgramRun run = run_headless(REPORT, "", {}, store.folder().string(), 0, {"--records", store.location()});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(std::count(run.error_output.begin(), run.error_output.end(), '\n'), 1) << run.error_output;
    EXPECT_NE(run.error_output.find("the records server did not answer"), std::string::npos) << run.error_output;
    EXPECT_LT(seconds, 30);
}

// The class report of the rows, written into the folder: its path, "" when none was written.
std::string class_report_of(const TemporaryDirectory& folder, const std::vector<Answer>& rows) {
    std::string location = (folder / "r.sqlite").string();
    std::string why_not;
    auto store = records::open_store(location, records::Opening::CREATE, why_not);
    // ASSERT cannot be used in a function that returns a value. A failure is noted here and an
    // empty path returned, which the callers must test for before they open the PDF.
    EXPECT_TRUE(store) << why_not;
    if (!store) return "";
    for (const Answer& a : rows) {
        std::int64_t id;
        store->add_pupil(a.pupil);
        EXPECT_TRUE(store->record_answer(a, id)) << store->why_not();
    }
    std::string pdf = (folder / "class.pdf").string();
    ProgramRun run = run_headless(REPORT, "", {{"LSAN_OPTIONS", font_leak_options()}}, folder.string(), 0,
                                  {"-o", pdf, "--records", location});
    EXPECT_EQ(run.exit_status, 0) << run.error_output;
    return run.exit_status == 0 ? pdf : "";
}

// The class report tells what the table tells: first the class, a line a
// pupil, then a page a pupil with the tutors worked, the period and the place
// on each path before the charts; every page says the day it was made.
TEST(Report, TheClassReportIsTheClassThenAPageAPupil) {
    TemporaryDirectory folder;
    std::string pdf = class_report_of(folder, small_class());
    ASSERT_FALSE(pdf.empty());
    ProgramRun info = run_headless("/usr/bin/pdfinfo", "", {}, folder.string(), 0, {pdf});
    EXPECT_TRUE(std::regex_search(info.raw_output, std::regex("Pages:\\s+3\n"))) << info.raw_output;
    std::vector<std::string> pages = pages_of(pdf);
    ASSERT_GE(pages.size(), 3u);
    std::time_t now = std::time(nullptr);
    std::tm today{};
    gmtime_r(&now, &today);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &today);
    for (std::size_t p = 0; p < 3; ++p) EXPECT_NE(pages[p].find(std::string("Class report of ") + day), std::string::npos) << p;

    // The class: Ana and Ben, each with their problems, right at the first
    // try and, for Ana, where each path has her (none of her answers yet
    // masters a skill: each path is at its first).
    const std::string& the_class = pages[0];
    std::size_t ana = the_class.find(" Ana "), ben = the_class.find(" Ben ");
    ASSERT_NE(ana, std::string::npos) << the_class;
    ASSERT_NE(ben, std::string::npos) << the_class;
    std::string ana_line = the_class.substr(ana, ben - ana), ben_line = the_class.substr(ben);
    for (const char* shown : {" 7 ", "71 %", "subtraction: the subtraction facts", "division: division facts with remainders"})
        EXPECT_NE(ana_line.find(shown), std::string::npos) << shown << "\n" << the_class;
    EXPECT_EQ(ana_line.find("addition:"), std::string::npos) << the_class;
    EXPECT_TRUE(std::regex_search(ben_line, std::regex("^ Ben 2 0 ?%"))) << the_class;

    // Ana's page: the tutors she worked, when, where each path has her, and
    // every skill she tried with its chart and its week.
    const std::string& page = pages[1];
    EXPECT_EQ(page.rfind("Ana ", 0), 0u) << page;
    for (const char* expected : {"tutors worked addition, subtraction, division", "period 2026-03-02 to 2026-03-05",
                                 "problems done 7", "71 %",
                                 "subtraction: the subtraction facts (subtraction.facts), 0 of 5 skills mastered",
                                 "division: division facts with remainders (division.facts-with-remainders), 0 of 4",
                                 "carrying 1/2", "borrowing across zero 1/1", "zeros in the quotient 1/1",
                                 "remainders 0/1", "03-02"})
        EXPECT_NE(page.find(expected), std::string::npos) << expected << "\n" << page;
    EXPECT_LT(page.find("Place on the path"), page.find("Right at the first try, week"));
    EXPECT_NE(pages[2].find("period 2026-03-10 "), std::string::npos) << pages[2];
}

// A pupil with answers in 13 weeks: the charts show the latest 12, each
// under its Monday, and not the first.
TEST(Report, TheChartsShowTheLatestTwelveWeeks) {
    TemporaryDirectory folder;
    std::vector<Answer> rows;
    std::vector<std::string> mondays;
    for (int week = 0; week < 13; ++week) {
        std::tm day{};
        day.tm_year = 2026 - 1900;
        day.tm_mon = 0;
        day.tm_hour = 12;
        day.tm_mday = 5 + 7 * week;  // Monday 5 January 2026, and the Mondays after it
        std::mktime(&day);
        char date[16];
        std::strftime(date, sizeof date, "%Y-%m-%d", &day);
        mondays.push_back(date);
        rows.push_back(row("Eve", "addition", "e" + std::to_string(week), 1, 491, 41, 1, "532", true, 5, date));
    }
    std::string pdf = class_report_of(folder, rows);
    ASSERT_FALSE(pdf.empty());
    ProgramRun page = run_headless("/usr/bin/pdftotext", "", {}, folder.string(), 0, {pdf, "-"});
    std::string words = std::regex_replace(page.raw_output, std::regex("\\s+"), " ");
    // The charts, after the figures (whose period begins with the first
    // Monday) and before the foot (the report's day).
    std::size_t charts = words.find("week by week");
    words = words.substr(charts, words.find("Class report of", charts) - charts);
    EXPECT_EQ(words.find(mondays[0].substr(5)), std::string::npos) << words;
    for (std::size_t week = 1; week < mondays.size(); ++week)
        EXPECT_NE(words.find(" " + mondays[week].substr(5) + " "), std::string::npos) << mondays[week] << "\n" << words;
}

// A pupil who has tried every skill: each skill's chart on her page, and no
// word drawn over another (a full bar's figure clear of its skill's heading).
TEST(Report, EverySkillsChartFitsThePageAndNoWordsOverlap) {
    TemporaryDirectory folder;
    struct Problem {
        const char* tutor;
        int top, bottom;
        const char *answer, *remainder;
    };
    // Each problem is chosen for its skill. 400 - 127 borrows across zeros and counts as borrowing
    // too, so with 52 - 17 that skill reaches 2/2. 615 / 3 has a 0 in its quotient and does not
    // count as exact division, which leaves 12 / 3 alone there at 1/1.
    const Problem problems[] = {
        {"addition", 12, 3, "15", ""},          {"addition", 491, 41, "532", ""},
        {"subtraction", 58, 23, "35", ""},      {"subtraction", 52, 17, "35", ""},
        {"subtraction", 400, 127, "273", ""},   {"multiplication", 12, 3, "36", ""},
        {"multiplication", 12, 13, "156", ""},  {"division", 12, 3, "4", "0"},
        {"division", 41, 21, "1", "20"},        {"division", 615, 3, "205", "0"},
    };
    std::vector<Answer> rows;
    int question = 0;
    for (const Problem& p : problems) {
        // Every answer is right at the first try, so each skill has the full score and its bar is
        // at its longest, where its figure is most likely to run into other words.
        rows.push_back(row("Dee", p.tutor, "d1", ++question, p.top, p.bottom, 1, p.answer, true, 5, "2026-03-02"));
        rows.back().remainder_typed = p.remainder;
    }
    std::string pdf = class_report_of(folder, rows);
    ASSERT_FALSE(pdf.empty());
    ProgramRun page = run_headless("/usr/bin/pdftotext", "", {}, folder.string(), 0, {pdf, "-"});
    std::string words = std::regex_replace(page.raw_output, std::regex("\\s+"), " ");
    for (const char* skill : {"adding without carrying 1/1", "carrying 1/1", "subtracting without borrowing 1/1",
                              "borrowing 2/2", "borrowing across zero 1/1", "one-digit multiplier 1/1",
                              "partial products 1/1", "exact division 1/1", "remainders 1/1",
                              "zeros in the quotient 1/1"})
        EXPECT_NE(words.find(skill), std::string::npos) << skill << "\n" << words;

    // The text above shows that each skill is there but not where; the boxes are needed to see
    // whether words lie on top of each other.
    std::vector<DrawnWord> drawn = words_drawn(pdf);
    ASSERT_FALSE(drawn.empty());
    expect_no_overlap(drawn);
}

}  // namespace

// Rows no tutor can pose, put into a store by hand: every reader leaves them
// out and says how many, and none of them stops on them.
TEST(Report, RowsNoTutorCanPoseAreLeftOutByEveryReader) {
    TemporaryDirectory folder;
    std::string location = (folder / "r.sqlite").string();
    ASSERT_FALSE(class_report_of(folder, {row("Ana", "division", "d1", 1, 615, 3, 1, "205", true, 30, "2026-03-04")})
                     .empty());
    // Each a copy of Ana's one row with one thing changed.
    const char* const faults[] = {"bottom_number = 0",      "top_number = 1000",        "bottom_number = -1",
                                  "tutor = 'powers'",       "answered_at = 'yesterday'", "seconds = -5",
                                  "seconds = 86401"};
    std::vector<std::string> sql = {"-batch", location};
    for (const char* fault : faults)
        sql.push_back(std::string("CREATE TEMP TABLE t AS SELECT * FROM answers WHERE id = 1; UPDATE t SET id = NULL, ") +
                      fault + "; INSERT INTO answers SELECT * FROM t; DROP TABLE t;");
    ProgramRun put = run_headless("/usr/bin/sqlite3", "", {}, folder.string(), 0, sql);
    ASSERT_EQ(put.exit_status, 0) << put.error_output;
    const std::vector<std::string> readers[] = {{},
                                                {"--csv"},
                                                {"-o", (folder / "again.pdf").string()},
                                                {"diagnose", "--pupil", "Ana"},
                                                {"errors"},
                                                {"errors", "--csv"}};
    for (std::vector<std::string> arguments : readers) {
        arguments.insert(arguments.end(), {"--records", location});
        ProgramRun run =
            run_headless(REPORT, "", {{"LSAN_OPTIONS", font_leak_options()}}, folder.string(), 0, arguments);
        EXPECT_EQ(run.exit_status, 0) << arguments[0] << "\n" << run.error_output;
        EXPECT_NE(run.error_output.find("7 rows"), std::string::npos) << arguments[0] << "\n" << run.error_output;
    }
    ProgramRun table = run_headless(REPORT, "", {}, folder.string(), 0, {"--records", location});
    EXPECT_EQ(table_of(table.raw_output, "Ana")["problems done"], "1") << table.raw_output;
    // Ana's division tutor starts on her records, path and coach on, and quits.
    ProgramRun tutor = run_headless("division", "1\n\nQ\n", {{"QUORVIK_PUPIL", "Ana"}, {"QUORVIK_RECORDS", location}},
                                    folder.string());
    EXPECT_EQ(tutor.exit_status, 0) << tutor.error_output;
}

// An export's header row as written before the steps column: still read.
const std::string EXPORT_HEADER =
    "pupil,tutor,test_number,question_number,top,bottom,attempt,answer,remainder,right,lesson,lessons_before,"
    "lesson_pauses,lesson_finished,seconds,answered_at,source,extra,drill\r\n";

// An export whose row no tutor could have posed is refused whole, in one line.
TEST(Report, ImportRefusesARowNoTutorCanPose) {
    TemporaryDirectory folder;
    const std::string& header = EXPORT_HEADER;
    const std::string good = "Ana,division,1,1,615,3,1,205,0,1,0,0,0,0,30.000,2026-03-04T09:00:00Z,drill,0,d1\r\n";
    struct Case {
        const char* row;
        const char* why;
    };
    const Case cases[] = {
        {"Ana,division,1,1,615,0,1,205,0,1,0,0,0,0,30.000,2026-03-04T09:00:00Z,drill,0,d1", "divisor"},
        {"Ana,addition,1,1,1000,3,1,205,0,1,0,0,0,0,30.000,2026-03-04T09:00:00Z,drill,0,d1", "999"},
        {"Ana,addition,1,1,-4,3,1,205,0,1,0,0,0,0,30.000,2026-03-04T09:00:00Z,drill,0,d1", "999"},
        {"Ana,powers,1,1,6,3,1,205,0,1,0,0,0,0,30.000,2026-03-04T09:00:00Z,drill,0,d1", "tutor"},
        {"Ana,division,1,1,615,3,1,205,0,1,0,0,0,0,30.000,2999-03-04T09:00:00Z,drill,0,d1", "future"},
        {"Ana,division,1,1,615,3,1,205,0,1,0,0,0,0,30.000,last Tuesday,drill,0,d1", "time"},
        {"Ana,division,1,1,615,3,1,205,0,1,0,0,0,0,30.000,2026-02-30T09:00:00Z,drill,0,d1", "time"},
        {"Ana,division,1,1,615,3,1,205,0,1,0,0,0,0,nan,2026-03-04T09:00:00Z,drill,0,d1", "seconds"},
        {"Ana,division,1,1,615,3,1,205,0,1,0,0,0,0,inf,2026-03-04T09:00:00Z,drill,0,d1", "seconds"},
        {"Ana,division,1,1,615,3,1,205,0,1,0,0,0,0,-1,2026-03-04T09:00:00Z,drill,0,d1", "seconds"},
        {"Ana,division,1,1,615,3,1,205,0,1,0,0,0,0,86400.5,2026-03-04T09:00:00Z,drill,0,d1", "seconds"},
    };
    std::string location = (folder / "r.sqlite").string();
    for (const Case& c : cases) {
        write_file(folder / "export.csv", header + good + c.row + "\r\n");
        ProgramRun run = run_headless(REPORT, "", {}, folder.string(), 0,
                                      {"import", (folder / "export.csv").string(), "--records", location});
        EXPECT_EQ(run.exit_status, 1) << c.row;
        EXPECT_EQ(std::count(run.error_output.begin(), run.error_output.end(), '\n'), 1) << run.error_output;
        EXPECT_NE(run.error_output.find("line 3"), std::string::npos) << run.error_output;
        EXPECT_NE(run.error_output.find(c.why), std::string::npos) << c.row << "\n" << run.error_output;
        EXPECT_FALSE(std::filesystem::exists(location)) << c.row;
    }
    write_file(folder / "export.csv", header + good);
    ProgramRun run = run_headless(REPORT, "", {}, folder.string(), 0,
                                  {"import", (folder / "export.csv").string(), "--records", location});
    EXPECT_EQ(run.exit_status, 0) << run.error_output;
}

ProgramRun import_file(const TemporaryDirectory& folder, const std::string& file, const std::string& location) {
    return run_headless(REPORT, "", {}, folder.string(), 0, {"import", file, "--records", location});
}

// Only a file can be an export: a folder, a device (all of /dev/zero would
// be read), a pipe (which nobody may ever write to) or a file over 1 GiB is
// refused in one line that names it, and no store is made.
TEST(Report, ImportTakesAFileOfAtMostAGibibyteAndNothingElse) {
    TemporaryDirectory folder;
    std::string location = (folder / "r.sqlite").string();
    std::filesystem::create_directory(folder / "exports");
    ASSERT_EQ(mkfifo((folder / "pipe.csv").c_str(), 0600), 0);
    write_file(folder / "huge.csv", EXPORT_HEADER);
    std::filesystem::resize_file(folder / "huge.csv", (std::uintmax_t{1} << 30) + 1);  // sparse: no disk taken
    struct Case {
        std::string file;
        const char* said;
    };
    const Case cases[] = {{(folder / "exports").string(), "folder"},
                          {"/dev/zero", "device"},
                          {(folder / "pipe.csv").string(), "pipe"},
                          {(folder / "huge.csv").string(), "1 GiB"}};
    for (const Case& c : cases) {
        ProgramRun run = import_file(folder, c.file, location);
        EXPECT_EQ(run.exit_status, 1) << c.file;
        EXPECT_EQ(std::count(run.error_output.begin(), run.error_output.end(), '\n'), 1) << run.error_output;
        EXPECT_NE(run.error_output.find(c.file), std::string::npos) << run.error_output;
        EXPECT_NE(run.error_output.find(c.said), std::string::npos) << run.error_output;
        EXPECT_FALSE(std::filesystem::exists(location)) << c.file;
    }
}

// Fields are quoted as RFC 4180 quotes them, whole or not at all, a quote
// within doubled; anything else refuses the file at the line it is on. A
// spreadsheet's "CSV UTF-8" begins with a byte order mark, which is no part
// of the first column's name.
TEST(Report, ImportReadsQuotesAsRfc4180AndTakesASpreadsheetsByteOrderMark) {
    TemporaryDirectory folder;
    const std::string rest = ",division,1,1,615,3,1,205,0,1,0,0,0,0,30.000,2026-03-04T09:00:00Z,drill,0,d1\r\n";
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string text;
        std::vector<std::string> pupils;  // read back, in order; none when refused
        const char* line;                 // where the refusal says the fault is
    };
    const Case cases[] = {
        {bom + EXPORT_HEADER + "Ana" + rest, {"Ana"}, nullptr},
        {EXPORT_HEADER + "\"Zoë \"\"Z\"\", O'Brien\"" + rest, {"Zoë \"Z\", O'Brien"}, nullptr},
        // A quoted line break is read as part of the field, and a name cannot hold one.
        {EXPORT_HEADER + "Ana" + rest + "\"Mia\r\nand Lu\"" + rest, {}, "line 3: a pupil's name cannot hold a control character"},
        {EXPORT_HEADER + "An\"a\"" + rest, {}, "line 2"},
        {EXPORT_HEADER + "\"Ana\"s" + rest, {}, "line 2"},
        {EXPORT_HEADER + "Mia,division,1,1,615,3,1,\"20\n5\",0,1,0,0,0,0,30.000,2026-03-04T09:00:00Z,drill,0,d1\r\n" +
             "Ben \"B\"" + rest,
         {}, "line 4"},
        {EXPORT_HEADER + "Ana" + rest + "\"Ben" + rest, {}, "line 3"},
        {bom + bom + EXPORT_HEADER + "Ana" + rest, {}, "header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string location = (folder / "r.sqlite").string();
        std::filesystem::remove(location);
        write_file(folder / "export.csv", c.text);
        ProgramRun run = import_file(folder, (folder / "export.csv").string(), location);
        if (c.line) {
            EXPECT_EQ(run.exit_status, 1);
            EXPECT_EQ(std::count(run.error_output.begin(), run.error_output.end(), '\n'), 1) << run.error_output;
            EXPECT_NE(run.error_output.find(c.line), std::string::npos) << run.error_output;
            EXPECT_FALSE(std::filesystem::exists(location));
            continue;
        }
        EXPECT_EQ(run.exit_status, 0) << run.error_output;
        std::string why_not;
        auto store = records::open_store(location, records::Opening::EXISTING, why_not);
        ASSERT_TRUE(store) << why_not;
        std::vector<Answer> rows;
        ASSERT_TRUE(store->answers({}, rows));
        std::vector<std::string> pupils;
        for (const Answer& a : rows) pupils.push_back(a.pupil);
        EXPECT_EQ(pupils, c.pupils);
    }
}

// A pupil's answers by the ten thousand, all given at one time (as a
// spreadsheet that kept only the day, or a script, writes them): importing
// them, and again, finds whether each is there through an index of its own.
// Without it each question would read every row of that time, some 10^8 rows
// here: the steps SQLite takes for one question are counted.
TEST_P(ReportTest, ManyAnswersOfOneTimeAreToldApartThroughAnIndex) {
    constexpr int ROWS = 20000;
    const std::string at = "2026-03-04T09:00:00Z";
    std::string text = EXPORT_HEADER;
    for (int k = 0; k < ROWS; ++k)
        text += "Ana,addition,1," + std::to_string(1 + k % 20) + ",491,41," + std::to_string(1 + k / 20) +
                ",532,,1,0,0,0,0,4.000," + at + ",drill,0,d1\r\n";
    write_file(store_->folder() / "export.csv", text);
    ProgramRun first = report({"import", (store_->folder() / "export.csv").string()});
    EXPECT_EQ(first.exit_status, 0) << first.error_output;
    EXPECT_EQ(first.raw_output.rfind("Imported 20000 answers ", 0), 0u) << first.raw_output;
    ProgramRun again = report({"import", (store_->folder() / "export.csv").string()});
    EXPECT_EQ(again.exit_status, 0) << again.error_output;
    EXPECT_EQ(again.raw_output.rfind("Imported 0 answers ", 0), 0u) << again.raw_output;
    EXPECT_NE(again.raw_output.find("(20000 already there)"), std::string::npos) << again.raw_output;
    if (GetParam() != StoreKind::SQLITE) return;
    // One question, the last row's, asked as import asks it, through SQLite's own client.
    std::string script = ".stats on\n";
    // The name as names are compared.
    const std::string values[] = {"'ana'", "'d1'", "20", "491", "41", std::to_string(ROWS / 20), "0", "'" + at + "'"};
    for (std::size_t k = 0; k < std::size(values); ++k)
        script += ".parameter set $" + std::to_string(k + 1) + " " + values[k] + "\n";
    script += std::string(records::sql::ANSWER_THERE) + ";\n";
    ProgramRun asked = run_headless("/usr/bin/sqlite3", script, {}, store_->folder().string(), 0, {store_->location()});
    ASSERT_EQ(asked.exit_status, 0) << asked.error_output;
    std::smatch steps;
    ASSERT_TRUE(std::regex_search(asked.raw_output, steps, std::regex("Virtual Machine Steps: *([0-9]+)")))
        << asked.raw_output;
    EXPECT_EQ(asked.raw_output.substr(0, 2), "1\n") << asked.raw_output;
    EXPECT_LT(std::stoi(steps[1]), 1000) << asked.raw_output;
}

// The class report reaches its file whole or not at all, and a file already
// there, or a link, is kept unless --force.
TEST(Report, TheClassReportIsWrittenWholeOrNotAtAll) {
    TemporaryDirectory folder;
    std::string location = (folder / "r.sqlite").string();
    ASSERT_FALSE(class_report_of(folder, small_class()).empty());
    std::filesystem::remove(folder / "class.pdf");
    // Held open, so that the report's own reading of the store writes nothing.
    std::string why_not;
    auto held = records::open_store(location, records::Opening::EXISTING, why_not);
    ASSERT_TRUE(held) << why_not;
    const std::map<std::string, std::string> environment = {{"LSAN_OPTIONS", font_leak_options()}};
    std::string limited = (folder / "limited.pdf").string();
    struct Place {
        std::string program;
        std::vector<std::string> arguments;
    };
    // A device that is always full, and a file-size limit of 4 KiB (dash's
    // blocks are 512 bytes), below the report's size.
    const Place nowhere[] = {
        {REPORT, {"-o", "/dev/full", "--force", "--records", location}},
        {"/bin/sh", {"-c", "ulimit -f 8 && exec \"$0\" \"$@\"", REPORT, "-o", limited, "--records", location}},
        {"/bin/sh", {"-c", "ulimit -f 8 && exec \"$0\" \"$@\"", REPORT, "-o", limited, "--force", "--records", location}},
    };
    for (const Place& place : nowhere) {
        ProgramRun run = run_headless(place.program, "", environment, folder.string(), 0, place.arguments);
        EXPECT_EQ(run.exit_status, 1) << run.error_output;
        EXPECT_EQ(std::count(run.error_output.begin(), run.error_output.end(), '\n'), 1) << run.error_output;
        EXPECT_NE(run.error_output.find(place.arguments[place.program == REPORT ? 1 : 4]), std::string::npos)
            << run.error_output;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_TRUE(entry.path().filename().string().starts_with("r.sqlite")) << entry.path();
    }
    write_file(folder / "old.pdf", "the last report");
    std::filesystem::create_symlink("old.pdf", folder / "link.pdf");
    for (const char* kept : {"old.pdf", "link.pdf"}) {
        ProgramRun run = run_headless(REPORT, "", environment, folder.string(), 0,
                                      {"-o", (folder / kept).string(), "--records", location});
        EXPECT_EQ(run.exit_status, 1) << kept;
        EXPECT_EQ(std::count(run.error_output.begin(), run.error_output.end(), '\n'), 1) << run.error_output;
        EXPECT_NE(run.error_output.find("--force"), std::string::npos) << run.error_output;
    }
    EXPECT_EQ(read_file(folder / "old.pdf"), "the last report");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.pdf"));
    ProgramRun forced = run_headless(REPORT, "", environment, folder.string(), 0,
                                     {"-o", (folder / "link.pdf").string(), "--force", "--records", location});
    EXPECT_EQ(forced.exit_status, 0) << forced.error_output;
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "link.pdf"));
    EXPECT_TRUE(read_file(folder / "link.pdf").starts_with("%PDF-"));
    EXPECT_EQ(read_file(folder / "old.pdf"), "the last report");
}

// Whether a text has a control character other than its line ends.
bool has_control(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((c < 0x20 && c != '\n' && c != '\r') || c == 0x7F || c1) return true;
    }
    return false;
}

// Names and answers from outside are shown, never obeyed: no control
// character reaches the table, the CSV, the PDF or forget's words, and no
// text cell of the CSV reads as a spreadsheet's formula.
TEST_P(ReportTest, NamesAreShownNotObeyed) {
    const std::string clearing = "Ana\x1b[2J\a\xC2\x9B";
    const std::string formula = "=HYPERLINK(\"http://x\")";
    std::vector<Answer> rows = {row(clearing, "addition", "d1", 1, 491, 41, 1, "532", true, 10, "2026-03-02"),
                                row(formula, "addition", "d2", 1, 491, 41, 1, "@SUM(A1)", false, 10, "2026-03-02"),
                                row(formula, "subtraction", "d2", 2, 5, 9, 1, "-4", true, 10, "2026-03-02")};
    fill(rows);
    ProgramRun table = report({});
    EXPECT_EQ(table.exit_status, 0) << table.error_output;
    EXPECT_FALSE(has_control(table.raw_output)) << table.raw_output;
    EXPECT_NE(table.raw_output.find("Ana\uFFFD[2J\uFFFD\uFFFD\n"), std::string::npos) << table.raw_output;

    ProgramRun csv = report({"--csv"});
    EXPECT_FALSE(has_control(csv.raw_output));
    write_file(store_->folder() / "export.csv", csv.raw_output);
    std::set<std::string> cells;
    for (const auto& record : parsed_csv(store_->folder() / "export.csv")) cells.insert(record.begin(), record.end());
    // Text cells that would start a formula begin with '; numbers, signs and all, never.
    for (const std::string& cell : {"'" + formula, std::string("'@SUM(A1)"), std::string("-4")})
        EXPECT_TRUE(cells.count(cell)) << cell;
    EXPECT_FALSE(cells.count(formula));
    // Imported again, the cells are what they were.
    TestStore other(GetParam());
    ProgramRun imported = run_headless(REPORT, "", {}, other.folder().string(), 0,
                                       {"import", (store_->folder() / "export.csv").string(), "--records", other.location()});
    ASSERT_EQ(imported.exit_status, 0) << imported.error_output;
    std::string why_not;
    auto again = records::open_store(other.location(), records::Opening::EXISTING, why_not);
    ASSERT_TRUE(again) << why_not;
    std::vector<Answer> back;
    records::Query whose;
    whose.pupil = formula;
    ASSERT_TRUE(again->answers(whose, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].answer_typed, "@SUM(A1)");

    std::string pdf = (store_->folder() / "class.pdf").string();
    ProgramRun written = report({"-o", pdf}, "", {{"LSAN_OPTIONS", font_leak_options()}});
    ASSERT_EQ(written.exit_status, 0) << written.error_output;
    for (const std::string& page : pages_of(pdf)) EXPECT_FALSE(has_control(page)) << page;

    ProgramRun forgotten = report({"forget", "--pupil", clearing});
    EXPECT_EQ(forgotten.exit_status, 0) << forgotten.error_output;
    EXPECT_FALSE(has_control(forgotten.raw_output)) << forgotten.raw_output;
    EXPECT_NE(forgotten.raw_output.find("1 answer"), std::string::npos) << forgotten.raw_output;
}

// A line diagnose cannot read is echoed shown, not obeyed, and at most 80 characters of it.
TEST(Report, ABadDiagnoseLineIsEchoedShownAndCut) {
    const std::string long_tail(200, '7');
    const std::string lines[] = {"addition 12 3 \x1b[2J\x1b]0;owned\a",
                                 "addition 12 " + long_tail,
                                 "\x1b[31maddition\x1b[0m 12 3 15",
                                 "division 12 0 " + long_tail};
    for (const std::string& line : lines) {
        ProgramRun run = run_headless(REPORT, line + "\n", {}, "", 0, {"diagnose"});
        EXPECT_EQ(run.exit_status, 2) << run.error_output;
        EXPECT_EQ(std::count(run.error_output.begin(), run.error_output.end(), '\n'), 1) << run.error_output;
        EXPECT_FALSE(has_control(run.error_output)) << run.error_output;
        // Each echo between its quotes: 80 characters at most.
        static const std::regex echo("\"([^\"]*)\"");
        for (auto it = std::sregex_iterator(run.error_output.begin(), run.error_output.end(), echo);
             it != std::sregex_iterator(); ++it) {
            std::string echoed = (*it)[1];
            std::size_t characters = std::count_if(echoed.begin(), echoed.end(), [](char c) { return (c & 0xC0) != 0x80; });
            EXPECT_LE(characters, 80u) << run.error_output;
        }
    }
}
