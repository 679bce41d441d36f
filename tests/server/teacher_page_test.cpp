// What the teacher's page asks of quorvik-server: a teacher's classes with
// their codes, links and QR codes, pupils added and forgotten, a class's
// report; and every one of its doors tried from the attacker's side.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include <nlohmann/json.hpp>

#include "support/command_run.h"
#include "support/record_stores.h"
#include "support/school_server.h"

namespace {

using nlohmann::json;

const std::string REED_PASSWORD = "long division 9";
const std::string VOSS_PASSWORD = "times tables 12";

// An answer to 491 + 41 as the page sends it.
json answered(const std::string& id, const std::string& typed, int attempt = 1) {
    return {{"id", id}, {"tutor", "addition"}, {"test_number", 7}, {"question_number", 1}, {"top", 491},
            {"bottom", 41}, {"attempt", attempt}, {"answer", typed}, {"remainder", nullptr},
            {"right", typed == "532" ? 1 : 0}, {"lesson", 0}, {"lessons_before", 0}, {"lesson_pauses", 0},
            {"lesson_finished", 0}, {"seconds", 4.5}, {"answered_at", "2026-03-02T09:15:07Z"},
            {"source", "drill"}, {"extra", 0}, {"drill", "d1"}};
}

class TeacherPage : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store_ = std::make_unique<TestStore>(GetParam());
        if (store_->location().empty()) GTEST_SKIP() << store_->skip_reason();
        ASSERT_EQ(cli({"teacher", "add", "Ms Reed", "--password-stdin"}, REED_PASSWORD + "\n").status, 0);
        ASSERT_EQ(cli({"teacher", "add", "Mr Voss", "--password-stdin"}, VOSS_PASSWORD + "\n").status, 0);
        reeds_ = code_of(cli({"class", "add", "3B", "--teacher", "Ms Reed"}));
        voss_ = code_of(cli({"class", "add", "4C", "--teacher", "Mr Voss"}));
        ASSERT_EQ(cli({"pupils", "add", reeds_, "Ana", "Ben"}).status, 0);
        ASSERT_EQ(cli({"pupils", "add", voss_, "Cleo"}).status, 0);
        server_ = std::make_unique<SchoolServer>(store_->location());
        ASSERT_TRUE(server_->running()) << server_->log();
        reed_ = signed_in("/api/teacher/sign-in", {{"teacher", "Ms Reed"}, {"password", REED_PASSWORD}});
        ana_ = signed_in("/api/pupil/sign-in", {{"class", reeds_}, {"pupil", "Ana"}});
    }

    CommandRun cli(const std::vector<std::string>& words, const std::string& input = "") {
        std::vector<std::string> command = {server_program()};
        command.insert(command.end(), words.begin(), words.end());
        return run_command_line(command, input, {{"QUORVIK_RECORDS", store_->location()}});
    }

    static std::string code_of(const CommandRun& run) {
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out.substr(0, run.out.find('\n'));
    }

    std::string signed_in(const std::string& path, const json& body) {
        Reply reply = server_->call({.method = "POST", .path = path, .body = body.dump()});
        EXPECT_EQ(reply.status, 204) << reply.body;
        return SchoolServer::session_of(reply);
    }

    Reply call(const std::string& method, const std::string& path, const std::optional<std::string>& session,
               const json& body = nullptr) {
        Call asked{.method = method, .path = path, .session = session};
        if (!body.is_null()) asked.body = body.dump();
        return server_->call(asked);
    }

    std::unique_ptr<TestStore> store_;
    std::string reeds_, voss_, reed_, ana_;
    std::unique_ptr<SchoolServer> server_;
};

TEST_P(TeacherPage, EachDoorIsShutToAnybodyButTheClassesTeacher) {
    struct Door {
        const char* method;
        std::string path;
        json body;
    };
    const std::vector<Door> doors = {
        {"GET", "/api/teacher/classes", nullptr},
        {"GET", "/api/skills", nullptr},
        {"GET", "/api/class/" + voss_ + "/qr.svg", nullptr},
        {"GET", "/api/class/" + voss_ + "/report", nullptr},
        {"POST", "/api/class/" + voss_ + "/pupils", {{"pupils", {"Mallory"}}}},
        {"POST", "/api/class/" + voss_ + "/forget", {{"pupil", "Cleo"}}},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(std::string(door.method) + " " + door.path);
        EXPECT_EQ(call(door.method, door.path, std::nullopt, door.body).status, 401) << "no session";
        EXPECT_EQ(call(door.method, door.path, "not-a-session", door.body).status, 401) << "a made-up session";
        EXPECT_EQ(call(door.method, door.path, ana_, door.body).status, 403) << "a pupil's session";
        if (door.path.starts_with("/api/class/")) {
            EXPECT_EQ(call(door.method, door.path, reed_, door.body).status, 403) << "another teacher's class";
        }
        if (door.method == std::string("POST")) {
            Call elsewhere{.method = "POST", .path = door.path, .body = door.body.dump(), .session = reed_,
                           .origin = "http://evil.example"};
            EXPECT_EQ(server_->call(elsewhere).status, 403) << "a page of another site";
        }
    }
    // A code of nobody's is answered as another teacher's: codes are not found out by trying.
    EXPECT_EQ(call("GET", "/api/class/ZZZZZZZZ/report", reed_).status, 403);
    // Nothing of Mr Voss's class changed.
    EXPECT_EQ(json::parse(call("GET", "/api/class/" + voss_ + "/pupils", std::nullopt).body), json({"Cleo"}));
}

TEST_P(TeacherPage, TheTeachersOwnClassesWithCodeLinkAndQrCode) {
    Reply classes = call("GET", "/api/teacher/classes", reed_);
    ASSERT_EQ(classes.status, 200) << classes.body;
    json expected = json::array({{{"name", "3B"},
                                  {"code", reeds_},
                                  {"link", server_->origin() + "/?class=" + reeds_},
                                  {"pupils", {"Ana", "Ben"}}}});
    EXPECT_EQ(json::parse(classes.body), expected);

    Reply qr = call("GET", "/api/class/" + reeds_ + "/qr.svg", reed_);
    ASSERT_EQ(qr.status, 200);
    EXPECT_EQ(qr.headers["content-type"], "image/svg+xml");
    // A QR code is 21 + 4k modules a side (k from 0), here with four of quiet zone around.
    std::smatch size;
    ASSERT_TRUE(std::regex_search(qr.body, size, std::regex("viewBox=\"0 0 (\\d+) \\1\""))) << qr.body;
    int modules = std::stoi(size[1]) - 8;
    EXPECT_GE(modules, 21);
    EXPECT_EQ((modules - 21) % 4, 0);
    // The three finder squares' corners are dark.
    for (auto [x, y] : {std::pair{4, 4}, {4 + modules - 1, 4}, {4, 4 + modules - 1}})
        EXPECT_NE(qr.body.find("M" + std::to_string(x) + " " + std::to_string(y) + "h1v1h-1z"), std::string::npos);
}

TEST_P(TeacherPage, PupilsAddedAndForgottenWithTheirAnswers) {
    Reply added = call("POST", "/api/class/" + reeds_ + "/pupils", reed_, {{"pupils", {"Cara", "Ben", "Zoë O'Neil"}}});
    ASSERT_EQ(added.status, 200) << added.body;
    EXPECT_EQ(json::parse(added.body), json({{"added", 2}})) << "Ben was there already";
    EXPECT_EQ(json::parse(call("GET", "/api/class/" + reeds_ + "/pupils", std::nullopt).body),
              json({"Ana", "Ben", "Cara", "Zoë O'Neil"}));

    struct Bad {
        json body;
        const char* field;
    };
    for (const Bad& bad : std::vector<Bad>{{{{"pupils", "Ana"}}, "pupils"},
                                           {{{"pupils", json::array()}}, "pupils"},
                                           {{{"pupils", {""}}}, "pupils"},
                                           {{{"pupils", {"Tab\there"}}}, "pupils"},
                                           {{{"pupils", {"3B/Ana"}}}, "pupils"},
                                           {{{"pupils", {"Ana"}}, {"class", "4C"}}, "class"},
                                           {json::object(), "pupils"}}) {
        Reply refused = call("POST", "/api/class/" + reeds_ + "/pupils", reed_, bad.body);
        EXPECT_EQ(refused.status, 400) << bad.body;
        EXPECT_EQ(json::parse(refused.body).value("field", ""), bad.field) << bad.body;
    }

    ASSERT_EQ(call("POST", "/api/answers", ana_, json::array({answered("a-1", "532")})).status, 200);
    Reply forgotten = call("POST", "/api/class/" + reeds_ + "/forget", reed_, {{"pupil", "Ana"}});
    ASSERT_EQ(forgotten.status, 200) << forgotten.body;
    EXPECT_EQ(json::parse(forgotten.body), json({{"answers", 1}}));
    EXPECT_EQ(call("POST", "/api/class/" + reeds_ + "/forget", reed_, {{"pupil", "Ana"}}).status, 404);
    EXPECT_EQ(call("GET", "/api/answers", ana_).status, 401) << "her session went with her";
    EXPECT_EQ(json::parse(call("GET", "/api/class/" + reeds_ + "/pupils", std::nullopt).body),
              json({"Ben", "Cara", "Zoë O'Neil"}));
}

TEST_P(TeacherPage, TheClassReportIsTheClasssOwn) {
    // Cleo of Mr Voss's class answers too: none of it is in Ms Reed's report.
    std::string cleo = signed_in("/api/pupil/sign-in", {{"class", voss_}, {"pupil", "Cleo"}});
    ASSERT_EQ(call("POST", "/api/answers", ana_, json::array({answered("a-1", "432", 1), answered("a-2", "532", 2)})).status, 200);
    ASSERT_EQ(call("POST", "/api/answers", cleo, json::array({answered("c-1", "532", 1)})).status, 200);
    Reply report = call("GET", "/api/class/" + reeds_ + "/report", reed_);
    ASSERT_EQ(report.status, 200) << report.body;
    std::string table = json::parse(report.body)["table"];
    EXPECT_NE(table.find("3B/Ana"), std::string::npos) << table;
    EXPECT_EQ(table.find("Cleo"), std::string::npos) << table;
    // One problem, wrong at the first try and right at the second.
    EXPECT_TRUE(std::regex_search(table, std::regex("problems done +1\n"))) << table;
    EXPECT_TRUE(std::regex_search(table, std::regex("right at the first try +0 %"))) << table;
    EXPECT_TRUE(json::parse(report.body)["errors"].is_string());
}

INSTANTIATE_TEST_SUITE_P(BothStores, TeacherPage, testing::Values(StoreKind::SQLITE, StoreKind::POSTGRES),
                         [](const testing::TestParamInfo<StoreKind>& kind) { return store_name(kind.param); });

}  // namespace
