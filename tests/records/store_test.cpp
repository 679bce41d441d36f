// The records store, the same cases against an SQLite file and a PostgreSQL database.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <algorithm>
#include <memory>
#include <regex>

#include "records/connection.h"
#include "records/statements.h"
#include "records/store.h"
#include "support/record_stores.h"

namespace records {
void PrintTo(const Answer& a, std::ostream* out) {
    *out << a.pupil << " " << a.tutor << " #" << a.test_number << " q" << a.question_number << " " << a.top << ","
         << a.bottom << " try " << a.attempt << " '" << a.answer_typed << "' R'" << a.remainder_typed << "' "
         << (a.right ? "right" : "wrong") << (a.lesson ? " lesson" : "") << " before " << a.lessons_before << " pauses "
         << a.lesson_pauses << (a.lesson_finished ? " finished" : "") << " " << a.seconds << "s " << a.answered_at
         << " " << a.source << (a.extra ? " extra" : "") << " " << a.drill;
}
}  // namespace records

namespace {

using records::Answer;
using records::Opening;
using records::Query;
using records::Records;

// Names as children and teachers type them.
const std::string NAMES[] = {"Ana", "Zoë 李", "O'Brien", "Robert'); DROP TABLE answers;--", "\"quoted\" \\ $1"};

Answer answer(const std::string& pupil, int question, int attempt, bool right, const std::string& at,
              const std::string& tutor = "addition") {
    return Answer{.pupil = pupil,
                  .tutor = tutor,
                  .test_number = 7,
                  .top = 491,
                  .bottom = 41,
                  .question_number = question,
                  .attempt = attempt,
                  .answer_typed = right ? "532" : "522 ",
                  .remainder_typed = "",
                  .right = right,
                  .lesson = false,
                  .lessons_before = 0,
                  .lesson_pauses = 0,
                  .lesson_finished = false,
                  .seconds = 4.25,
                  .answered_at = at,
                  .source = "drill",
                  .extra = false,
                  .drill = "d1"};
}

class StoreTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        where_ = std::make_unique<TestStore>(GetParam());
        if (where_->location().empty()) GTEST_SKIP() << where_->skip_reason();
        store_ = open(Opening::CREATE);
        ASSERT_TRUE(store_) << why_not_;
    }

    std::unique_ptr<Records> open(Opening opening) {
        return records::open_store(where_->location(), opening, why_not_);
    }

    void record(const Answer& a) {
        std::int64_t id = 0;
        ASSERT_TRUE(store_->add_pupil(a.pupil)) << store_->why_not();
        ASSERT_TRUE(store_->record_answer(a, id)) << store_->why_not();
        EXPECT_GT(id, 0);
    }

    std::vector<Answer> all(const Query& query = {}) {
        std::vector<Answer> rows;
        EXPECT_TRUE(store_->answers(query, rows)) << store_->why_not();
        return rows;
    }

    // SQL run by the store's own client, from a file: the first line it printed.
    std::string client(const std::string& statements) {
        std::string file = (where_->folder() / "statements.sql").string();
        write_file(file, statements + ";\n");
        std::string command = GetParam() == StoreKind::SQLITE
                                  ? "sqlite3 -bail '" + where_->location() + "' < '" + file + "'"
                                  : "psql -qtA -v ON_ERROR_STOP=1 '" + where_->location() + "' -f '" + file + "'";
        FILE* out = popen(command.c_str(), "r");
        char line[64] = "";
        if (!std::fgets(line, sizeof line, out)) line[0] = '\0';
        EXPECT_EQ(pclose(out), 0) << statements;
        return std::string(line);
    }

    std::unique_ptr<TestStore> where_;
    std::unique_ptr<Records> store_;
    std::string why_not_;
};

TEST_P(StoreTest, AnswersComeBackAsTheyWereWrittenWhateverThePupilsNames) {
    std::vector<Answer> written;
    int question = 1;
    // Times to the millisecond, as the tutors take them, come back the same.
    const double seconds[] = {0.001, 12.345, 59.999, 3600.5, 7.0};
    for (const std::string& name : NAMES) {
        std::string minute = "2026-03-02T09:0" + std::to_string(question);
        written.push_back(answer(name, question, 1, false, minute + ":00Z"));
        Answer division = answer(name, question, 2, true, minute + ":30Z", "division");
        division.seconds = seconds[question - 1];
        division.remainder_typed = "20";
        division.source = "paper";
        division.extra = true;
        division.steps = "1:40=2 4:40=8! 4:40=8 ?6:40=1";
        written.push_back(division);
        ++question;
    }
    for (const Answer& a : written) record(a);
    EXPECT_EQ(all(), written);
    std::vector<std::string> pupils;
    ASSERT_TRUE(store_->pupils(pupils));
    EXPECT_EQ(pupils.size(), std::size(NAMES));
    // Reopened, the same rows: nothing in a name reached the statements.
    store_ = open(Opening::EXISTING);
    ASSERT_TRUE(store_) << why_not_;
    EXPECT_EQ(all(), written);
}

// One pupil per name as a teacher means it: blanks around and within, case
// (Unicode's folding, ß as ss) and composed or decomposed letters make no
// other pupil; the pupil is shown as first written. Other letters, or blanks
// where there were none, are another pupil.
TEST_P(StoreTest, ANameIsOnePupilWhateverItsCaseAndBlanks) {
    struct Case {
        std::vector<std::string> written;  // the first as the pupil is shown
        std::string shown;
    };
    const Case cases[] = {
        {{"Mia", "mia", " Mia ", "MIA", "\tmIa\r"}, "Mia"},
        {{"  Ana   Lou ", "ana lou", "ANA\tLOU"}, "Ana Lou"},
        {{"Zo\u00eb", "zoe\u0308", "ZO\u00cb"}, "Zo\u00eb"},
        {{"Stra\u00dfe", "STRASSE", "strasse"}, "Stra\u00dfe"},
        {{"\u0130lk", "i\u0307lk"}, "\u0130lk"},
        {{"M\u00eda"}, "M\u00eda"},
        {{"AnaLou"}, "AnaLou"},
    };
    int question = 0;
    for (const Case& c : cases)
        for (const std::string& name : c.written) record(answer(name, ++question, 1, true, "2026-03-02T09:00:00Z"));
    std::vector<std::string> names;
    ASSERT_TRUE(store_->pupils(names)) << store_->why_not();
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.shown);
    std::sort(expected.begin(), expected.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
    for (const Case& c : cases)
        for (const std::string& name : c.written) {
            Query asked;
            asked.pupil = name;
            std::vector<Answer> rows = all(asked);
            EXPECT_EQ(rows.size(), c.written.size()) << name;
            for (const Answer& row : rows) EXPECT_EQ(row.pupil, c.shown) << name;
        }
    Query mia;
    mia.pupil = "MIA";
    records::Forgotten forgotten;
    ASSERT_TRUE(store_->forget_pupil(" mia", forgotten)) << store_->why_not();
    EXPECT_EQ(forgotten.answers, 5);
    EXPECT_TRUE(all(mia).empty());
}

// A store where one pupil came to be kept under several spellings: brought
// up to date, they are one pupil, shown as first written, with every answer
// and worksheet of each.
TEST_P(StoreTest, PupilsKeptUnderSeveralSpellingsBecomeOneWithEverything) {
    store_.reset();
    // As version 6 kept them: names unique as written, nothing folded.
    client("DROP INDEX pupils_folded_without_class; DROP INDEX pupils_folded_in_class;"
           "ALTER TABLE pupils DROP COLUMN folded_name; UPDATE quorvik_records SET version = 6;"
           "CREATE UNIQUE INDEX pupils_without_class ON pupils (name) WHERE class_id IS NULL;"
           "CREATE UNIQUE INDEX pupils_in_class ON pupils (class_id, name) WHERE class_id IS NOT NULL;"
           "INSERT INTO pupils (name) VALUES ('Mia'), ('Ben'), ('mia'), (' MIA ');"
           "INSERT INTO answers (pupil_id, tutor, test_number, top_number, bottom_number, question_number, attempt,"
           " answer_typed, remainder_typed, right_answer, lesson, lessons_before, lesson_pauses, lesson_finished,"
           " seconds, answered_at, source, extra, drill, client_id) SELECT id, 'addition', 1, 2, 3, id, 1, '5', '', 1,"
           " 0, 0, 0, 0, 1.5, '2026-03-02T09:00:0' || id || 'Z', 'drill', 0, 'd', NULL FROM pupils;"
           "INSERT INTO worksheets (pupil_id, tutor, test_number, how, printed_at)"
           " SELECT id, 'addition', 1, 'P', '2026-03-02T08:00:00Z' FROM pupils WHERE name <> 'Ben'");
    store_ = open(Opening::EXISTING);
    ASSERT_TRUE(store_) << why_not_;
    std::vector<std::string> names;
    ASSERT_TRUE(store_->pupils(names));
    EXPECT_EQ(names, (std::vector<std::string>{"Ben", "Mia"}));
    Query mia;
    mia.pupil = "mia";
    std::vector<Answer> rows = all(mia);
    ASSERT_EQ(rows.size(), 3u);
    for (const Answer& row : rows) EXPECT_EQ(row.pupil, "Mia");
    std::vector<records::Worksheet> sheets;
    ASSERT_TRUE(store_->worksheets(mia, sheets));
    EXPECT_EQ(sheets.size(), 3u);
    // And a pupil goes on as one.
    record(answer("MIA", 9, 1, true, "2026-03-03T09:00:00Z"));
    EXPECT_EQ(all(mia).size(), 4u);
}

TEST_P(StoreTest, ALessonsOutcomeLandsOnItsRow) {
    Answer asked = answer("Ana", 3, 1, false, "2026-03-02T09:00:00Z");
    asked.lesson = true;
    asked.answer_typed = "9999";
    std::int64_t id = 0;
    ASSERT_TRUE(store_->add_pupil("Ana"));
    ASSERT_TRUE(store_->record_answer(asked, id));
    ASSERT_TRUE(store_->record_lesson_outcome(id, 12, true));
    std::vector<Answer> rows = all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].lesson);
    EXPECT_EQ(rows[0].lesson_pauses, 12);
    EXPECT_TRUE(rows[0].lesson_finished);
}

TEST_P(StoreTest, TheReportsQuestionsPickByPupilDateAndTutor) {
    record(answer("Ana", 1, 1, true, "2026-03-01T10:00:00Z"));
    record(answer("Ana", 2, 1, true, "2026-03-05T10:00:00Z", "division"));
    record(answer("Ben", 1, 1, false, "2026-03-05T11:00:00Z"));
    struct Case {
        Query query;
        std::vector<std::pair<std::string, std::string>> expected;  // pupil, tutor
    };
    const Case cases[] = {
        {Query{}, {{"Ana", "addition"}, {"Ana", "division"}, {"Ben", "addition"}}},
        {Query{"Ana", {}, {}}, {{"Ana", "addition"}, {"Ana", "division"}}},
        {Query{{}, "2026-03-05", {}}, {{"Ana", "division"}, {"Ben", "addition"}}},
        // Since the very instant of an answer: that answer is in.
        {Query{{}, "2026-03-05T10:00:00Z", {}}, {{"Ana", "division"}, {"Ben", "addition"}}},
        {Query{"Ana", "2026-03-05T10:00:00Z", {}}, {{"Ana", "division"}}},
        {Query{{}, {}, "addition"}, {{"Ana", "addition"}, {"Ben", "addition"}}},
        {Query{"Ana", "2026-03-02", "addition"}, {}},
        {Query{"Nobody", {}, {}}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> found;
        for (const Answer& a : all(c.query)) found.emplace_back(a.pupil, a.tutor);
        EXPECT_EQ(found, c.expected) << c.query.pupil.value_or("*") << " " << c.query.since.value_or("*") << " "
                                     << c.query.tutor.value_or("*");
    }
}

TEST_P(StoreTest, ForgettingAPupilDeletesAllOfTheirsAndNothingElse) {
    const std::string pupil = NAMES[3];
    record(answer(pupil, 1, 1, false, "2026-03-01T10:00:00Z"));
    record(answer(pupil, 1, 2, true, "2026-03-01T10:00:09Z"));
    record(answer("Ana", 1, 1, true, "2026-03-01T10:00:00Z"));
    ASSERT_TRUE(store_->record_worksheet({pupil, "addition", 7, "PDF", "2026-03-01T09:00:00Z"}));
    records::Forgotten forgotten;
    ASSERT_TRUE(store_->forget_pupil(pupil, forgotten)) << store_->why_not();
    EXPECT_EQ(forgotten.answers, 2);
    EXPECT_EQ(forgotten.worksheets, 1);
    std::vector<Answer> left = all();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].pupil, "Ana");
    std::vector<std::string> pupils;
    ASSERT_TRUE(store_->pupils(pupils));
    EXPECT_EQ(pupils, std::vector<std::string>{"Ana"});
    ASSERT_TRUE(store_->forget_pupil(pupil, forgotten));
    EXPECT_EQ(forgotten.answers, 0);
}

// The drills a pupil was found stuck in come back with their skill and time,
// picked as answers are, and go with the pupil when it is forgotten.
TEST_P(StoreTest, StuckDrillsAreKeptWithTheirSkillAndTimeAndForgottenWithThePupil) {
    const std::string pupil = NAMES[3];
    const records::Stuck kept[] = {{pupil, "subtraction", "subtraction.borrowing", "2026-03-01T10:00:00Z", "d1"},
                                   {"Ana", "addition", "addition.facts", "2026-03-02T10:00:00Z", "d2"},
                                   {pupil, "subtraction", "subtraction.borrowing", "2026-03-03T10:00:00Z", "d3"}};
    for (const std::string& name : {pupil, std::string("Ana")}) ASSERT_TRUE(store_->add_pupil(name));
    for (const records::Stuck& s : kept) ASSERT_TRUE(store_->record_stuck(s)) << store_->why_not();
    std::vector<records::Stuck> found;
    ASSERT_TRUE(store_->stuck(Query{pupil, {}, "subtraction"}, found)) << store_->why_not();
    EXPECT_EQ(found, (std::vector<records::Stuck>{kept[0], kept[2]}));
    ASSERT_TRUE(store_->stuck(Query{{}, "2026-03-02", {}}, found));
    EXPECT_EQ(found, (std::vector<records::Stuck>{kept[1], kept[2]}));
    records::Forgotten forgotten;
    ASSERT_TRUE(store_->forget_pupil(pupil, forgotten)) << store_->why_not();
    ASSERT_TRUE(store_->stuck({}, found));
    EXPECT_EQ(found, (std::vector<records::Stuck>{kept[1]}));
}

TEST_P(StoreTest, WorksheetsPrintedAreKeptWithHowTheyWerePrinted) {
    ASSERT_TRUE(store_->add_pupil("Ana"));
    std::vector<records::Worksheet> printed = {{"Ana", "division", 12, "P", "2026-03-01T09:00:00Z"},
                                               {"Ana", "addition", 3, "H", "2026-03-01T09:05:00Z"},
                                               {"Ana", "addition", 3, "PDF", "2026-03-01T09:06:00Z"}};
    for (const auto& w : printed) ASSERT_TRUE(store_->record_worksheet(w)) << store_->why_not();
    std::vector<records::Worksheet> rows;
    ASSERT_TRUE(store_->worksheets({}, rows));
    EXPECT_EQ(rows, printed);
}

TEST_P(StoreTest, ImportingTheSameRowsTwiceAddsThemOnce) {
    std::vector<Answer> rows = {answer("Ana", 1, 1, false, "2026-03-01T10:00:00Z"),
                                answer("Ana", 1, 2, true, "2026-03-01T10:00:09Z"),
                                answer(NAMES[1], 1, 1, true, "2026-03-01T10:00:10Z")};
    int imported = 0;
    ASSERT_TRUE(store_->import(rows, imported)) << store_->why_not();
    EXPECT_EQ(imported, 3);
    ASSERT_TRUE(store_->import(rows, imported));
    EXPECT_EQ(imported, 0);
    EXPECT_EQ(all(), rows);
}

TEST_P(StoreTest, AStoreOfANewerSchemaIsLeftAlone) {
    store_.reset();
    // As a later Quorvik Plus would leave it, through the store's own client.
    std::string command = GetParam() == StoreKind::SQLITE
                              ? "sqlite3 '" + where_->location() + "' 'UPDATE quorvik_records SET version = 99'"
                              : "psql -q '" + where_->location() + "' -c 'UPDATE quorvik_records SET version = 99'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(open(Opening::EXISTING));
    EXPECT_NE(why_not_.find("newer"), std::string::npos) << why_not_;
}

TEST_P(StoreTest, AStoreOfTheFirstVersionIsBroughtUpToDateWithItsRows) {
    store_.reset();
    bool sqlite = GetParam() == StoreKind::SQLITE;
    // As the first version left it: its tables alone, a pupil with an answer.
    if (sqlite)
        std::remove(where_->location().c_str());
    else
        client("DROP SCHEMA public CASCADE; CREATE SCHEMA public");
    std::string id = sqlite ? "INTEGER PRIMARY KEY" : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    client("CREATE TABLE quorvik_records (version INTEGER NOT NULL); INSERT INTO quorvik_records VALUES (1);"
           "CREATE TABLE pupils (id " + id + ", name TEXT NOT NULL UNIQUE);"
           "CREATE TABLE answers (id " + id + ", pupil_id INTEGER NOT NULL REFERENCES pupils (id),"
           " tutor TEXT NOT NULL, test_number INTEGER NOT NULL, top_number INTEGER NOT NULL,"
           " bottom_number INTEGER NOT NULL, question_number INTEGER NOT NULL, attempt INTEGER NOT NULL,"
           " answer_typed TEXT NOT NULL, remainder_typed TEXT NOT NULL, right_answer INTEGER NOT NULL,"
           " lesson INTEGER NOT NULL, lessons_before INTEGER NOT NULL, lesson_pauses INTEGER NOT NULL,"
           " lesson_finished INTEGER NOT NULL, seconds DOUBLE PRECISION NOT NULL, answered_at TEXT NOT NULL,"
           " source TEXT NOT NULL, extra INTEGER NOT NULL, drill TEXT NOT NULL);"
           "CREATE INDEX answers_by_pupil ON answers (pupil_id, answered_at);"
           "CREATE TABLE worksheets (id " + id + ", pupil_id INTEGER NOT NULL REFERENCES pupils (id),"
           " tutor TEXT NOT NULL, test_number INTEGER NOT NULL, how TEXT NOT NULL, printed_at TEXT NOT NULL);"
           "INSERT INTO pupils (name) VALUES ('Ana');"
           "INSERT INTO answers (pupil_id, tutor, test_number, top_number, bottom_number, question_number, attempt,"
           " answer_typed, remainder_typed, right_answer, lesson, lessons_before, lesson_pauses, lesson_finished,"
           " seconds, answered_at, source, extra, drill)"
           " VALUES (1, 'addition', 7, 491, 41, 1, 1, '532', '', 1, 0, 0, 0, 0, 4.25, '2026-03-01T10:00:00Z',"
           " 'drill', 0, 'd1')");
    store_ = open(Opening::EXISTING);
    ASSERT_TRUE(store_) << why_not_;
    EXPECT_EQ(client("SELECT version FROM quorvik_records"), std::to_string(records::sql::latest_version()) + "\n");
    ASSERT_EQ(all().size(), 1u);
    EXPECT_EQ(all()[0].steps, "");  // typed whole, before the board's cells were kept
    // The tables of the later versions are there to write to.
    ASSERT_TRUE(store_->record_stuck({"Ana", "addition", "addition.facts", "2026-03-01T10:02:00Z", "d1"}))
        << store_->why_not();
    // The pupil goes on where it was.
    record(answer("Ana", 2, 1, true, "2026-03-01T10:01:00Z"));
    Query ana;
    ana.pupil = "Ana";
    EXPECT_EQ(all(ana).size(), 2u);
}

// One pupil's rows in a store of many pupils, with the server's statistics
// where it keeps them: every statement that reads them finds them through the
// pupil's index, never by walking over every answer.
TEST_P(StoreTest, OnePupilsRowsAreReadThroughThePupilsIndex) {
    std::vector<Answer> rows;
    for (int pupil = 0; pupil < 60; ++pupil)
        for (int k = 0; k < 100; ++k) {
            char at[32];
            std::snprintf(at, sizeof at, "2026-03-%02dT%02d:%02d:00Z", 1 + k / 10, pupil % 24, k % 60);
            rows.push_back(answer("Pupil " + std::to_string(pupil), k + 1, 1, k % 3 != 0, at, k % 2 ? "addition" : "division"));
        }
    int imported = 0;
    ASSERT_TRUE(store_->import(rows, imported)) << store_->why_not();
    bool sqlite = GetParam() == StoreKind::SQLITE;
    std::string why_not;
    std::unique_ptr<records::Connection> db = sqlite ? records::open_sqlite(where_->location(), Opening::EXISTING, why_not)
                                                     : records::open_postgres(where_->location(), why_not);
    ASSERT_TRUE(db) << why_not;
    // As the server's autovacuum does after so many rows.
    if (!sqlite) {
        ASSERT_TRUE(db->run("ANALYZE", {})) << db->why_not();
    }
    // Each statement and the index it reads through: the import's question
    // whether a row is there already asks for the pupil's drill, question, try and time.
    std::vector<std::pair<records::sql::Statement, const char*>> reads;
    for (const Query& query : {Query{"Pupil 7", {}, {}}, Query{"Pupil 7", "2026-03-05", {}},
                               Query{"Pupil 7", {}, "addition"}, Query{"Pupil 7", "2026-03-05", "division"}})
        reads.push_back({records::sql::answers_asked(query), "answers_by_pupil"});
    reads.push_back({{records::sql::ANSWER_THERE, {"Pupil 7", "d1", "3", "491", "41", "1", "0", "2026-03-01T07:02:00Z"}},
                     "answers_same"});
    reads.push_back({{records::sql::FORGET_ANSWERS, {"Pupil 7"}}, "answers_by_pupil"});
    const std::regex every_answer(sqlite ? "(^|\n)SCAN (a|answers)\\b" : "Seq Scan on answers");
    for (const auto& [read, index] : reads) {
        std::vector<records::Row> steps;
        std::string explain = (sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + read.text;
        ASSERT_TRUE(db->run(explain.c_str(), read.values, &steps)) << db->why_not();
        std::string plan;
        for (const records::Row& step : steps) plan += step.back().value_or("") + "\n";
        EXPECT_NE(plan.find(index), std::string::npos) << read.text << "\n" << plan;
        EXPECT_FALSE(std::regex_search(plan, every_answer)) << read.text << "\n" << plan;
    }
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreTest, testing::Values(StoreKind::SQLITE, StoreKind::POSTGRES),
                         [](const testing::TestParamInfo<StoreKind>& kind) { return store_name(kind.param); });

// What only the file has: where it is made, and what is not one.
TEST(SqliteStore, TheFileIsTheOwnersAloneInAFolderOfTheirOwn) {
    TemporaryDirectory home;
    std::string location = (home / "data/quorvik-plus/records.sqlite").string();
    std::string why_not;
    ASSERT_TRUE(records::open_store(location, Opening::CREATE, why_not)) << why_not;
    struct stat file {}, folder {};
    ASSERT_EQ(stat(location.c_str(), &file), 0);
    ASSERT_EQ(stat((home / "data/quorvik-plus").c_str(), &folder), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST(SqliteStore, AMissingForeignOrDamagedFileIsRefusedWithAReason) {
    TemporaryDirectory folder;
    write_file(folder / "notes.txt", "Dear parents, the school trip is on Friday.\n");
    std::string foreign_database = (folder / "other.sqlite").string();
    ASSERT_EQ(std::system(("sqlite3 '" + foreign_database + "' 'CREATE TABLE t (x)'").c_str()), 0);
    struct Case {
        std::string location;
        Opening opening;
        std::string reason;
    };
    const Case cases[] = {
        {(folder / "missing.sqlite").string(), Opening::EXISTING, "there is no records file"},
        {(folder / "notes.txt").string(), Opening::CREATE, "not a records file"},
        {foreign_database, Opening::EXISTING, "not a Quorvik Plus records file"},
    };
    for (const Case& c : cases) {
        std::string why_not;
        EXPECT_FALSE(records::open_store(c.location, c.opening, why_not)) << c.location;
        EXPECT_NE(why_not.find(c.reason), std::string::npos) << c.location << ": " << why_not;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.sqlite"));
}

TEST(PostgresStore, ARefusedLoginAndADownServerAreSaidApart) {
    TemporaryDirectory nowhere;
    struct Case {
        std::string location;
        std::string reason;
    };
    std::vector<Case> cases = {{unreachable_postgres_location(nowhere.string()), "cannot be reached"}};
    if (std::getenv("QUORVIK_TEST_POSTGRES")) cases.push_back({refused_postgres_location(), "refused the login"});
    for (const Case& c : cases) {
        std::string why_not;
        EXPECT_FALSE(records::open_store(c.location, Opening::CREATE, why_not));
        EXPECT_NE(why_not.find(c.reason), std::string::npos) << why_not;
    }
}

TEST(RecordsLocation, TheNamedStoreElseTheFileInTheUsersDataFolder) {
    struct Case {
        const char* records;
        const char* data_home;
        std::string expected;
    };
    const Case cases[] = {
        {"/srv/class/records.sqlite", "/home/ana/.data", "/srv/class/records.sqlite"},
        {"postgresql://school/records", nullptr, "postgresql://school/records"},
        {nullptr, "/home/ana/.data", "/home/ana/.data/quorvik-plus/records.sqlite"},
        {nullptr, nullptr, std::string(std::getenv("HOME")) + "/.local/share/quorvik-plus/records.sqlite"},
        {nullptr, "relative/data", std::string(std::getenv("HOME")) + "/.local/share/quorvik-plus/records.sqlite"},
    };
    for (const Case& c : cases) {
        auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
        set("QUORVIK_RECORDS", c.records);
        set("XDG_DATA_HOME", c.data_home);
        EXPECT_EQ(records::records_location(), c.expected);
    }
    unsetenv("QUORVIK_RECORDS");
    unsetenv("XDG_DATA_HOME");
}

// A file at an absolute path or a PostgreSQL database and nothing else; the
// pupil's own folder and file only while they are the owner's alone, one
// placed elsewhere as it was given.
TEST(RecordsLocation, AnAbsolutePathOrAServerAndTheDefaultFileTheOwnersAlone) {
    TemporaryDirectory data;
    setenv("XDG_DATA_HOME", data.string().c_str(), 1);
    std::string folder = (data / "quorvik-plus").string(), file = folder + "/records.sqlite";
    std::filesystem::create_directory(folder);
    write_file(file, "");
    std::filesystem::create_directory(data / "shared");
    struct Case {
        std::string location;
        mode_t folder_mode, file_mode;
        const char* refused;  // nullptr: taken
    };
    const Case cases[] = {
        {"records.sqlite", 0700, 0600, "absolute path"},
        {"./records.sqlite", 0700, 0600, "absolute path"},
        {"file:" + file, 0700, 0600, "absolute path"},
        {"file:records.sqlite?mode=memory", 0700, 0600, "absolute path"},
        {":memory:", 0700, 0600, "absolute path"},
        {"", 0700, 0600, "absolute path"},
        {"mysql://school/records", 0700, 0600, "absolute path"},
        {"postgresql://school/records", 0755, 0644, nullptr},
        {"postgres:///quorvik?service=quorvik", 0700, 0600, nullptr},
        {file, 0700, 0600, nullptr},
        {file, 0750, 0600, "chmod 700"},
        {file, 0700, 0640, "chmod 600"},
        {file, 0700, 0604, "chmod 600"},
        {(data / "shared/records.sqlite").string(), 0755, 0644, nullptr},
    };
    for (const Case& c : cases) {
        chmod(folder.c_str(), c.folder_mode);
        chmod(file.c_str(), c.file_mode);
        std::string fault = records::location_fault(c.location);
        SCOPED_TRACE(c.location + " " + std::to_string(c.folder_mode) + " " + std::to_string(c.file_mode));
        if (c.refused) {
            EXPECT_NE(fault.find(c.refused), std::string::npos) << fault;
            std::string why_not;
            EXPECT_FALSE(records::open_store(c.location, Opening::CREATE, why_not));
            EXPECT_EQ(why_not, fault);
        } else {
            EXPECT_EQ(fault, "");
        }
    }
    // Nothing was made for a location refused.
    EXPECT_FALSE(std::filesystem::exists("records.sqlite"));
    chmod(folder.c_str(), 0700);
    unsetenv("XDG_DATA_HOME");
}

// The file named, never where a link points.
TEST(SqliteStore, ALinkIsNotFollowed) {
    TemporaryDirectory folder;
    std::string elsewhere = (folder / "elsewhere.sqlite").string(), link = (folder / "records.sqlite").string();
    std::string why_not;
    ASSERT_TRUE(records::open_store(elsewhere, Opening::CREATE, why_not)) << why_not;
    for (const std::string& target : {elsewhere, (folder / "missing.sqlite").string()}) {
        std::filesystem::remove(link);
        std::filesystem::create_symlink(target, link);
        for (Opening opening : {Opening::CREATE, Opening::EXISTING}) {
            EXPECT_FALSE(records::open_store(link, opening, why_not)) << target;
            EXPECT_NE(why_not.find("is a link"), std::string::npos) << why_not;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.sqlite"));
}

// A name as typed, as the records keep it: no control character in it.
TEST(PupilName, BlanksAroundAndWithinAreOneAndAControlCharacterIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ana", "Ana"},           {"  Ana \t", "Ana"},   {"Ana   Lou", "Ana Lou"}, {"Ana\u00a0Lou", "Ana Lou"},
        {"\r\tAna\t\tLou\r", "Ana Lou"}, {"   ", ""}, {"", ""}, {"Zo\u00eb \u674e", "Zo\u00eb \u674e"},
        {"Ana\x1b[2J", nullptr}, {"Ana\nBen", nullptr}, {"A\x7f", nullptr}, {"A\u0085", nullptr}, {"\x01", nullptr},
    };
    for (const auto& [typed, kept] : cases) {
        std::string name, why_not;
        bool taken = records::pupil_name(typed, name, why_not);
        EXPECT_EQ(taken, kept != nullptr) << typed;
        if (kept) EXPECT_EQ(name, kept) << typed;
        else EXPECT_NE(why_not.find("control character"), std::string::npos) << why_not;
    }
}

TEST(RecordsTime, AUtcTimeReadsAsSecondsSince1970AndAnythingElseAsNone) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"1970-01-01T00:00:00Z", 0},          {"2026-03-02T09:15:07Z", 1772442907},
        {"2024-02-29T23:59:59Z", 1709251199}, {"2000-12-31T00:00:00Z", 978220800},
        {"2026-02-30T09:15:07Z", 0},          {"2026-03-02T24:00:00Z", 0},
        {"2026-03-02 09:15:07Z", 0},          {"2026-03-02T09:15:07", 0},
        {"2026-03-02T09:15:07.123Z", 0},      {"", 0},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(records::seconds_since_1970(text), seconds) << text;
    // Now, as written, reads back as now.
    std::int64_t before = std::time(nullptr);
    std::int64_t now = records::seconds_since_1970(records::utc_now());
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr));
}

TEST(RecordsLocation, APasswordIsNeverShown) {
    EXPECT_EQ(records::shown_location("postgresql://teacher:s3cret@school/records"),
              "postgresql://teacher:***@school/records");
    EXPECT_EQ(records::shown_location("postgres://school/records?user=t&password=s3cret&sslmode=require"),
              "postgres://school/records?user=t&password=***&sslmode=require");
    EXPECT_EQ(records::shown_location("/home/ana/records.sqlite"), "/home/ana/records.sqlite");
}

}  // namespace
