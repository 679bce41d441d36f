// What the teacher's page asks of quorvik-server: a teacher's classes with
// their codes, links and QR codes, pupils added and forgotten, a class's
// report, a worksheet against a pupil's named error; and every one of its
// doors tried from the attacker's side.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include <nlohmann/json.hpp>

#include "school_fixture.h"
#include "support/session.h"

namespace {

using nlohmann::json;

// The school's fixture, Ms Lind and Ana of her class signed in.
class TeacherPage : public School {
protected:
    // GoogleTest's skips and fatal failures only return from the function they happen in, so a
    // skip in School::SetUp() comes back here as an ordinary return. The check keeps the two
    // sign-ins from running on a fixture that was not made ready.
    void SetUp() override {
        School::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        lind_ = teacher("Ms Lind", LIND_PASSWORD);
        ana_ = pupil(lind_class_, "Ana");
    }

    // Session tokens, passed to call() as the caller's session. GoogleTest builds a new fixture
    // object for each test, so a test that ends Ana's session leaves the others alone.
    std::string lind_, ana_;
};

// The class doors are all Mr Ode's, so Ms Lind, a teacher with a valid session, is a stranger
// there too. 401 means the session is missing or unknown; 403 means it is known but has no right
// to this door. The pupils' list read at the end would show an addition or a removal that got
// through.
TEST_P(TeacherPage, EachDoorIsShutToAnybodyButTheClassesTeacher) {
    struct Door {
        const char* method;
        std::string path;
        json body;
    };
    // The paths are built at run time because the class's code comes from the fixture. A null body
    // stands for a GET without one.
    const std::vector<Door> doors = {
        {"GET", "/api/teacher/classes", nullptr},
        {"GET", "/api/skills", nullptr},
        {"GET", "/api/class/" + ode_class_ + "/qr.svg", nullptr},
        {"GET", "/api/class/" + ode_class_ + "/report", nullptr},
        {"GET", "/api/class/" + ode_class_ + "/worksheet.pdf?pupil=Cleo&error=add-no-carry", nullptr},
        {"POST", "/api/class/" + ode_class_ + "/pupils", {{"pupils", {"Mallory"}}}},
        {"POST", "/api/class/" + ode_class_ + "/forget", {{"pupil", "Cleo"}}},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(std::string(door.method) + " " + door.path);
        EXPECT_EQ(call(door.method, door.path, std::nullopt, door.body).status, 401) << "no session";
        EXPECT_EQ(call(door.method, door.path, "not-a-session", door.body).status, 401) << "a made-up session";
        EXPECT_EQ(call(door.method, door.path, ana_, door.body).status, 403) << "a pupil's session";
        // The first two doors name no class, and Ms Lind may open them herself, so a 403 is
        // expected of her only where the path carries Mr Ode's code.
        if (door.path.starts_with("/api/class/")) {
            EXPECT_EQ(call(door.method, door.path, lind_, door.body).status, 403) << "another teacher's class";
        }
        // method is a const char*, and == between two of those compares addresses; the std::string
        // makes it compare the letters.
        if (door.method == std::string("POST")) {
            Call elsewhere{.method = "POST", .path = door.path, .body = door.body.dump(), .session = lind_,
                           .origin = "http://evil.example"};
            EXPECT_EQ(server_->call(elsewhere).status, 403) << "a page of another site";
        }
    }
    // A code of nobody's is answered as another teacher's: codes are not found out by trying.
    EXPECT_EQ(call("GET", "/api/class/ZZZZZZZZ/report", lind_).status, 403);
    // Nothing of Mr Ode's class changed.
    EXPECT_EQ(json::parse(call("GET", "/api/class/" + ode_class_ + "/pupils", std::nullopt).body), json({"Ana", "Cleo"}));
}

TEST_P(TeacherPage, TheTeachersOwnClassesWithCodeLinkAndQrCode) {
    Reply classes = call("GET", "/api/teacher/classes", lind_);
    ASSERT_EQ(classes.status, 200) << classes.body;
    // The whole reply is compared, so a class of Mr Ode's in the list, or a key not named here,
    // fails the test as surely as a missing one.
    json expected = json::array({{{"name", "3B"},
                                  {"code", lind_class_},
                                  {"link", server_->origin() + "/?class=" + lind_class_},
                                  {"pupils", {"Ana", "Ben"}}}});
    EXPECT_EQ(json::parse(classes.body), expected);

    Reply qr = call("GET", "/api/class/" + lind_class_ + "/qr.svg", lind_);
    ASSERT_EQ(qr.status, 200);
    EXPECT_EQ(qr.headers["content-type"], "image/svg+xml");
    // A QR code is 21 + 4k modules a side (k from 0), here with four of quiet zone around.
    std::smatch size;
    // The \1 must repeat the first number, so the drawing has to be square: "0 0 33 33" matches
    // and "0 0 33 29" does not.
    ASSERT_TRUE(std::regex_search(qr.body, size, std::regex("viewBox=\"0 0 (\\d+) \\1\""))) << qr.body;
    // Four modules of quiet zone on both sides make 8: a side of 33 leaves 25, and 25 - 21 = 4 is
    // a whole step of four.
    int modules = std::stoi(size[1]) - 8;
    // The remainder below does not catch a code that is too small: 17 - 21 = -4 also leaves 0.
    EXPECT_GE(modules, 21);
    EXPECT_EQ((modules - 21) % 4, 0);
    // The three finder squares' corners are dark.
    for (auto [x, y] : {std::pair{4, 4}, {4 + modules - 1, 4}, {4, 4 + modules - 1}})
        EXPECT_NE(qr.body.find("M" + std::to_string(x) + " " + std::to_string(y) + "h1v1h-1z"), std::string::npos);
}

TEST_P(TeacherPage, PupilsAddedAndForgottenWithTheirAnswers) {
    // A name already in the class is passed over without refusing the rest, so three names sent
    // count as two added. The ë and the apostrophe must come back from the store unchanged.
    Reply added = call("POST", "/api/class/" + lind_class_ + "/pupils", lind_, {{"pupils", {"Cara", "Ben", "Zoë O'Neil"}}});
    ASSERT_EQ(added.status, 200) << added.body;
    EXPECT_EQ(json::parse(added.body), json({{"added", 2}})) << "Ben was there already";
    EXPECT_EQ(json::parse(call("GET", "/api/class/" + lind_class_ + "/pupils", std::nullopt).body),
              json({"Ana", "Ben", "Cara", "Zoë O'Neil"}));

    // field is the key of the body that the refusal has to blame.
    struct Bad {
        json body;
        const char* field;
    };
    // In order: a string where a list belongs, an empty list, an empty name, a control character,
    // a slash, a key the door does not know, and no pupils at all. The slash matters because
    // "3B/Ana" is how a pupil is named together with their class.
    for (const Bad& bad : std::vector<Bad>{{{{"pupils", "Ana"}}, "pupils"},
                                           {{{"pupils", json::array()}}, "pupils"},
                                           {{{"pupils", {""}}}, "pupils"},
                                           {{{"pupils", {"Tab\there"}}}, "pupils"},
                                           {{{"pupils", {"3B/Ana"}}}, "pupils"},
                                           {{{"pupils", {"Ana"}}, {"class", "4C"}}, "class"},
                                           {json::object(), "pupils"}}) {
        Reply refused = call("POST", "/api/class/" + lind_class_ + "/pupils", lind_, bad.body);
        EXPECT_EQ(refused.status, 400) << bad.body;
        // value() gives "" when the reply has no field, so that shows as a mismatch instead of an
        // exception.
        EXPECT_EQ(json::parse(refused.body).value("field", ""), bad.field) << bad.body;
    }

    // Ana has to answer before she is forgotten: this one answer is the 1 that the forgetting
    // reports, and her session is refused afterwards.
    ASSERT_EQ(call("POST", "/api/answers", ana_, json::array({answer("a-1", "532")})).status, 200);
    Reply forgotten = call("POST", "/api/class/" + lind_class_ + "/forget", lind_, {{"pupil", "Ana"}});
    ASSERT_EQ(forgotten.status, 200) << forgotten.body;
    EXPECT_EQ(json::parse(forgotten.body), json({{"answers", 1}}));
    // Forgetting is not repeatable: the second time there is no such pupil.
    EXPECT_EQ(call("POST", "/api/class/" + lind_class_ + "/forget", lind_, {{"pupil", "Ana"}}).status, 404);
    EXPECT_EQ(call("GET", "/api/answers", ana_).status, 401) << "her session went with her";
    EXPECT_EQ(json::parse(call("GET", "/api/class/" + lind_class_ + "/pupils", std::nullopt).body),
              json({"Ben", "Cara", "Zoë O'Neil"}));
}

TEST_P(TeacherPage, TheClassReportIsTheClasssOwn) {
    // Cleo of Mr Ode's class answers too: none of it is in Ms Lind's report.
    std::string cleo = pupil(ode_class_, "Cleo");
    ASSERT_EQ(call("POST", "/api/answers", ana_, json::array({answer("a-1", "432", 1), answer("a-2", "532", 2)})).status, 200);
    ASSERT_EQ(call("POST", "/api/answers", cleo, json::array({answer("c-1", "532", 1)})).status, 200);
    Reply report = call("GET", "/api/class/" + lind_class_ + "/report", lind_);
    ASSERT_EQ(report.status, 200) << report.body;
    std::string table = json::parse(report.body)["table"];
    // Finding Ana first shows that the table has pupils in it; without that, an empty table would
    // pass the check for Cleo.
    EXPECT_NE(table.find("3B/Ana"), std::string::npos) << table;
    EXPECT_EQ(table.find("Cleo"), std::string::npos) << table;
    // One problem, wrong at the first try and right at the second.
    EXPECT_TRUE(std::regex_search(table, std::regex("problems done +1\n"))) << table;
    // Cleo's answer was right at attempt 1, so counting it here would lift the share above 0 %.
    EXPECT_TRUE(std::regex_search(table, std::regex("right at the first try +0 %"))) << table;
    EXPECT_TRUE(json::parse(report.body)["errors"].is_string());
}

// Ana carried nothing twice: add-no-carry is named for her, and her teacher
// gets the sheet quorvik-worksheet --for-pupil prints for her; nobody else gets one.
TEST_P(TeacherPage, AWorksheetAgainstAPupilsNamedErrorIsForTheirTeacherAlone) {
    // 2 + 3 = 5; 9 + 5 = 14, of which the 4 is written and the 1 dropped; 2 + 1 = 3. The right sum
    // is 445.
    json second = answer("n-2", "345");  // 292 + 153 without the carry
    second["question_number"] = 2;
    second["top"] = 292;
    second["bottom"] = 153;
    ASSERT_EQ(call("POST", "/api/answers", ana_, json::array({answer("n-1", "432"), second})).status, 200);
    Reply report = call("GET", "/api/class/" + lind_class_ + "/report", lind_);
    ASSERT_EQ(report.status, 200) << report.body;
    // Exactly one entry, so Ben has no error named, which the 404 for him below relies on.
    EXPECT_EQ(json::parse(report.body)["worksheets"],
              json::array({{{"pupil", "Ana"}, {"tutor", "addition"}, {"error", "add-no-carry"}}}));

    // Ms Lind gets the PDF from this path first, so the refusals of the same path below come from
    // who is asking.
    const std::string sheet = "/api/class/" + lind_class_ + "/worksheet.pdf?pupil=Ana&error=add-no-carry";
    Reply pdf = call("GET", sheet, lind_);
    ASSERT_EQ(pdf.status, 200) << pdf.body;
    EXPECT_EQ(pdf.headers["content-type"], "application/pdf");
    EXPECT_TRUE(std::regex_search(pdf.headers["content-disposition"], std::regex("addition-7-.*add-no-carry.*\\.pdf")))
        << pdf.headers["content-disposition"];
    TemporaryDirectory folder;
    write_file(folder / "served.pdf", pdf.body);
    // The program reads the store directly, not through the server, so its sheet is a separate
    // check on the served one.
    std::map<std::string, std::string> environment = {{"LSAN_OPTIONS", font_leak_options()},
                                                      {"QUORVIK_RECORDS", store_->location()}};
    // The 7 is the number in the served file's name; the two sheets are compared, so they must be
    // asked for alike.
    ProgramRun printed = run_headless(QUORVIK_BIN_DIR "/quorvik-worksheet", "", environment, folder.string(), 0,
                                      {"addition", "7", "--for-pupil", "3B/Ana", "-o", (folder / "printed.pdf").string()});
    ASSERT_EQ(printed.exit_status, 0) << printed.error_output;
    // The words are compared, not the bytes, since two PDFs of the same text can differ in such
    // things as their creation date.
    auto text_of = [&](const char* file) {
        return run_headless("/usr/bin/pdftotext", "", {}, folder.string(), 0, {(folder / file).string(), "-"}).raw_output;
    };
    std::string served = text_of("served.pdf");
    EXPECT_EQ(served, text_of("printed.pdf"));
    // Two failed conversions would both give empty text and compare equal; a word of the sheet
    // rules that out.
    EXPECT_NE(served.find("practice"), std::string::npos) << served;

    std::string ode = teacher("Mr Ode", ODE_PASSWORD);
    struct Asked {
        const char* who;
        std::string path;
        std::optional<std::string> session;
        long status;
    };
    // Without a valid session the answer is 401, and without a right to the class 403. For the
    // class's own teacher, a request that names no error is 400, and a pupil or error that does
    // not match is 404. Mr Ode's Ana shares a name with the pupil who erred, so her 404 shows that
    // errors are not looked up by name across classes.
    const Asked refused[] = {
        {"nobody", sheet, std::nullopt, 401},
        {"a made-up session", sheet, "not-a-session", 401},
        {"Ana herself", sheet, ana_, 403},
        {"another teacher", sheet, ode, 403},
        {"another teacher's own Ana", "/api/class/" + ode_class_ + "/worksheet.pdf?pupil=Ana&error=add-no-carry", ode, 404},
        {"an error not named for her", "/api/class/" + lind_class_ + "/worksheet.pdf?pupil=Ana&error=sub-borrow-no-decrement",
         lind_, 404},
        {"a pupil with no error named", "/api/class/" + lind_class_ + "/worksheet.pdf?pupil=Ben&error=add-no-carry", lind_, 404},
        {"no such pupil", "/api/class/" + lind_class_ + "/worksheet.pdf?pupil=Mallory&error=add-no-carry", lind_, 404},
        {"no error asked", "/api/class/" + lind_class_ + "/worksheet.pdf?pupil=Ana", lind_, 400},
    };
    for (const Asked& asked : refused) {
        Reply reply = call("GET", asked.path, asked.session);
        EXPECT_EQ(reply.status, asked.status) << asked.who;
        EXPECT_NE(reply.headers["content-type"], "application/pdf") << asked.who;
    }
}

// Every test above runs once on each store. The function supplies the last part of the test's
// name, which GoogleTest requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(BothStores, TeacherPage, testing::Values(StoreKind::SQLITE, StoreKind::POSTGRES),
                         [](const testing::TestParamInfo<StoreKind>& kind) { return store_name(kind.param); });

}  // namespace
