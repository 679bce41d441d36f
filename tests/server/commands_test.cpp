// quorvik-server's command line as a school's administrator uses it: teachers,
// classes and their pupils set up in the store, and old answers deleted.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "records/school.h"
#include "records/store.h"
#include "support/command_run.h"
#include "support/record_stores.h"
#include "support/school_server.h"

namespace {

// Runs quorvik-server's setup commands against a real store and checks what they leave there, once
// for SQLite and once for PostgreSQL. Both programs find the store through the QUORVIK_RECORDS
// environment variable, so quorvik-report reads what the server commands wrote. Where a command
// prints too little to judge by, the helpers open the same store directly, to list a class or to
// keep an answer. The order is fixed by what depends on what: a teacher before a class, a class
// before its pupils, a pupil before an answer.
class Commands : public testing::TestWithParam<StoreKind> {
protected:
    // An empty location means this kind of store cannot be had here. Skipping in SetUp keeps the
    // test body from running, so no command is started with an empty QUORVIK_RECORDS.
    void SetUp() override {
        store_ = std::make_unique<TestStore>(GetParam());
        if (store_->location().empty()) GTEST_SKIP() << store_->skip_reason();
    }
    CommandRun cli(const std::vector<std::string>& words, const std::string& input = "") {
        std::vector<std::string> command = {server_program()};
        command.insert(command.end(), words.begin(), words.end());
        return run_command_line(command, input, {{"QUORVIK_RECORDS", store_->location()}});
    }
    CommandRun report(const std::vector<std::string>& words) {
        std::vector<std::string> command = {std::string(QUORVIK_BIN_DIR) + "/quorvik-report"};
        command.insert(command.end(), words.begin(), words.end());
        return run_command_line(command, "", {{"QUORVIK_RECORDS", store_->location()}});
    }
    // Adds a class and returns its code, which the command prints as its first line. The check is
    // an EXPECT because googletest's fatal assertions work just in functions returning void; after
    // a failure the test goes on with whatever was printed.
    std::string class_of(const std::string& name, const std::string& teacher) {
        CommandRun added = cli({"class", "add", name, "--teacher", teacher});
        EXPECT_EQ(added.status, 0) << added.err;
        return added.out.substr(0, added.out.find('\n'));
    }
    // The names of the class of that code, as the store keeps them.
    std::vector<std::string> names_in(const std::string& code) {
        std::string why_not;
        auto school = records::School::open(store_->location(), why_not);
        std::optional<records::SchoolClass> found;
        std::vector<std::string> names;
        // The order of the chain matters: found is read only once the school has opened, the
        // lookup has worked and a class was there. A break anywhere fails the test and returns the
        // names gathered so far.
        EXPECT_TRUE(school && school->class_by_code(code, found) && found && school->class_pupils(found->id, names));
        return names;
    }
    // An answer kept for a pupil of a class, as the server keeps it.
    void answer(const std::string& code, const std::string& pupil, const std::string& at) {
        std::string why_not;
        auto school = records::School::open(store_->location(), why_not);
        ASSERT_TRUE(school) << why_not;
        std::optional<records::SchoolClass> found;
        std::int64_t id = 0;
        // The last term refuses an id still at 0, which means the pupil was not found, so no
        // answer is kept under an id that belongs to nobody.
        ASSERT_TRUE(school->class_by_code(code, found) && found && school->class_pupil(found->id, pupil, id) && id);
        records::Answer a{.pupil = pupil, .tutor = "subtraction", .test_number = 3, .top = 503, .bottom = 147,
                          .question_number = 1, .attempt = 1, .answer_typed = "456", .remainder_typed = "",
                          .right = false, .lesson = false, .lessons_before = 0, .lesson_pauses = 0,
                          .lesson_finished = false, .seconds = 3, .answered_at = at, .source = "drill",
                          .extra = false, .drill = "d"};
        ASSERT_TRUE(school->keep_answers(id, {{at, a}})) << school->why_not();
    }
    std::unique_ptr<TestStore> store_;
};

TEST_P(Commands, AClassIsSetUpInTwoCommandsWithACodeOfItsOwn) {
    ASSERT_EQ(cli({"teacher", "add", "Ms Lind", "--password-stdin"}, "chalk and slate\n").status, 0);
    std::set<std::string> codes;
    for (int i = 0; i < 12; ++i) {
        std::string code = class_of("Class " + std::to_string(i), "Ms Lind");
        // 8 capitals and digits without the look-alikes 0 O 1 I L.
        EXPECT_TRUE(std::regex_match(code, std::regex("[2-9A-HJKMNP-Z]{8}"))) << code;
        codes.insert(code);
    }
    // A set drops duplicates, so twelve entries after twelve classes means no code was given out
    // twice.
    EXPECT_EQ(codes.size(), 12u);
    std::string code = *codes.begin();
    TemporaryDirectory folder;
    // The file mixes what a typed list may hold: a Windows line end, a blank line, spaces around
    // Ben, letters beyond ASCII and Ana B twice. Three names should come of it.
    write_file(folder / "names.txt", "Ana B\r\n\n  Ben \nZoë 李\nAna B\n");
    CommandRun imported = cli({"pupils", "import", code, (folder / "names.txt").string()});
    EXPECT_EQ(imported.status, 0) << imported.err;
    // Ben is in the class already from the import. Adding him again succeeds and leaves one Ben,
    // so a list can be entered twice without harm. Cleo, added last, is listed before Zoë: the
    // names come back sorted, not in order of entry.
    EXPECT_EQ(cli({"pupils", "add", code, "Cleo", "Ben"}).status, 0);
    EXPECT_EQ(names_in(code), (std::vector<std::string>{"Ana B", "Ben", "Cleo", "Zoë 李"}));
    EXPECT_EQ(cli({"pupils", "forget", code, "Ben"}).status, 0);
    EXPECT_EQ(names_in(code), (std::vector<std::string>{"Ana B", "Cleo", "Zoë 李"}));
}

TEST_P(Commands, WhatCannotBeDoneEndsWithItsStatus) {
    ASSERT_EQ(cli({"teacher", "add", "Ms Lind", "--password-stdin"}, "chalk and slate\n").status, 0);
    std::string code = class_of("3B", "Ms Lind");
    struct Case {
        std::vector<std::string> words;
        std::string input;
        int status;
    };
    // Status 2 is for a command that is wrong in itself, such as a missing option, a password that
    // is too short or a date that is none. Status 1 is for a well-formed one the store or the disk
    // cannot satisfy. NOCLASS2 has the length of a code but contains O and L, which codes leave
    // out, so it cannot match the class made above.
    const Case cases[] = {
        {{"teacher", "add", "Ms Lind", "--password-stdin"}, "another one\n", 1},  // there already
        {{"teacher", "add", "Mr Ode", "--password-stdin"}, "short\n", 2},
        {{"teacher", "add", "Mr Ode"}, "", 2},  // no terminal to type on
        {{"class", "add", "3B", "--teacher", "Ms Lind"}, "", 1},  // the name is taken
        {{"class", "add", "4C", "--teacher", "Nobody"}, "", 1},
        {{"class", "add", "4/C", "--teacher", "Ms Lind"}, "", 2},
        {{"class", "add", "4C"}, "", 2},
        {{"pupils", "add", "NOCLASS2", "Ana"}, "", 1},
        {{"pupils", "add", code}, "", 2},
        {{"pupils", "forget", code, "Nobody"}, "", 1},
        {{"pupils", "import", code, "/nonexistent/names.txt"}, "", 1},
        {{"forget-before", "last year"}, "", 2},
        {{"frobnicate"}, "", 2},
        {{"--listen", "nowhere"}, "", 2},
    };
    for (const Case& c : cases) {
        CommandRun run = cli(c.words, c.input);
        EXPECT_EQ(run.status, c.status) << c.words[0] << " " << (c.words.size() > 1 ? c.words[1] : "") << ": " << run.err;
        if (run.status != 0) {
            EXPECT_EQ(run.err.rfind("quorvik-server: ", 0), 0u) << run.err;
        }
    }
}

TEST_P(Commands, ForgetBeforeDeletesTheOlderAnswersAndSaysHowMany) {
    ASSERT_EQ(cli({"teacher", "add", "Ms Lind", "--password-stdin"}, "chalk and slate\n").status, 0);
    std::string code = class_of("3B", "Ms Lind");
    ASSERT_EQ(cli({"pupils", "add", code, "Ana"}).status, 0);
    // The first time is one second before the day given to forget-before and the second falls on
    // that day. One answer goes and two stay: the named day itself is kept.
    for (const char* at : {"2025-06-30T23:59:59Z", "2025-07-01T08:00:00Z", "2026-01-10T10:00:00Z"})
        answer(code, "Ana", at);
    CommandRun forgot = cli({"forget-before", "2025-07-01"});
    EXPECT_EQ(forgot.status, 0) << forgot.err;
    EXPECT_NE(forgot.out.find('1'), std::string::npos) << forgot.out;
    CommandRun csv = report({"--csv"});
    EXPECT_EQ(csv.out.find("2025-06-30"), std::string::npos);
    EXPECT_NE(csv.out.find("2025-07-01T08:00:00Z"), std::string::npos);
}

TEST_P(Commands, TheReportNamesAPupilByClassWhereTheNameAloneIsAmbiguous) {
    ASSERT_EQ(cli({"teacher", "add", "Ms Lind", "--password-stdin"}, "chalk and slate\n").status, 0);
    std::string b = class_of("3B", "Ms Lind"), c = class_of("3C", "Ms Lind");
    ASSERT_EQ(cli({"pupils", "add", b, "Ana B", "Ben"}).status, 0);
    ASSERT_EQ(cli({"pupils", "add", c, "Ana B"}).status, 0);
    answer(b, "Ana B", "2026-03-02T09:00:00Z");
    answer(c, "Ana B", "2026-03-02T09:05:00Z");
    answer(b, "Ben", "2026-03-02T09:10:00Z");
    // Both classes have an Ana B with an answer, so the bare name fits two pupils. The program
    // refuses instead of mixing their answers, and its message offers the CLASS/NAME form that the
    // next command uses.
    CommandRun ambiguous = report({"--pupil", "Ana B"});
    EXPECT_EQ(ambiguous.status, 2);
    EXPECT_NE(ambiguous.err.find("3B/Ana B"), std::string::npos) << ambiguous.err;
    CommandRun one = report({"--pupil", "3C/Ana B", "--csv"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_NE(one.out.find("3C/Ana B"), std::string::npos);
    EXPECT_EQ(one.out.find("3B/Ana B"), std::string::npos);
    // A name that is one pupil's needs no class.
    CommandRun ben = report({"--pupil", "Ben", "--csv"});
    EXPECT_NE(ben.out.find("3B/Ben"), std::string::npos) << ben.out;
    // A pupil of the native tutors, without a class, stays as it was.
    std::string why_not;
    auto store = records::open_store(store_->location(), records::Opening::EXISTING, why_not);
    ASSERT_TRUE(store && store->add_pupil("Ana B"));
    std::int64_t id = 0;
    records::Answer native{.pupil = "Ana B", .tutor = "addition", .test_number = 1, .top = 1, .bottom = 2,
                           .question_number = 1, .attempt = 1, .answer_typed = "3", .remainder_typed = "",
                           .right = true, .lesson = false, .lessons_before = 0, .lesson_pauses = 0,
                           .lesson_finished = false, .seconds = 1, .answered_at = "2026-03-03T09:00:00Z",
                           .source = "drill", .extra = false, .drill = "n"};
    ASSERT_TRUE(store->record_answer(native, id));
    std::vector<records::Answer> rows;
    records::Query query;
    query.pupil = "Ana B";
    ASSERT_TRUE(store->answers(query, rows));
    // Three answers now belong to someone called Ana B, two of them in classes with drill "d". The
    // plain name in the store's query must find just the one without a class, recognised by its
    // drill "n".
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].drill, "n");
}

TEST_P(Commands, AOneRosterExportGivesTheClassItsActiveStudents) {
    ASSERT_EQ(cli({"teacher", "add", "Ms Lind", "--password-stdin"}, "chalk and slate\n").status, 0);
    std::string code = class_of("3B", "Ms Lind");
    TemporaryDirectory roster;
    // As a school's information system writes it: more columns than are read, quoted where it likes.
    write_file(roster / "users.csv",
               "\xEF\xBB\xBFsourcedId,status,dateLastModified,enabledUser,orgSourcedIds,role,username,userIds,"
               "givenName,familyName,middleName,identifier,email\r\n"
               "u1,,2026-01-01,true,s1,student,ana,,Ana,Berg,,,\r\n"
               "u2,,2026-01-01,true,s1,student,ben,,Ben,\"O'Neil, Jr\",,,\r\n"
               "u3,tobedeleted,2026-01-01,true,s1,student,cleo,,Cleo,Dunn,,,\r\n"
               "u4,,2026-01-01,true,s1,teacher,lind,,Mia,Lind,,,\r\n"
               "u5,,2026-01-01,true,s1,student,dan,,Dan,Eze,,,\r\n"
               "u6,,2026-01-01,false,s1,student,eva,,Eva,Fox,,,\r\n"
               "u7,,2026-01-01,true,s1,student,zoe,,Zoë,Łukasz,,,\r\n");
    // An empty status counts as active just as the word does, as u1 and u2 show. u5 is a valid
    // student but is enrolled in c-4c, so stays out of this import.
    write_file(roster / "enrollments.csv",
               "sourcedId,status,dateLastModified,classSourcedId,schoolSourcedId,userSourcedId,role,primary\r\n"
               "e1,,2026-01-01,c-3b,s1,u1,student,\r\n"
               "e2,active,2026-01-01,c-3b,s1,u2,student,\r\n"
               "e3,,2026-01-01,c-3b,s1,u3,student,\r\n"
               "e4,,2026-01-01,c-3b,s1,u4,teacher,true\r\n"
               "e5,,2026-01-01,c-4c,s1,u5,student,\r\n"
               "e6,,2026-01-01,c-3b,s1,u6,student,\r\n"
               "e7,,2026-01-01,c-3b,s1,u7,student,\r\n");
    CommandRun imported = cli({"pupils", "import", code, roster.string(), "--oneroster-class", "c-3b"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // A pupil's name is the given name and the initial of the family name. Ł must be taken as a
    // whole character, since its first byte alone would not be valid text.
    EXPECT_EQ(names_in(code), (std::vector<std::string>{"Ana B", "Ben O", "Zoë Ł"}));
    // Two students who would both be "Ana B": refused, and named.
    write_file(roster / "users.csv",
               "sourcedId,status,role,givenName,familyName\nu1,,student,Ana,Berg\nu2,,student,Ana,Brandt\n");
    // These files have fewer columns, in other positions than before, so columns have to be found
    // by their headings. Berg and Brandt both shorten to "Ana B"; importing them as one pupil
    // would merge two children's records, hence the refusal that names u2.
    write_file(roster / "enrollments.csv",
               "sourcedId,status,classSourcedId,userSourcedId,role\ne1,,c-3b,u1,student\ne2,,c-3b,u2,student\n");
    CommandRun clash = cli({"pupils", "import", code, roster.string(), "--oneroster-class", "c-3b"});
    EXPECT_EQ(clash.status, 2);
    EXPECT_NE(clash.err.find("Ana B"), std::string::npos) << clash.err;
    EXPECT_NE(clash.err.find("u2"), std::string::npos) << clash.err;
}

// The second argument names each run after its store, so a failure shows which of the two it came
// from.
INSTANTIATE_TEST_SUITE_P(BothStores, Commands, testing::Values(StoreKind::SQLITE, StoreKind::POSTGRES),
                         [](const testing::TestParamInfo<StoreKind>& kind) { return store_name(kind.param); });

}  // namespace
