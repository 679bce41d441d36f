// A school set up as its teachers set it up, with quorvik-server's own
// command line: two teachers, a class each (each with an Ana), and a real
// server process over the store, on both stores.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command_run.h"
#include "support/record_stores.h"
#include "support/school_server.h"

inline const std::string LIND_PASSWORD = "chalk and slate 7";
inline const std::string ODE_PASSWORD = "abacus beads 12";

// One answer to 491 + 41 as the page sends it, the columns of quorvik-report --csv.
inline nlohmann::json answer(const std::string& id, const std::string& typed = "532", int attempt = 1) {
    return {{"id", id},          {"tutor", "addition"}, {"test_number", 7},   {"question_number", 1},
            {"top", 491},        {"bottom", 41},        {"attempt", attempt}, {"answer", typed},
            {"remainder", nullptr}, {"right", typed == "532" ? 1 : 0}, {"lesson", 0}, {"lessons_before", 0},
            {"lesson_pauses", 0}, {"lesson_finished", 0}, {"seconds", 4.25}, {"answered_at", "2026-03-02T09:15:07Z"},
            {"source", "drill"}, {"extra", 0},          {"drill", "d1"}};
}

// Ms Lind's class 3B (Ana, Ben) and Mr Ode's 4C (Ana, Cleo).
class School : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store_ = std::make_unique<TestStore>(GetParam());
        if (store_->location().empty()) GTEST_SKIP() << store_->skip_reason();
        ASSERT_EQ(cli({"teacher", "add", "Ms Lind", "--password-stdin"}, LIND_PASSWORD + "\n").status, 0);
        ASSERT_EQ(cli({"teacher", "add", "Mr Ode", "--password-stdin"}, ODE_PASSWORD + "\n").status, 0);
        lind_class_ = class_code(cli({"class", "add", "3B", "--teacher", "Ms Lind"}));
        ode_class_ = class_code(cli({"class", "add", "4C", "--teacher", "Mr Ode"}));
        ASSERT_EQ(cli({"pupils", "add", lind_class_, "Ana", "Ben"}).status, 0);
        // Two classes may each have an Ana.
        ASSERT_EQ(cli({"pupils", "add", ode_class_, "Ana", "Cleo"}).status, 0);
        write_file(site_ / "index.html", "<!doctype html><title>Quorvik Plus</title>");
        server_ = std::make_unique<SchoolServer>(store_->location(), std::vector<std::string>{"--site", site_.string()});
        ASSERT_TRUE(server_->running()) << server_->log();
    }

    CommandRun cli(const std::vector<std::string>& words, const std::string& input = "") {
        std::vector<std::string> command = {server_program()};
        command.insert(command.end(), words.begin(), words.end());
        return run_command_line(command, input, {{"QUORVIK_RECORDS", store_->location()}});
    }

    static std::string class_code(const CommandRun& run) {
        EXPECT_EQ(run.status, 0) << run.err;
        std::string code = run.out.substr(0, run.out.find('\n'));
        EXPECT_TRUE(std::regex_match(code, std::regex("[2-9A-HJKMNP-Z]{8}"))) << code;
        return code;
    }

    Reply post(const std::string& path, const nlohmann::json& body, const std::optional<std::string>& session = {}) {
        return server_->call({.method = "POST", .path = path, .body = body.dump(), .session = session});
    }
    Reply get(const std::string& path, const std::optional<std::string>& session = {}) {
        return server_->call({.path = path, .session = session});
    }
    // Any method, a body only when one is given.
    Reply call(const std::string& method, const std::string& path, const std::optional<std::string>& session,
               const nlohmann::json& body = nullptr) {
        Call asked{.method = method, .path = path, .session = session};
        if (!body.is_null()) asked.body = body.dump();
        return server_->call(asked);
    }

    // The session of a sign-in, which must succeed.
    std::string pupil(const std::string& code, const std::string& name) {
        Reply signed_in = post("/api/pupil/sign-in", {{"class", code}, {"pupil", name}});
        EXPECT_EQ(signed_in.status, 204) << signed_in.body;
        return SchoolServer::session_of(signed_in);
    }
    std::string teacher(const std::string& name, const std::string& password) {
        Reply signed_in = post("/api/teacher/sign-in", {{"teacher", name}, {"password", password}});
        EXPECT_EQ(signed_in.status, 204) << signed_in.body;
        return SchoolServer::session_of(signed_in);
    }

    std::unique_ptr<TestStore> store_;
    TemporaryDirectory site_;
    std::string lind_class_, ode_class_;
    std::unique_ptr<SchoolServer> server_;
};
