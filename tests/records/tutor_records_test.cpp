// The tutors keeping a pupil's records: exactly the rows of what was typed,
// the frames as they were, and a store that fails never costing the lesson.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "addition/addition.h"
#include "records/store.h"
#include "shell/lists.h"
#include "skills/skills.h"
#include "support/read_only.h"
#include "support/record_stores.h"
#include "support/records_said.h"
#include "support/session.h"
#include "support/socket_proxy.h"

namespace {

using records::Answer;

// Test number 1: addition's first problems are 491 + 41 and 292 + 153,
// division's 41 / 21 and 491 / 65.
const std::string ADDITION_SESSION = "1\n\nG2\nx500\n\n9999\n" + std::string(40, '\n') + "532\n\n445\n\nQ";
// One division problem, 41 / 21, tried twice. The first try gives quotient 1 and remainder 0,
// which is wrong; the second gives 1 and 20, which is right because 1 * 21 + 20 = 41.
const std::string DIVISION_SESSION = "1\n\nG1\nx1\n0\n\n1\n20\n\nQ";

// Opens the store afresh and reads it with an empty filter. The checks are EXPECTs because gtest's
// ASSERTs cannot be used in a function that returns a value. A store that cannot be opened
// therefore gives an empty vector beside the recorded failure, so a caller that indexes the rows
// must assert their number first.
std::vector<Answer> answers_in(const std::string& location) {
    std::string why_not;
    auto store = records::open_store(location, records::Opening::EXISTING, why_not);
    EXPECT_TRUE(store) << why_not;
    std::vector<Answer> rows;
    if (store) {
        EXPECT_TRUE(store->answers({}, rows)) << store->why_not();
    }
    return rows;
}

ProgramRun run_tutor(const std::string& tutor, const std::string& input, const std::string& folder,
                     std::map<std::string, std::string> environment = {}) {
    return run_headless(tutor, input, environment, folder);
}

// The records alone, over the test number's own lists: the pupil's path is off.
std::map<std::string, std::string> pupil(const std::string& name, const std::string& location) {
    // An ordinary map returned by value, so a test can add or change switches for one run, as
    // those setting QUORVIK_STEPS or QUORVIK_COACH do, without touching another run.
    return {{"QUORVIK_PUPIL", name}, {"QUORVIK_RECORDS", location}, {"QUORVIK_PATH", "0"}};
}

// The rows of ADDITION_SESSION: the four answers as typed, the lesson among them.
void expect_the_drills_rows(const std::vector<Answer>& rows, const std::string& name) {
    // The size is asserted before the loop because expected[] has four entries and rows[1] is read
    // after it. A fatal failure here leaves this helper alone; the calling test runs on.
    ASSERT_EQ(rows.size(), 4u);
    struct Expected {
        int question, top, bottom, attempt;
        std::string typed;
        bool right, lesson;
        int lessons_before;
    };
    // The second wrong answer to 491 + 41 brings the lesson, so that row has the lesson flag and
    // the try after it counts one lesson before it. The count belongs to the problem and not to
    // the drill: 292 + 153 starts again at 0.
    const Expected expected[] = {
        {1, 491, 41, 1, "500", false, false, 0},
        {1, 491, 41, 2, "9999", false, true, 0},
        {1, 491, 41, 2, "532", true, false, 1},
        {2, 292, 153, 1, "445", true, false, 0},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Answer& row = rows[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(row.pupil, name);
        EXPECT_EQ(row.tutor, "addition");
        EXPECT_EQ(row.test_number, 1);
        EXPECT_EQ(row.question_number, expected[i].question);
        EXPECT_EQ(row.top, expected[i].top);
        EXPECT_EQ(row.bottom, expected[i].bottom);
        EXPECT_EQ(row.attempt, expected[i].attempt);
        EXPECT_EQ(row.answer_typed, expected[i].typed);
        EXPECT_EQ(row.right, expected[i].right);
        EXPECT_EQ(row.lesson, expected[i].lesson);
        EXPECT_EQ(row.lessons_before, expected[i].lessons_before);
        EXPECT_EQ(row.source, "drill");
        EXPECT_FALSE(row.extra);
        // One run of a tutor is one drill, so the four rows must share whatever identifier the
        // first one was given.
        EXPECT_EQ(row.drill, rows[0].drill);
        // The time itself changes from run to run, so just its length is compared with that of a
        // UTC timestamp to the second, 20 characters.
        EXPECT_EQ(row.answered_at.size(), std::string("2026-03-02T09:15:07Z").size());
    }
    // The lesson was followed to its "end of tutor".
    EXPECT_TRUE(rows[1].lesson_finished);
    EXPECT_GT(rows[1].lesson_pauses, 5);
}

// Runs each test below once for each kind of store. The store is built in SetUp and not in the
// constructor, so a kind that cannot be had on this machine skips the test instead of failing it.
class TutorRecordsTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // Clears what the shell running the tests may have exported, so that a run which sets
        // neither variable cannot inherit a pupil or a store from this process.
        unsetenv("QUORVIK_PUPIL");
        unsetenv("QUORVIK_RECORDS");
        store_ = std::make_unique<TestStore>(GetParam());
        // An empty location means the store could not be made. Skipping in SetUp keeps gtest from
        // running the test's body, so the bodies may take location() as usable.
        if (store_->location().empty()) GTEST_SKIP() << store_->skip_reason();
    }
    std::string folder() const { return store_->folder().string(); }
    std::string location() const { return store_->location(); }
    std::unique_ptr<TestStore> store_;
};

TEST_P(TutorRecordsTest, ADrillGivesExactlyTheRowsOfWhatWasTyped) {
    // The name holds a letter outside ASCII, a quote and a piece of SQL. It has to come back byte
    // for byte in the pupil of each row, which it can do only if the store handles it as data and
    // never as part of a statement.
    const std::string name = "Zoë O'Brien'); DROP TABLE answers;--";
    ProgramRun run = run_tutor("addition", ADDITION_SESSION, folder(), pupil(name, location()));
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "");
    expect_the_drills_rows(answers_in(location()), name);
}

TEST_P(TutorRecordsTest, DivisionKeepsTheQuotientAndTheRemainderOfEachTry) {
    ProgramRun run = run_tutor("division", DIVISION_SESSION, folder(), pupil("Ana", location()));
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::vector<Answer> rows = answers_in(location());
    ASSERT_EQ(rows.size(), 2u);
    // Tuples compare several fields in one check. Both tries have the same quotient, 1, so the
    // remainder alone decides between wrong and right, and both typed numbers must be kept as they
    // were typed.
    EXPECT_EQ(std::make_tuple(rows[0].top, rows[0].bottom, rows[0].answer_typed, rows[0].remainder_typed, rows[0].right),
              std::make_tuple(41, 21, std::string("1"), std::string("0"), false));
    EXPECT_EQ(std::make_tuple(rows[1].attempt, rows[1].answer_typed, rows[1].remainder_typed, rows[1].right),
              std::make_tuple(2, std::string("1"), std::string("20"), true));
}

// A pupil on its path wrong at every first try: the store keeps the drill it
// was found stuck in, with the skill and the time, and the lesson the tutor
// then gave by itself as a lesson row with nothing typed, one lesson before
// the answer after it.
TEST_P(TutorRecordsTest, ADrillAPupilIsStuckInIsKeptWithItsSkillAndTime) {
    // The first skill of the addition path. The test asks the same functions for the problems that
    // it expects the tutor to set, so the typed answers follow the path without any problem being
    // written down here.
    const skills::Skill& facts = skills::skill_path(skills::Operation::ADDITION)[0];
    auto sum = [](skills::Problem p) { return std::to_string(p.top + p.bottom); };
    std::string typed = "1\n\nG11\n\n";
    // Ten problems, each answered 99 and then with its sum, give 20 rows. This relies on 99 not
    // being the sum of any of them.
    for (skills::Problem p : skills::skill_problems(facts, 1, 10)) typed += "99\n\n" + sum(p) + "\n\n";
    skills::Problem eleventh = skills::easiest_problems(facts, 1)[0];
    // The lesson is first run here to count its pauses, because the typed input must hold the
    // right number of line ends to pass through it. A fixed number would go out of step as soon as
    // the lesson's length changed.
    int pauses = run_lesson(addition::ADDITION_TUTOR, eleventh.top, eleventh.bottom).pauses;
    typed += std::string(static_cast<std::size_t>(pauses + 1), '\n') + sum(eleventh) + "\n\n\nQ";
    // Taken before the tutor starts, as the lower bound for the time at which the pupil was found
    // stuck; the last answer's time is the upper bound.
    std::string before = records::utc_now();
    ProgramRun run = run_tutor("addition", typed, folder(), {{"QUORVIK_PUPIL", "Ben"}, {"QUORVIK_RECORDS", location()}});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::vector<Answer> rows = answers_in(location());
    // Ten problems with two tries each make 20 rows, then come the lesson row at index 20 and the
    // right answer to the eleventh problem at index 21.
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(std::make_tuple(rows[20].question_number, rows[20].lesson, rows[20].answer_typed),
              std::make_tuple(11, true, std::string()));
    EXPECT_EQ(std::make_tuple(rows[21].question_number, rows[21].attempt, rows[21].right, rows[21].lessons_before),
              std::make_tuple(11, 1, true, 1));
    std::string why_not;
    auto store = records::open_store(location(), records::Opening::EXISTING, why_not);
    ASSERT_TRUE(store) << why_not;
    std::vector<records::Stuck> stuck;
    ASSERT_TRUE(store->stuck({}, stuck)) << store->why_not();
    ASSERT_EQ(stuck.size(), 1u);
    EXPECT_EQ(std::make_tuple(stuck[0].pupil, stuck[0].tutor, stuck[0].skill, stuck[0].drill),
              std::make_tuple(std::string("Ben"), std::string("addition"), std::string(facts.id), rows[0].drill));
    // The times are compared as strings. That orders them correctly because they are fixed-width
    // UTC timestamps with the largest unit first.
    EXPECT_GE(stuck[0].stuck_at, before);
    EXPECT_LE(stuck[0].stuck_at, rows[21].answered_at);
    // Beside a pupil right every time, the teacher is told of Ben alone.
    std::string right_every_time = "1\n\nG11\n\n";
    // Ana gets the same eleven-problem drill but has no wrong answer, so the store now holds one
    // pupil who is stuck and one who is not.
    for (skills::Problem p : skills::skill_problems(facts, 1, 11)) right_every_time += sum(p) + "\n\n";
    ASSERT_EQ(run_tutor("addition", right_every_time + "\nQ", folder(),
                        {{"QUORVIK_PUPIL", "Ana"}, {"QUORVIK_RECORDS", location()}})
                  .exit_status,
              0);
    ProgramRun alerts = run_headless(QUORVIK_BIN_DIR "/quorvik-report", "", {}, folder(), 0,
                                     {"alerts", "--records", location()});
    ASSERT_EQ(alerts.exit_status, 0) << alerts.error_output;
    // The whole output is compared, so a line about Ana would fail the test as surely as a missing
    // line about Ben. The last column is the first ten characters of the timestamp, which are its
    // date.
    EXPECT_EQ(alerts.raw_output, "Ben\tstuck\t" + std::string(facts.id) + "\t" + stuck[0].stuck_at.substr(0, 10) + "\n");
}

// Test number 1's 491 + 41 worked on the board: 2 under the ones, 4 (wrong)
// then 3 under the tens, the hint asked at the carry above the hundreds, its 1, and 5.
TEST_P(TutorRecordsTest, EachCellTriedOnTheBoardIsKeptWithItsPlace) {
    std::map<std::string, std::string> environment = pupil("Ana", location());
    environment["QUORVIK_STEPS"] = "1";
    ProgramRun run = run_tutor("addition", "1\n\nG1\nx243?15\nQ", folder(), environment);
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::vector<Answer> rows = answers_in(location());
    ASSERT_EQ(rows.size(), 1u);
    // One entry for each cell tried, in the order of typing: a place, then the digit. The digits
    // under the sum share the 8 and the carry has 4; 45, 43 and 41 are the ones, tens and
    // hundreds. A wrong digit is followed by !, and a cell where the hint was asked is preceded by
    // ?. So 8:43=4! and then 8:43=3 are two tries at the tens, since 9 + 4 = 13 writes 3 and
    // carries 1.
    EXPECT_EQ(rows[0].steps, "8:45=2 8:43=4! 8:43=3 ?4:41=1 8:41=5");
    // The wrong 4 was put right on the board, so the finished 532 still counts as a right answer,
    // and the slip shows in the steps alone.
    EXPECT_TRUE(rows[0].right);
    EXPECT_EQ(rows[0].answer_typed, "532");
}

TEST_P(TutorRecordsTest, WorksheetsPrintedAreKeptWithHowTheyWentOut) {
    ProgramRun run = run_tutor("multiplication", "7\n\nPHQ", folder(),
                               {{"QUORVIK_PUPIL", "Ana"}, {"QUORVIK_RECORDS", location()},
                                {"QUORVIK_PRINTER", (store_->folder() / "printer").string()}});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::string why_not;
    // The store is opened before quorvik-worksheet runs but read after that program has ended, so
    // this open store must also see a row that another process wrote in the meantime.
    auto store = records::open_store(location(), records::Opening::EXISTING, why_not);
    ASSERT_TRUE(store) << why_not;
    std::vector<records::Worksheet> printed;
    // The PDF of quorvik-worksheet too.
    // fontconfig keeps what it matched for cairo until the program ends.
    std::map<std::string, std::string> environment = pupil("Ana", location());
    environment["LSAN_OPTIONS"] = font_leak_options();
    ProgramRun pdf = run_headless(QUORVIK_BIN_DIR "/quorvik-worksheet", "", environment, folder(), 0,
                                  {"division", "12", "-o", (store_->folder() / "sheet.pdf").string()});
    ASSERT_EQ(pdf.exit_status, 0) << pdf.error_output;
    ASSERT_TRUE(store->worksheets({}, printed));
    // Three worksheets in the order they were made: P and H from the one run of the multiplication
    // tutor, then the PDF from the other program, which must write to the same store under the
    // same pupil.
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(std::make_tuple(printed[0].pupil, printed[0].tutor, printed[0].test_number, printed[0].how),
              std::make_tuple(std::string("Ana"), std::string("multiplication"), 7, std::string("P")));
    EXPECT_EQ(printed[1].how, "H");
    EXPECT_EQ(std::make_tuple(printed[2].tutor, printed[2].test_number, printed[2].how),
              std::make_tuple(std::string("division"), 12, std::string("PDF")));
}

TEST_P(TutorRecordsTest, ThirtyPupilsAnsweringAtOnceLoseNothing) {
    constexpr int PUPILS = 30, ANSWERS = 50;
    // The same lists that the tutor uses for test number 3, so every sum typed is right at the
    // first try and each problem leaves exactly one row.
    shell::ProblemLists lists(3, shell::BoardKind::COLUMNS);
    std::string input = "3\n\nG" + std::to_string(ANSWERS) + "\nx";
    for (int k = 0; k < ANSWERS; ++k) {
        shell::Problem p = lists.problem(shell::BoardKind::COLUMNS, k);
        input += std::to_string(p.top + p.bottom) + "\n\n";
    }
    input += "Q";
    std::vector<std::thread> classroom;
    // Sized before any thread starts. Each thread writes to its own element and the vector never
    // grows, so no lock is needed; the results are read after every thread has been joined.
    std::vector<ProgramRun> runs(PUPILS);
    for (int i = 0; i < PUPILS; ++i)
        classroom.emplace_back([&, i] {
            // The index is captured by value because the loop changes it while the threads run;
            // the rest is captured by reference and outlives them, as they are joined below.
            runs[i] = run_tutor("addition", input, folder(), pupil("pupil " + std::to_string(i), location()));
        });
    for (std::thread& pupil_at_work : classroom) pupil_at_work.join();
    for (const ProgramRun& run : runs) ASSERT_EQ(run.exit_status, 0) << run.error_output;
    for (const ProgramRun& run : runs) EXPECT_EQ(run.error_output, "");
    std::vector<Answer> rows = answers_in(location());
    // 30 pupils with 50 answers each make 1500 rows. The total alone could hide one pupil's lost
    // row behind another's duplicate, so the right answers are also counted pupil by pupil.
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(PUPILS * ANSWERS));
    std::map<std::string, int> right;
    // Adds 1 for a right answer and 0 for a wrong one. Even a wrong row enters its pupil in the
    // map, so the map's size is the number of different names found in the store.
    for (const Answer& row : rows) right[row.pupil] += row.right;
    EXPECT_EQ(right.size(), static_cast<std::size_t>(PUPILS));
    for (const auto& [name, count] : right) EXPECT_EQ(count, ANSWERS) << name;
}

// Gives the tests of TutorRecordsTest their two stores; without it none of them would run. The
// function names each copy after its store, so a failure shows which of the two it came from.
INSTANTIATE_TEST_SUITE_P(BothStores, TutorRecordsTest, testing::Values(StoreKind::SQLITE, StoreKind::POSTGRES),
                         [](const testing::TestParamInfo<StoreKind>& kind) { return store_name(kind.param); });

class TutorRecordsFileTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("QUORVIK_PUPIL");
        unsetenv("QUORVIK_RECORDS");
    }
    // Declared before location_, whose initializer uses it: members are initialized in the order
    // of their declaration.
    TemporaryDirectory folder_;
    std::string location_ = (folder_ / "records.sqlite").string();
};


TEST_F(TutorRecordsFileTest, RecordsOnLeaveEveryFrameAsItWas) {
    for (const char* tutor : {"addition", "division"}) {
        const std::string& session = std::string(tutor) == "division" ? DIVISION_SESSION : ADDITION_SESSION;
        // The run without records is the baseline. The two runs after it differ from it in their
        // environment, and the last also in a typed name, so any other difference on the screen
        // comes from the records.
        ProgramRun off = run_tutor(tutor, session, folder_.string());
        // The records alone: the coach that comes with them has its own switch.
        auto records_alone = pupil("Ana", location_);
        records_alone["QUORVIK_COACH"] = "0";
        ProgramRun on = run_tutor(tutor, session, folder_.string(), records_alone);
        // Compares the raw bytes sent to the terminal, which is stricter than comparing finished
        // frames: a redraw that ends in the same picture would still fail.
        EXPECT_EQ(on.raw_output, off.raw_output) << tutor;
        EXPECT_EQ(on.exit_status, off.exit_status);
        // Asked at the screen: one screen more, before the test number, then the same frames.
        ProgramRun asked =
            run_tutor(tutor, "Ana\n" + session, folder_.string(),
                      {{"QUORVIK_RECORDS", location_}, {"QUORVIK_COACH", "0"}, {"QUORVIK_PATH", "0"}});
        // No QUORVIK_PUPIL is set for this run, so the tutor asks for the name first. Its frame 0
        // is that question, and its frame i + 1 must equal frame i of the baseline.
        ASSERT_FALSE(asked.frames.empty());
        EXPECT_TRUE(asked.frames[0].contains("Who is learning today?"));
        ASSERT_EQ(asked.frames.size(), off.frames.size() + 1) << tutor;
        for (std::size_t i = 0; i < off.frames.size(); ++i)
            EXPECT_TRUE(same_frame(asked.frames[i + 1], off.frames[i])) << tutor << " frame " << i;
    }
    std::vector<Answer> rows = answers_in(location_);
    ASSERT_FALSE(rows.empty());
    // The four recorded runs, two for each tutor, went to the same file. A name typed at the
    // screen must be kept exactly as one given in the environment.
    for (const Answer& row : rows) EXPECT_EQ(row.pupil, "Ana");
}

TEST_F(TutorRecordsFileTest, BlanksAroundATypedNameAreNoPartOfIt) {
    // A line of blanks asks again, as an empty one does.
    ProgramRun run = run_tutor("addition", "   \n  Ana \t\n" + ADDITION_SESSION, folder_.string(),
                               {{"QUORVIK_RECORDS", location_}, {"QUORVIK_COACH", "0"}});
    // The line of three blanks is refused and brings the question again in frame 1; the next line
    // is then accepted. The pupil's path is not switched off here, so the test checks the name in
    // each row and not the problems.
    ASSERT_GT(run.frames.size(), 2u);
    EXPECT_TRUE(run.frames[1].contains("Who is learning today?"));
    std::vector<Answer> rows = answers_in(location_);
    ASSERT_FALSE(rows.empty());
    for (const Answer& row : rows) EXPECT_EQ(row.pupil, "Ana");
}

// "Mia", " mia " and "MIA" are one pupil at the tutors too, shown as first
// written; a name with a control character is refused in one line, at the
// screen (asked again) and in QUORVIK_PUPIL (records off, every frame as
// without them).
TEST_F(TutorRecordsFileTest, ANameIsOnePupilAndAControlCharacterIsRefused) {
    for (const char* name : {"Mia", " mia ", "MIA"}) {
        auto environment = pupil(name, location_);
        environment["QUORVIK_COACH"] = "0";
        ASSERT_EQ(run_tutor("addition", ADDITION_SESSION, folder_.string(), environment).exit_status, 0);
    }
    std::vector<Answer> rows = answers_in(location_);
    // Three runs of four answers under three spellings. All 12 rows must carry the spelling of the
    // first run.
    ASSERT_EQ(rows.size(), 12u);
    for (const Answer& row : rows) EXPECT_EQ(row.pupil, "Mia");

    ProgramRun off = run_tutor("addition", ADDITION_SESSION, folder_.string());
    auto control = pupil("Mia\x1b]0;pwned\x07", location_);
    control["QUORVIK_COACH"] = "0";
    ProgramRun refused = run_tutor("addition", ADDITION_SESSION, folder_.string(), control);
    // With the name refused, the session must give the same bytes as one without records. The
    // message goes to the error output, as exactly one line.
    EXPECT_EQ(refused.raw_output, off.raw_output);
    EXPECT_EQ(std::count(refused.error_output.begin(), refused.error_output.end(), '\n'), 1) << refused.error_output;
    EXPECT_NE(refused.error_output.find("control character"), std::string::npos) << refused.error_output;

    ProgramRun asked = run_tutor("addition", "Bo\x01\nBo\n" + ADDITION_SESSION, folder_.string(),
                                 {{"QUORVIK_RECORDS", location_}, {"QUORVIK_COACH", "0"}, {"QUORVIK_PATH", "0"}});
    ASSERT_GT(asked.frames.size(), 2u);
    // The first question has no complaint yet. The second shows the complaint and the question
    // together, and the clean name typed there is accepted.
    EXPECT_FALSE(asked.frames[0].contains("control character"));
    EXPECT_TRUE(asked.frames[1].contains("A name cannot hold a control character."));
    EXPECT_TRUE(asked.frames[1].contains("Who is learning today?"));
    rows = answers_in(location_);
    // 12 rows from Mia's three runs and 4 from Bo's. The run with the refused name must have added
    // none.
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows.back().pupil, "Bo");
}

TEST_F(TutorRecordsFileTest, ATutorMapsOnlyTheStoreItWritesTo) {
    ProgramRun off = run_headless("addition", "", {}, folder_.string(), SIGTERM);
    ProgramRun on = run_headless("addition", "", pupil("Ana", location_), folder_.string(), SIGTERM);
    // An empty map would contain no library name and so pass every check for absence below; this
    // makes sure that there was a map to search.
    ASSERT_FALSE(off.memory_map.empty());
    for (const char* library : {"libsqlite3", "libpq", "libcurl", "quorvik-records"})
        EXPECT_EQ(off.memory_map.find(library), std::string::npos) << library;
    // On, with a file: SQLite's module only, SQLite inside it; PostgreSQL's
    // client, the HTTP client and their modules stay out.
    EXPECT_NE(on.memory_map.find("quorvik-records-sqlite"), std::string::npos);
    for (const char* library : {"libpq", "quorvik-records-postgresql", "libcurl", "quorvik-records-school"})
        EXPECT_EQ(on.memory_map.find(library), std::string::npos) << library;
}

TEST_F(TutorRecordsFileTest, QuorvikPlusNamesThePupilForTheTutor) {
    // The name reaches the tutor through --pupil alone. The input starts with the test number, so
    // a tutor that still asked for a name would take the 1 for it and the rest of the session
    // would slip by one line.
    ProgramRun run = run_headless(QUORVIK_BIN_DIR "/quorvik-plus", ADDITION_SESSION,
                                  {{"QUORVIK_RECORDS", location_}, {"QUORVIK_PATH", "0"}},
                                  folder_.string(), 0, {"--pupil", "Bo", "addition"});
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    std::vector<Answer> rows = answers_in(location_);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].pupil, "Bo");
}

// Problems first to last (not included) of test number 1's lists, each
// answered wrong, 1, and then right.
std::string wrong_then_right(int first, int last) {
    // Rebuilds the tutor's own lists, so the right sums are worked out and not written down. For
    // 491 + 41 it types 1, which is wrong, and then 532. There is one wrong try for each problem,
    // short of the two that bring a lesson, so each problem leaves two rows.
    shell::ProblemLists lists(1, shell::BoardKind::COLUMNS);
    std::string typed;
    for (int k = first; k < last; ++k) {
        shell::Problem p = lists.problem(shell::BoardKind::COLUMNS, k);
        typed += "1\n\n" + std::to_string(p.top + p.bottom) + "\n\n";
    }
    return typed;
}

// A store that fails, made one way or another for one run.
struct Fault {
    const char* name;
    std::function<std::string(const TemporaryDirectory&)> make;  // the location; empty when it cannot be made here
    // A piece of text that must appear in what the tutor says about this fault.
    const char* reason;
};

// Finds out by trying, since mounting needs a privilege that the tests often run without. The
// answer decides which reason the "full" fault should expect: a full disk and a limit on the size
// of a file are reported in different words.
bool mount_works() {
    TemporaryDirectory trial;
    if (mount("tmpfs", trial.path().c_str(), "tmpfs", 0, "size=16k") != 0) return false;
    umount(trial.path().c_str());
    return true;
}

// Holds the write lock of a records file for as long as it lives.
class HeldLock {
public:
    explicit HeldLock(const std::string& path) {
        std::string why_not;
        // Creates the file with its tables, so that the INSERT below has a pupils table to write
        // to. The returned store is not kept, leaving db_ as this class's own connection.
        records::open_store(path, records::Opening::CREATE, why_not);
        sqlite3_open(path.c_str(), &db_);
        // The transaction is never committed. While it stays open, no other connection can write
        // to the file.
        sqlite3_exec(db_, "BEGIN EXCLUSIVE; INSERT INTO pupils (name) VALUES ('holding')", nullptr, nullptr, nullptr);
    }
    // Closing the connection rolls the open transaction back, which frees the lock and leaves no
    // 'holding' pupil behind.
    ~HeldLock() { sqlite3_close(db_); }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(TutorRecordsFileTest, AStoreThatFailsLeavesTheSessionAsItWasAndSaysSoOnce) {
    // These variables hold what a fault leaves in force after make returns: a folder made
    // read-only, a held lock, a mounted disk, a lowered limit. The lambdas set them and the loop
    // below undoes them after each run, so that one fault does not reach the next.
    std::unique_ptr<ReadOnly> read_only;
    std::unique_ptr<HeldLock> lock;
    std::string mounted;
    rlimit file_size_limit{};
    bool limited = false;
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // Copied into a string because a later setenv may make the pointer from getenv invalid. An
    // empty copy stands for unset when the variable is put back.
    const std::string data_home_before = data_home ? data_home : "";
    // Building this table makes no fault yet: a make function runs when the loop reaches its
    // entry. mount_works() is the exception and is called once, here, to choose the reason for
    // "full".
    const Fault faults[] = {
        {"relative", [](const TemporaryDirectory&) { return std::string("records.sqlite"); }, "absolute path"},
        {"uri", [](const TemporaryDirectory& dir) { return "file:" + (dir / "records.sqlite").string(); },
         "absolute path"},
        {"link",
         [](const TemporaryDirectory& dir) {
             // The link's target does not exist, so what has to be refused is the link itself,
             // whatever it points to.
             std::filesystem::create_symlink(dir / "elsewhere.sqlite", dir / "records.sqlite");
             return (dir / "records.sqlite").string();
         },
         "is a link"},
        {"own folder open to others",
         [](const TemporaryDirectory& dir) {
             // Makes the quorvik-plus folder under dir the one where the tutor would keep its own
             // data, so that the check on that folder's permissions applies to it.
             setenv("XDG_DATA_HOME", dir.string().c_str(), 1);
             std::filesystem::create_directory(dir / "quorvik-plus");
             // Set with chmod because the mode that create_directory gives depends on the umask of
             // whoever runs the tests.
             chmod((dir / "quorvik-plus").c_str(), 0755);
             return (dir / "quorvik-plus/records.sqlite").string();
         },
         "chmod 700"},
        {"unwritable",
         [&](const TemporaryDirectory& dir) {
             std::filesystem::create_directory(dir / "locked-away");
             read_only = std::make_unique<ReadOnly>(dir / "locked-away");
             // Where the folder cannot really be made read-only, the empty string tells the loop
             // to leave this fault out.
             return read_only->in_force() ? (dir / "locked-away/records.sqlite").string() : "";
         },
         "cannot be written"},
        {"corrupt",
         [](const TemporaryDirectory& dir) {
             // 8192 equal bytes do not start with SQLite's header, so the file exists and can be
             // read but is no database.
             write_file(dir / "records.sqlite", std::string(8192, '\x5a'));
             return (dir / "records.sqlite").string();
         },
         "damaged"},
        {"locked",
         [&](const TemporaryDirectory& dir) {
             lock = std::make_unique<HeldLock>((dir / "records.sqlite").string());
             return (dir / "records.sqlite").string();
         },
         "locked"},
        {"full",
         [&](const TemporaryDirectory& dir) {
             std::filesystem::create_directory(dir / "small");
             if (mount("tmpfs", (dir / "small").c_str(), "tmpfs", 0, "size=80k") == 0) {
                 mounted = (dir / "small").string();
             } else {
                 // Where no disk can be mounted, a limit on the size of a file the tutor writes.
                 getrlimit(RLIMIT_FSIZE, &file_size_limit);
                 rlimit small = file_size_limit;
                 // Lowers the soft limit and leaves the hard one, so it can be raised again
                 // without privilege. Child processes inherit it, which is how it reaches the
                 // tutor; it also binds this process until the loop restores it. 80 * 1024 is the
                 // same size as the small disk above.
                 small.rlim_cur = 80 * 1024;
                 setrlimit(RLIMIT_FSIZE, &small);
                 limited = true;
             }
             return (dir / "small/records.sqlite").string();
         },
         mount_works() ? "full" : "cannot be written"},
        {"unreachable server",
         [](const TemporaryDirectory& dir) { return unreachable_postgres_location(dir.string()); },
         "cannot be reached"},
        {"refused login",
         [](const TemporaryDirectory&) {
             // Tried only where a PostgreSQL server for the tests is named in the environment;
             // otherwise the empty location skips the fault.
             return std::getenv("QUORVIK_TEST_POSTGRES") ? refused_postgres_location() : std::string();
         },
         "refused the login"},
    };
    std::string session = "1\n\nG12\nx" + wrong_then_right(0, 12) + "Q";
    ProgramRun off = run_tutor("addition", session, folder_.string());
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new folder for each fault, since several of them make the same records.sqlite. It is
        // removed at the end of the pass.
        TemporaryDirectory dir;
        std::string location = fault.make(dir);
        if (location.empty()) {
            std::printf("%s: cannot be made here, not tried\n", fault.name);
            continue;
        }
        ProgramRun run = run_tutor("addition", session, dir.string(), pupil("Ana", location));
        // The fault is lifted as soon as the run is over and before the checks. The disk in
        // particular must be unmounted before dir, which holds its mount point, is removed.
        lock.reset();
        read_only.reset();
        if (!mounted.empty()) umount(mounted.c_str());
        mounted.clear();
        if (limited) setrlimit(RLIMIT_FSIZE, &file_size_limit);
        limited = false;
        data_home_before.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", data_home_before.c_str(), 1);
        std::string said = said_once(run, off);
        EXPECT_NE(said.find(fault.reason), std::string::npos) << said;
    }
}

// A drill typed in two parts: the rest is given once `fault` has struck, as
// soon as `rows_before` rows are in the store at `written_to`.
struct InterruptedRun {
    ProgramRun run;
    double seconds_after_fault = 0;
};

// Types the first part, waits for its rows, strikes, then lets the rest through. Rows are counted
// at written_to, which may differ from the location the tutor uses: when the tutor goes through a
// proxy, the count is read from the server directly.
InterruptedRun run_with_fault_between(const std::string& first, const std::string& rest, const std::string& location,
                                      const std::string& written_to, std::size_t rows_before,
                                      const std::function<void()>& fault) {
    TemporaryDirectory dir;
    write_file(dir / "first", first);
    write_file(dir / "rest", rest);
    std::string go = (dir / "go").string();
    // The shell is given the first part as $1, the file to wait for as $2, the rest as $3 and the
    // tutor as $4. While the loop waits, the pipe stays open, so the tutor sees a pupil who has
    // stopped typing and not the end of its input.
    const char* typing = "{ cat \"$1\"; while [ ! -e \"$2\" ]; do sleep 0.05; done; cat \"$3\"; } | exec \"$4\"";
    // The run needs a thread of its own because run_headless returns only when the program has
    // ended, while this thread has to watch the store and strike in the middle.
    std::future<ProgramRun> running = std::async(std::launch::async, [&] {
        return run_headless("/bin/sh", "", pupil("Ana", location), dir.string(), 0,
                            {"-c", typing, "sh", (dir / "first").string(), go, (dir / "rest").string(),
                             QUORVIK_BIN_DIR "/addition"});
    });
    std::size_t written = 0;
    // At most 400 looks, 50 ms apart, so at least 20 seconds pass before it gives up. The store
    // must already exist, as answers_in does not create one.
    for (int tries = 0; tries < 400 && written < rows_before; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        written = answers_in(written_to).size();
    }
    // A wrong count is noted but does not stop the function: the go file must still be written, or
    // the shell would wait forever and the future with it.
    EXPECT_EQ(written, rows_before) << "the rows before the fault";
    fault();
    auto struck = std::chrono::steady_clock::now();
    // Written after fault() has returned, so no answer of the second part can reach the tutor
    // before the fault has struck.
    write_file(go, "");
    InterruptedRun interrupted{running.get()};
    // Measured after the run has ended, so it covers the whole rest of the drill and not just the
    // first answer after the fault.
    interrupted.seconds_after_fault = std::chrono::duration<double>(std::chrono::steady_clock::now() - struck).count();
    return interrupted;
}

// Joined together, the two parts are the whole drill of twelve problems, which the baseline runs
// type without a break. The first part leaves 6 rows and the second would add 18.
const std::string FIRST_THREE = "1\n\nG12\nx" + wrong_then_right(0, 3), LAST_NINE = wrong_then_right(3, 12) + "Q";

// A records server restarted between two answers, or one that closed the
// tutor's connection: the tutor connects again at the next answer, every
// answer is kept and every frame is as without records.
TEST(TutorRecordsServerTest, AServerRestartedMidDrillIsConnectedToAgainAtTheNextAnswer) {
    unsetenv("QUORVIK_PUPIL");
    unsetenv("QUORVIK_RECORDS");
    if (postgres_socket_folder().empty()) GTEST_SKIP() << "the tests' PostgreSQL cluster is not running";
    TemporaryDirectory folder;
    ProgramRun off = run_tutor("addition", FIRST_THREE + LAST_NINE, folder.string());
    // Kept outside the table because make creates them and fault uses them later; both lambdas
    // hold them by reference.
    std::unique_ptr<TestStore> store;
    std::unique_ptr<OwnCluster> cluster;
    const struct {
        const char* name;
        std::function<std::string()> make;  // the location
        std::function<void()> fault;
    } faults[] = {
        {"connection closed",
         [&] {
             store = std::make_unique<TestStore>(StoreKind::POSTGRES);
             return store->location();
         },
         [&] {
             // The second argument makes PostgreSQL wait up to 5000 ms for each connection to end,
             // so they are gone before the next answer is typed. The filter on database and
             // application name leaves other connections alone.
             administer_postgres("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = '" +
                                 store->database() + "' AND application_name = 'quorvik-plus'");
         }},
        {"cluster restarted",
         [&] {
             cluster = std::make_unique<OwnCluster>();
             return cluster->location();
         },
         [&] {
             cluster->pause();
             cluster->resume();
         }},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        std::string location = fault.make();
        if (location.empty()) {
            std::printf("%s: cannot be made here, not tried\n", fault.name);
            continue;
        }
        InterruptedRun interrupted = run_with_fault_between(FIRST_THREE, LAST_NINE, location, location, 6, fault.fault);
        const ProgramRun& run = interrupted.run;
        EXPECT_EQ(run.exit_status, off.exit_status);
        EXPECT_EQ(run.error_output.find("Records are off"), std::string::npos) << run.error_output;
        ASSERT_EQ(run.frames.size(), off.frames.size());
        for (std::size_t i = 0; i < off.frames.size(); ++i) EXPECT_TRUE(same_frame(run.frames[i], off.frames[i])) << i;
        // Twelve problems, each wrong and then right.
        std::vector<Answer> rows = answers_in(location);
        // An exact count, so an answer lost at the break and one written twice on connecting again
        // would both fail.
        ASSERT_EQ(rows.size(), 24u);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(std::make_pair(rows[i].question_number, rows[i].attempt),
                      std::make_pair(static_cast<int>(i / 2 + 1), static_cast<int>(i % 2 + 1)));
        cluster.reset();
    }
}

// The records server gone away for good or fallen silent mid-drill: the
// verdict after the next answer says records are off and why, within
// seconds, not the minutes TCP would take to give up; the drill goes on to
// its end, and what was written before stays written.
TEST(TutorRecordsServerTest, AServerGoneOrSilentMidDrillTurnsRecordsOffAtTheNextVerdict) {
    unsetenv("QUORVIK_PUPIL");
    unsetenv("QUORVIK_RECORDS");
    if (postgres_socket_folder().empty()) GTEST_SKIP() << "the tests' PostgreSQL cluster is not running";
    const std::string &first = FIRST_THREE, &rest = LAST_NINE;
    constexpr std::size_t ROWS_BEFORE = 6;  // three problems, each wrong and then right
    TemporaryDirectory folder;
    ProgramRun off = run_tutor("addition", first + rest, folder.string());

    std::unique_ptr<TestStore> store;
    std::unique_ptr<OwnCluster> cluster;
    std::unique_ptr<SocketProxy> proxy;
    struct Server {
        // Two locations because the silent server is reached through a proxy: the tutor writes
        // through it, while the test reads the rows straight from the server, which still answers.
        std::string tutor_writes_to, rows_in;  // rows_in empty: gone with the server
        std::function<void()> fault;
    };
    const struct {
        const char* name;
        std::function<Server()> make;
        const char* reason;
    } faults[] = {
        {"cluster stopped",
         [&]() -> Server {
             cluster = std::make_unique<OwnCluster>();
             return {cluster->location(), "", [&] { cluster->stop(); }};
         },
         "the records server cannot be reached"},
        {"server silent",
         [&]() -> Server {
             proxy = std::make_unique<SocketProxy>(postgres_socket_folder(), ".s.PGSQL.5432");
             // Uses the store made for this pass, so the loop must create the store before it
             // calls make.
             return {store->location_through(proxy->folder()), store->location(), [&] { proxy->fall_silent(); }};
         },
         "the records server did not answer within 5 seconds"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new store in each pass, so the rows counted at the end are from this drill alone.
        store = std::make_unique<TestStore>(StoreKind::POSTGRES);
        Server server = fault.make();
        if (server.tutor_writes_to.empty()) {
            std::printf("%s: cannot be made here, not tried\n", fault.name);
            continue;
        }
        InterruptedRun interrupted =
            run_with_fault_between(first, rest, server.tutor_writes_to,
                                   server.rows_in.empty() ? server.tutor_writes_to : server.rows_in, ROWS_BEFORE,
                                   server.fault);
        std::string said = said_once(interrupted.run, off, true);
        EXPECT_NE(said.find(fault.reason), std::string::npos) << said;
        // The time runs to the end of the drill, so this also shows that the tutor does not wait
        // out a timeout at each of the later answers: with 18 of them, 5 seconds each would come
        // to 90.
        EXPECT_LT(interrupted.seconds_after_fault, 30);
        if (!server.rows_in.empty()) {
            std::vector<Answer> rows = answers_in(server.rows_in);
            // The six rows from before the fault and nothing more: the answers typed afterwards
            // belong to a drill whose records are off. For i = 5 the check expects question 3,
            // attempt 2.
            ASSERT_EQ(rows.size(), ROWS_BEFORE);
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(std::make_pair(rows[i].question_number, rows[i].attempt),
                          std::make_pair(static_cast<int>(i / 2 + 1), static_cast<int>(i % 2 + 1)));
        }
        // Taken down at the end of the pass, before the next one replaces the store that the proxy
        // leads to.
        proxy.reset();
        cluster.reset();
    }
}

// A school of many machines: PgBouncer in transaction mode in front of the
// server, which keeps no prepared statement and no session's settings from
// one transaction to the next; the drill's rows are written as without it.
TEST(TutorRecordsServerTest, ADrillThroughPgBouncerInTransactionModeGivesTheSameRows) {
    unsetenv("QUORVIK_PUPIL");
    unsetenv("QUORVIK_RECORDS");
    if (postgres_socket_folder().empty()) GTEST_SKIP() << "the tests' PostgreSQL cluster is not running";
    TestStore store(StoreKind::POSTGRES);
    Bouncer bouncer(postgres_socket_folder());
    if (bouncer.folder().empty()) GTEST_SKIP() << "PgBouncer is not installed";
    const std::string name = "Zoë O'Brien";
    // The tutor writes through the bouncer, but the rows are read from the server directly, so the
    // check does not depend on the bouncer for reading.
    ProgramRun run = run_tutor("addition", ADDITION_SESSION, store.folder().string(),
                               pupil(name, store.location_through(bouncer.folder())));
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "");
    expect_the_drills_rows(answers_in(store.location()), name);
}

// A server with every connection it takes in use: the tutor waits for one,
// up to ten seconds, saying so before its first screen; one that comes free
// in time takes its answers, and none coming free turns records off, said why.
TEST(TutorRecordsServerTest, AFullServerIsWaitedForUpToTenSecondsBeforeTheFirstScreen) {
    unsetenv("QUORVIK_PUPIL");
    unsetenv("QUORVIK_RECORDS");
    constexpr int TAKES = 3;
    OwnCluster cluster(TAKES);
    if (cluster.location().empty()) GTEST_SKIP() << "no PostgreSQL cluster can be started here";
    TemporaryDirectory folder;
    ProgramRun off = run_tutor("addition", ADDITION_SESSION, folder.string());
    for (bool comes_free : {true, false}) {
        SCOPED_TRACE(comes_free ? "a connection comes free" : "none comes free");
        std::vector<PGconn*> others;
        // Opens as many connections as the server takes and keeps them, so the tutor finds no
        // place when it starts.
        for (int k = 0; k < TAKES; ++k) {
            others.push_back(PQconnectdb(cluster.location().c_str()));
            ASSERT_EQ(PQstatus(others.back()), CONNECTION_OK) << PQerrorMessage(others.back());
        }
        std::thread freeing([&] {
            if (!comes_free) return;
            std::this_thread::sleep_for(std::chrono::seconds(2));
            PQfinish(others.back());
            // Taken out of the vector so that the loop after the join does not close it a second
            // time. No lock is needed, as this thread does not touch the vector again until
            // freeing has been joined.
            others.pop_back();
        });
        auto started = std::chrono::steady_clock::now();
        ProgramRun run = run_tutor("addition", ADDITION_SESSION, folder.string(), pupil("Ana", cluster.location()));
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        freeing.join();
        // Closed before the rows are read: answers_in needs a place on the same small server, and
        // so does the next pass.
        for (PGconn* other : others) PQfinish(other);
        EXPECT_EQ(run.exit_status, 0) << run.error_output;
        std::string said = run.error_output;
        EXPECT_NE(said.find("the records server is full; waiting up to 10 seconds"), std::string::npos) << said;
        if (comes_free) {
            // A single line means that the notice about waiting was all that was said, with no
            // message that records are off.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_EQ(answers_in(cluster.location()).size(), 4u);
        } else {
            EXPECT_NE(said.find("Records are off."), std::string::npos) << said;
            EXPECT_NE(said.find("takes no more connections"), std::string::npos) << said;
            EXPECT_EQ(run.raw_output, off.raw_output) << "the lesson as with records off";
            // Half a second of slack below the ten seconds, so a small difference in timing does
            // not fail the test, while giving up early does.
            EXPECT_GE(seconds, 9.5);
            EXPECT_LT(seconds, 30);
        }
    }
}

TEST_F(TutorRecordsFileTest, AKilledTutorKeepsEveryAnswerBeforeTheOneBeingTyped) {
    int to_child[2];
    ASSERT_EQ(pipe(to_child), 0);
    // The child is started by hand, and not through run_headless, because the test needs its
    // process id to kill it in mid-session.
    pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], 0);
        // The child gives up its copy of the writing end, so that the parent alone decides when
        // the input ends.
        close(to_child[1]);
        int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, 1);
        dup2(nowhere, 2);
        setenv("QUORVIK_PUPIL", "Ana", 1);
        setenv("QUORVIK_RECORDS", location_.c_str(), 1);
        setenv("QUORVIK_PATH", "0", 1);
        if (chdir(folder_.string().c_str()) != 0) _exit(126);
        execl(QUORVIK_BIN_DIR "/addition", "addition", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves without running the exit handlers or flushing
        // the buffers that the child copied from the test program.
        _exit(127);
    }
    close(to_child[0]);
    // Three answers, and a fourth half typed.
    std::string input = "1\n\nG10\nx532\n\n445\n\n1066\n\n95";
    // A few bytes fit in the pipe's buffer, so the write does not wait for the tutor to read. The
    // writing end stays open, which leaves the tutor waiting after 95 for a line end that never
    // comes.
    ASSERT_EQ(write(to_child[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    std::vector<Answer> rows;
    for (int tries = 0; tries < 200 && rows.size() < 3; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The tutor creates the file itself, so it may not be there at the first looks. A store
        // that cannot be opened yet is simply tried again, up to 200 times, 50 ms apart.
        if (std::filesystem::exists(location_)) {
            std::string why_not;
            if (auto store = records::open_store(location_, records::Opening::EXISTING, why_not)) store->answers({}, rows);
        }
    }
    // SIGKILL cannot be caught, so the tutor has no chance to write anything on its way out: what
    // is found now was already stored when each answer was given.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Closed only after the child is dead. Closing it sooner would give the tutor an end of input
    // and let it finish in the ordinary way.
    close(to_child[1]);
    rows = answers_in(location_);
    // Read again after the kill. Exactly three: the half-typed 95 must not have become a fourth
    // row.
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i].question_number, i + 1);
}

}  // namespace
