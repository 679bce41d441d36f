// quorvik-server as a school runs it: a real server process on the loopback,
// against an SQLite file and the tests' PostgreSQL, set up by its own command
// line, and every wall tried from the attacker's side.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <ctime>
#include <regex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "school_fixture.h"

namespace {

using nlohmann::json;

// The pupil's path end to end: list the names, sign in, send answers, read them back. Status
// checks that later lines depend on are ASSERTs, because parsing the body of a failed reply would
// throw and hide the real cause.
TEST_P(School, APupilSignsInByTheClassCodeAndTheirNameAndKeepsAnswers) {
    // Tablets capitalise, pupils may not: the code is the same.
    std::string lower = lind_class_;
    // The cast to unsigned char matters: std::tolower is undefined for a negative char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Reply names = get("/api/class/" + lower + "/pupils");
    ASSERT_EQ(names.status, 200);
    EXPECT_EQ(json::parse(names.body), json({"Ana", "Ben"}));
    // ZZZZZZZZ fits the pattern class_code() checks, eight characters from the same alphabet, so
    // this 404 means an unknown class and not a malformed code.
    EXPECT_EQ(get("/api/class/ZZZZZZZZ/pupils").status, 404);

    std::string ana = pupil(lower, "Ana");
    ASSERT_EQ(ana.size(), 64u);  // 256 random bits
    // The second answer is wrong and has a leading zero. A store that turned the text into a
    // number would give back 17.
    Reply kept = post("/api/answers", json::array({answer("a-1"), answer("a-2", "017")}), ana);
    ASSERT_EQ(kept.status, 200) << kept.body;
    // The refused list must be present and empty, not left out, when every answer is kept.
    EXPECT_EQ(json::parse(kept.body), json({{"kept", {"a-1", "a-2"}}, {"refused", json::array()}}));

    Reply mine = get("/api/answers", ana);
    ASSERT_EQ(mine.status, 200);
    json rows = json::parse(mine.body);
    ASSERT_EQ(rows.size(), 2u);
    // The whole row is compared, so each column must come back with its value and type, such as
    // the null remainder and 4.25 seconds, and an extra column would fail too.
    EXPECT_EQ(rows[0], answer("a-1"));
    // The typed text as typed.
    EXPECT_EQ(rows[1]["answer"], "017");

    Reply hello = get("/api/hello", ana);
    EXPECT_EQ(json::parse(hello.body)["pupil"]["name"], "Ana");
}

// A client that lost the reply may send the same answer again. The repeat must also be reported as
// kept, or the client could not tell that it may stop sending.
TEST_P(School, AnAnswerSentTwiceIsKeptOnce) {
    std::string ana = pupil(lind_class_, "Ana");
    for (int time = 0; time < 2; ++time) {
        Reply kept = post("/api/answers", json::array({answer("same-id")}), ana);
        ASSERT_EQ(kept.status, 200);
        EXPECT_EQ(json::parse(kept.body)["kept"], json({"same-id"}));
    }
    EXPECT_EQ(json::parse(get("/api/answers", ana).body).size(), 1u);
    // Another pupil's id of the same name is theirs.
    std::string ben = pupil(lind_class_, "Ben");
    // An answer's id is unique within a pupil, not across the store: Ben's same-id must neither
    // clash with Ana's nor be taken for a repeat of it.
    ASSERT_EQ(post("/api/answers", json::array({answer("same-id")}), ben).status, 200);
    EXPECT_EQ(json::parse(get("/api/answers", ben).body).size(), 1u);
}

// Answers of several pupils committed together, many in one body: each kept
// once, for its own pupil, with its own values.
TEST_P(School, AnswersArrivingTogetherAreEachKeptOnceForTheirOwnPupil) {
    std::string ana = pupil(lind_class_, "Ana"), ben = pupil(lind_class_, "Ben");
    // a-0 has the text the loop below gives it, 500 + 0, so the value check at the end holds
    // whichever of the two sends was stored.
    ASSERT_EQ(post("/api/answers", json::array({answer("a-0", "500")}), ana).status, 200);
    // 45 answers, the first kept before and one of them twice in the body.
    json many = json::array();
    for (int i = 0; i < 45; ++i) many.push_back(answer("a-" + std::to_string(i), std::to_string(500 + i)));
    // The body now has 46 entries but 45 different ids. The reply is expected to name 46, the
    // store to hold 45.
    many.push_back(answer("a-7", "507"));
    // Sized before the threads start, so each one writes its own element and the vector never
    // reallocates under them.
    std::vector<Reply> bens(6);
    std::vector<std::thread> others;
    for (int i = 0; i < 6; ++i)
        others.emplace_back([&, i] {
            // Ben's texts start with 9, so b-3 carries 93. None can be mistaken for one of Ana's,
            // which run from 500 to 544.
            bens[i] = post("/api/answers", json::array({answer("b-" + std::to_string(i), "9" + std::to_string(i))}), ben);
        });
    Reply anas = post("/api/answers", many, ana);
    // All threads are joined before the next ASSERT: a failing ASSERT returns from the test, and
    // destroying a thread still joinable ends the whole process.
    for (std::thread& other : others) other.join();
    ASSERT_EQ(anas.status, 200) << anas.body;
    EXPECT_EQ(json::parse(anas.body)["kept"].size(), 46u);  // every id sent is named, the one kept before too
    for (const Reply& reply : bens) EXPECT_EQ(reply.status, 200) << reply.body;

    const std::pair<const std::string*, std::size_t> pupils[] = {{&ana, 45}, {&ben, 6}};
    for (const auto& [session, count] : pupils) {
        json rows = json::parse(get("/api/answers", *session).body);
        ASSERT_EQ(rows.size(), count);
        std::set<std::string> ids;
        for (const json& row : rows) {
            // The expected text is worked out from the id alone: a-7 leaves the digits 7 and must
            // read 507, b-3 must read 93. A value stored under another answer's id shows up here.
            std::string id = row["id"], digits = id.substr(2);
            ids.insert(id);
            EXPECT_EQ(row["answer"], (id[0] == 'a' ? std::to_string(500 + std::stoi(digits)) : "9" + digits)) << id;
        }
        // The row count alone would pass with one id stored twice and another lost; the set of ids
        // would then be smaller.
        EXPECT_EQ(ids.size(), count);
    }
}

// Who may do what: each endpoint as nobody, as a made-up session, as each
// kind of session, and as another teacher.
TEST_P(School, NoSessionReadsOrWritesWhatIsNotItsOwn) {
    std::string ana = pupil(lind_class_, "Ana");
    ASSERT_EQ(post("/api/answers", json::array({answer("x1")}), ana).status, 200);
    std::string lind = teacher("Ms Lind", LIND_PASSWORD);
    std::string ode = teacher("Mr Ode", ODE_PASSWORD);
    // As long as a real session, so it is turned away for being unknown and not for its length.
    const std::string made_up(64, 'a');
    struct Case {
        const char* method;
        std::string path;
        std::optional<std::string> session;
        long status;
    };
    // 401 means no valid session, 403 a valid session without the right, and 404 a path that does
    // not exist, whoever asks. A pupil outside the teacher's own classes gives 403, not an empty
    // list.
    const Case cases[] = {
        {"GET", "/api/answers", std::nullopt, 401},
        {"GET", "/api/answers", made_up, 401},
        {"POST", "/api/answers", std::nullopt, 401},
        {"POST", "/api/answers", made_up, 401},
        {"POST", "/api/answers", lind, 403},
        {"GET", "/api/answers?pupil=Ana", ode, 200},  // Mr Ode's own Ana
        {"GET", "/api/answers?pupil=Ben", ode, 403},
        {"GET", "/api/answers?pupil=Ana&class=3B", ode, 403},
        {"GET", "/api/answers?pupil=Ben", lind, 200},
        {"GET", "/api/report.csv", std::nullopt, 401},
        {"GET", "/api/report.csv", made_up, 401},
        {"GET", "/api/report.csv", ana, 403},
        {"GET", "/api/report.pdf", std::nullopt, 401},
        {"GET", "/api/report.pdf", ana, 403},
        {"GET", "/api/report.pdf", lind, 200},
        {"GET", "/api/nothing-here", lind, 404},
        {"GET", "/api/nothing-here", std::nullopt, 404},
    };
    for (const Case& c : cases) {
        // Every POST carries a well-formed answer, so a refusal can only come from who is asking.
        Reply reply = server_->call({.method = c.method,
                                     .path = c.path,
                                     .body = std::string(c.method) == "POST" ? std::optional(json::array({answer("y")}).dump())
                                                                             : std::nullopt,
                                     .session = c.session});
        EXPECT_EQ(reply.status, c.status) << c.method << " " << c.path;
        if (reply.status >= 400) {
            // The non-throwing parse turns a body that is not JSON into a discarded value, which
            // contains nothing, so the check fails with the path instead of an exception.
            EXPECT_TRUE(json::parse(reply.body, nullptr, false).contains("error")) << c.path;
        }
    }
    // Mr Ode's Ana is not Ms Lind's: nothing of hers.
    EXPECT_EQ(json::parse(get("/api/answers?pupil=Ana", ode).body).size(), 0u);
    EXPECT_EQ(json::parse(get("/api/answers?pupil=Ana", lind).body).size(), 1u);
    // Each teacher's report holds their classes alone.
    EXPECT_NE(get("/api/report.csv", lind).body.find("3B/Ana"), std::string::npos);
    // The class is part of the text searched for, because Mr Ode's report may rightly name an Ana
    // of his own.
    EXPECT_EQ(get("/api/report.csv", ode).body.find("3B/Ana"), std::string::npos);
    // A signed-out session is over.
    ASSERT_EQ(post("/api/sign-out", json::object(), ana).status, 204);
    // The same token is sent again after signing out, so the session must have ended at the server
    // and not just in the browser's cookie.
    EXPECT_EQ(get("/api/answers", ana).status, 401);
}

TEST_P(School, APostFromAnotherOriginIsRefused) {
    // The last two differ from the server's own origin in one part each, the port and then the
    // scheme, so matching the host alone is not enough. A browser sends "null" for an origin it
    // will not name, such as a sandboxed frame.
    const std::optional<std::string> origins[] = {"", "http://evil.example", "null",
                                                  "http://127.0.0.1:" + std::to_string(server_->port() + 1),
                                                  "https://127.0.0.1:" + std::to_string(server_->port())};
    for (const auto& origin : origins) {
        json sign_in = {{"class", lind_class_}, {"pupil", "Ana"}};
        Reply reply = server_->call({.method = "POST", .path = "/api/pupil/sign-in", .body = sign_in.dump(), .origin = origin});
        EXPECT_EQ(reply.status, 403) << *origin;
        // A refusal must not hand out a session beside its 403.
        EXPECT_TRUE(SchoolServer::session_of(reply).empty());
    }
    std::string ana = pupil(lind_class_, "Ana");
    // A valid session does not excuse a foreign origin. Ana's sign-in just before shows that the
    // same server accepts her otherwise.
    Reply reply = server_->call({.method = "POST", .path = "/api/answers", .body = json::array({answer("z")}).dump(),
                                 .session = ana, .origin = "http://evil.example"});
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(json::parse(get("/api/answers", ana).body).size(), 0u);
}

TEST_P(School, ABodyThatIsNotAnswersIsRefusedNamingTheField) {
    std::string ana = pupil(lind_class_, "Ana");
    // Builds a body of one answer with a single field changed, so the reply can only be about that
    // field. A discarded value means the field is to be removed; null cannot serve for that, since
    // a null "seconds" is itself one of the cases.
    auto with = [](const char* key, json value) {
        json one = answer("b1");
        if (value.is_discarded())
            one.erase(key);
        else
            one[key] = value;
        return json::array({one}).dump();
    };
    struct Case {
        std::string body;
        std::string field;  // empty: the body as a whole
    };
    // These are faults of shape: broken JSON, or a field missing, unknown or of the wrong type.
    // They refuse the whole request with 400, unlike a well-typed value that is out of range,
    // which the next test expects to be refused alone.
    const Case cases[] = {
        {"not json", ""},
        {"{\"id\": \"b1\"}", ""},
        {"[1, 2]", ""},
        {"[{\"id\": \"b1\"", ""},
        {std::string(100000, '[') + std::string(100000, ']'), ""},  // nested deeper than any stack
        {with("tutor", json(json::value_t::discarded)), "tutor"},
        {with("id", json(json::value_t::discarded)), "id"},
        {with("pupil", "Ben"), "pupil"},  // the session names the pupil
        {with("colour", "red"), "colour"},
        {with("test_number", "7"), "test_number"},
        {with("answer", 532), "answer"},
        {with("right", true), "right"},
        {with("seconds", nullptr), "seconds"},
    };
    for (const Case& c : cases) {
        Reply reply = server_->call({.method = "POST", .path = "/api/answers", .body = c.body, .session = ana});
        EXPECT_EQ(reply.status, 400) << c.body;
        json error = json::parse(reply.body, nullptr, false);
        // For a body that is broken as a whole, only the status is checked.
        if (!c.field.empty()) {
            EXPECT_EQ(error.value("field", ""), c.field) << c.body;
        }
    }
    EXPECT_EQ(json::parse(get("/api/answers", ana).body).size(), 0u);
}

TEST_P(School, AnAnswerThatCannotBeKeptIsRefusedAndTheOthersAreKept) {
    std::string ana = pupil(lind_class_, "Ana");
    // Returns the answer itself and not a finished body, so good and bad answers can be mixed in
    // one request.
    auto with = [](const std::string& id, const char* key, json value) {
        json one = answer(id);
        one[key] = value;
        return one;
    };
    std::string an_hour_ahead;
    {
        // Taken from the clock at run time, since a fixed date would one day no longer lie in the
        // future.
        std::time_t later = std::time(nullptr) + 3600;
        char text[32];
        // gmtime matches the Z in the format. The text has 20 characters and its terminator, well
        // within the 32.
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&later));
        an_hour_ahead = text;
    }
    // Each bad answer has one fault. In r8 the length 4 keeps the zero byte, where a plain C
    // string would end at 53, and the literal is split because \02 would be read as a single octal
    // escape. Good answers stand first and last, so a refusal must not stop the ones after it.
    json sent = json::array({answer("good-1"), with("r1", "test_number", 0), with("r2", "tutor", "geometry"),
                             with("r3", "answered_at", an_hour_ahead), with("r4", "answered_at", "yesterday"),
                             with("r5", "source", "guess"), with("r6", "seconds", -1), with("r7", "attempt", 1.5),
                             with("r8", "answer", std::string("53\0" "2", 4)),
                             answer("bad id!"), answer(std::string(65, 'x')), answer("good-2")});
    Reply reply = post("/api/answers", sent, ana);
    ASSERT_EQ(reply.status, 200) << reply.body;
    json said = json::parse(reply.body);
    EXPECT_EQ(said["kept"], json({"good-1", "good-2"}));
    // Arrays compare in order, so refusals are expected in the order sent, each with the id
    // exactly as it came, even when the id is itself the fault.
    json refused = json::array({{{"id", "r1"}, {"field", "test_number"}}, {{"id", "r2"}, {"field", "tutor"}},
                                {{"id", "r3"}, {"field", "answered_at"}}, {{"id", "r4"}, {"field", "answered_at"}},
                                {{"id", "r5"}, {"field", "source"}},      {{"id", "r6"}, {"field", "seconds"}},
                                {{"id", "r7"}, {"field", "attempt"}},     {{"id", "r8"}, {"field", "answer"}},
                                {{"id", "bad id!"}, {"field", "id"}},
                                {{"id", std::string(65, 'x')}, {"field", "id"}}});
    EXPECT_EQ(said["refused"], refused);
    EXPECT_EQ(json::parse(get("/api/answers", ana).body).size(), 2u);
}

TEST_P(School, OversizedBodiesAndHeadersAreRefused) {
    std::string ana = pupil(lind_class_, "Ana");
    // 262145 bytes, one more than 256 KiB. The 413 must come from the size, since a body of spaces
    // that was read and parsed would be a 400.
    Reply large = server_->call({.method = "POST", .path = "/api/answers", .body = std::string(256 * 1024 + 1, ' '),
                                 .session = ana});
    EXPECT_EQ(large.status, 413);
    Reply headers = server_->call({.path = "/api/hello", .headers = {"X-Filler: " + std::string(9 * 1024, 'h')}});
    EXPECT_EQ(headers.status, 431);
    // The counterpart to the 9 KiB header: 6144 bytes must pass and 9216 must not, so the limit
    // lies between them and ordinary large headers still work.
    Reply within = server_->call({.path = "/api/hello", .headers = {"X-Filler: " + std::string(6 * 1024, 'h')}});
    EXPECT_EQ(within.status, 200);
}

TEST_P(School, EveryResponseCarriesTheSecurityHeaders) {
    std::string ana = pupil(lind_class_, "Ana");
    // A mix of site files, API replies and errors, all asked without a session, so /api/answers is
    // a 401 here. Error replies must carry the headers too.
    for (std::string path : {"/", "/index.html", "/api/hello", "/api/answers", "/api/nothing", "/missing.js"}) {
        Reply reply = get(path);
        // 'wasm-unsafe-eval' lets the page compile WebAssembly without allowing eval of script
        // text.
        EXPECT_NE(reply.headers["content-security-policy"].find("script-src 'self' 'wasm-unsafe-eval'"),
                  std::string::npos)
            << path;
        EXPECT_EQ(reply.headers["x-content-type-options"], "nosniff") << path;
        EXPECT_EQ(reply.headers["referrer-policy"], "no-referrer") << path;
    }
}

TEST_P(School, TheSiteServesItsOwnFilesAndNothingElse) {
    Reply page = get("/");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("Quorvik Plus"), std::string::npos);
    // rfind from position 0 tests the beginning only, so a charset may follow the type.
    EXPECT_EQ(page.headers["content-type"].rfind("text/html", 0), 0u);
    // The file really exists in the site, so its 404 below is a refusal and not a plain miss.
    write_file(site_ / ".secret", "no");
    // The first path leaves the site and comes back to its real index.html, so resolving it would
    // find a file. Others hide the dots or slashes in percent codes, which must not slip past the
    // check once decoded.
    for (const std::string& path : std::vector<std::string>{"/../" + site_.path().filename().string() + "/index.html",
                                                            "/%2e%2e/etc/passwd", "/.secret", "/..%2f..%2fetc%2fpasswd",
                                                            "/nothing.html"})
        EXPECT_EQ(get(path).status, 404) << path;
}

TEST_P(School, TheSessionCookieIsHttpOnlyStrictAndTheTokenIsKeptHashed) {
    Reply signed_in = post("/api/pupil/sign-in", {{"class", lind_class_}, {"pupil", "Ana"}});
    ASSERT_EQ(signed_in.cookies_set.size(), 1u);
    const std::string& cookie = signed_in.cookies_set[0];
    for (const char* attribute : {"; HttpOnly", "; SameSite=Strict", "; Path=/"})
        EXPECT_NE(cookie.find(attribute), std::string::npos) << cookie;
    // This server speaks plain HTTP, where a browser may refuse or withhold a Secure cookie and
    // the pupil would never appear signed in.
    EXPECT_EQ(cookie.find("Secure"), std::string::npos) << "plain HTTP: " << cookie;
    std::string token = SchoolServer::session_of(signed_in);
    std::string lind = teacher("Ms Lind", LIND_PASSWORD);
    // Neither the token, nor the password, nor the cookie is in the store or the log.
    server_->stop(SIGTERM);
    // Both tools write the store out as text, so one search covers every table. The server has
    // been stopped by now, so its last writes are done.
    std::string dump = GetParam() == StoreKind::SQLITE
                           ? run_command_line({"sqlite3", store_->location(), ".dump"}).out
                           : run_command_line({"pg_dump", store_->location()}).out;
    // Without this, a tool that failed and printed nothing would let every "not found" check below
    // pass.
    ASSERT_NE(dump.find("sessions"), std::string::npos);
    for (const std::string& secret : {token, lind, LIND_PASSWORD}) {
        EXPECT_EQ(dump.find(secret), std::string::npos);
        EXPECT_EQ(server_->log().find(secret), std::string::npos);
    }
    // One line a request: method, path, status, milliseconds.
    EXPECT_TRUE(std::regex_search(server_->log(), std::regex("POST /api/pupil/sign-in 204 [0-9.]+ ms\n")))
        << server_->log();
}

TEST_P(School, UnderHttpsThePublicUrlMakesTheCookieSecure) {
    // A second server on the same store that itself still speaks HTTP. The public URL alone must
    // decide both the cookie's Secure attribute and the origin that is accepted.
    SchoolServer behind_proxy(store_->location(), {"--public-url", "https://school.example"});
    ASSERT_TRUE(behind_proxy.running());
    json body = {{"class", lind_class_}, {"pupil", "Ana"}};
    Reply ours = behind_proxy.call({.method = "POST", .path = "/api/pupil/sign-in", .body = body.dump(),
                                    .origin = "https://school.example"});
    ASSERT_EQ(ours.status, 204);
    EXPECT_NE(ours.cookies_set.at(0).find("; Secure"), std::string::npos);
    // The origin it is reached at is the one it expects, not the loopback's.
    Reply loopback = behind_proxy.call({.method = "POST", .path = "/api/pupil/sign-in", .body = body.dump()});
    EXPECT_EQ(loopback.status, 403);
}

TEST_P(School, UnderTlsItServesHttpsAndTheCookieIsSecure) {
    TemporaryDirectory keys;
    std::string cert = (keys / "cert.pem").string(), key = (keys / "key.pem").string();
    // A self-signed certificate made for this run. The address is given as a subjectAltName
    // because TLS clients check an IP address against that and may ignore the common name.
    ASSERT_EQ(run_command_line({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert})
                  .status,
              0);
    SchoolServer secure(store_->location(), {"--tls-cert", cert, "--tls-key", key});
    ASSERT_TRUE(secure.running()) << secure.log();
    // Nothing else vouches for a self-signed certificate, so the client must be given it before
    // the first call.
    secure.trust(cert);
    ASSERT_EQ(secure.origin().rfind("https://", 0), 0u);
    json body = {{"class", lind_class_}, {"pupil", "Ana"}};
    Reply signed_in = secure.call({.method = "POST", .path = "/api/pupil/sign-in", .body = body.dump()});
    ASSERT_EQ(signed_in.status, 204) << secure.log();
    EXPECT_NE(signed_in.cookies_set.at(0).find("; Secure"), std::string::npos);
    // The session also has to work on a second request over TLS, not merely be issued.
    EXPECT_EQ(secure.call({.path = "/api/answers", .session = SchoolServer::session_of(signed_in)}).status, 200);
}

TEST_P(School, WrongPasswordsHoldATeachersSignInsInEveryServer) {
    // Each of the ten guesses still gets 401. The hold begins with the attempt after them, which
    // is refused with 429 although its password is right.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(post("/api/teacher/sign-in", {{"teacher", "Ms Lind"}, {"password", "guess " + std::to_string(i)}}).status,
                  401);
    // The right password too, and through another server on the same store.
    EXPECT_EQ(post("/api/teacher/sign-in", {{"teacher", "Ms Lind"}, {"password", LIND_PASSWORD}}).status, 429);
    // The second server has seen no failure itself, so it can know of the hold only through the
    // shared store.
    SchoolServer other(store_->location());
    ASSERT_TRUE(other.running());
    json body = {{"teacher", "Ms Lind"}, {"password", LIND_PASSWORD}};
    EXPECT_EQ(other.call({.method = "POST", .path = "/api/teacher/sign-in", .body = body.dump()}).status, 429);
    // Another teacher is not held.
    EXPECT_EQ(post("/api/teacher/sign-in", {{"teacher", "Mr Ode"}, {"password", ODE_PASSWORD}}).status, 204);
}

TEST_P(School, GuessingClassCodesHoldsTheAddress) {
    // Unknown codes, by the names' list and by sign-in: 20 failures.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(get("/api/class/GUESS" + std::to_string(100 + i) + "/pupils").status, 404);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(post("/api/pupil/sign-in", {{"class", "GUESS" + std::to_string(i)}, {"pupil", "Ana"}}).status, 401);
    // Once held, even a real class code is refused, on both endpoints.
    EXPECT_EQ(get("/api/class/" + lind_class_ + "/pupils").status, 429);
    EXPECT_EQ(post("/api/pupil/sign-in", {{"class", lind_class_}, {"pupil", "Ana"}}).status, 429);
    // Behind a trusted proxy, the address is the one it forwarded: another client is not held.
    SchoolServer proxied(store_->location(), {"--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(proxied.running());
    EXPECT_EQ(proxied.call({.path = "/api/class/" + lind_class_ + "/pupils", .headers = {"X-Forwarded-For: 192.0.2.7"}})
                  .status,
              200);
    // An address that is no trusted proxy cannot say it is another client.
    EXPECT_EQ(server_->call({.path = "/api/class/" + lind_class_ + "/pupils", .headers = {"X-Forwarded-For: 192.0.2.8"}})
                  .status,
              429);
}

TEST_P(School, APupilSignedInOnOneServerWritesThroughAnother) {
    // Both servers share just the store, so the session made by one must be found there by the
    // other.
    SchoolServer second(store_->location());
    ASSERT_TRUE(second.running());
    std::string ana = pupil(lind_class_, "Ana");
    Reply kept = second.call({.method = "POST", .path = "/api/answers", .body = json::array({answer("two-1")}).dump(),
                              .session = ana});
    ASSERT_EQ(kept.status, 200) << kept.body;
    EXPECT_EQ(json::parse(get("/api/answers", ana).body).size(), 1u);
}

TEST_P(School, SigtermFinishesAndExitsWithinFiveSeconds) {
    double seconds = 0;
    // A status of 0 means the server ended by itself after the signal and was not cut down by it.
    EXPECT_EQ(server_->stop(SIGTERM, &seconds), 0);
    EXPECT_LT(seconds, 5);
}

TEST_P(School, KilledUnderLoadItLosesNoAcknowledgedAnswer) {
    std::vector<std::string> sessions;
    for (const char* name : {"Ana", "Ben"}) sessions.push_back(pupil(lind_class_, name));
    // One list for each client thread, so no lock is needed.
    std::vector<std::vector<std::string>> acknowledged(4);
    std::vector<std::thread> clients;
    for (int c = 0; c < 4; ++c)
        clients.emplace_back([&, c] {
            for (int n = 0; n < 400; ++n) {
                std::string id = "c" + std::to_string(c) + "-" + std::to_string(n);
                // Clients 0 and 2 send as Ana, 1 and 3 as Ben. The client number in the id keeps
                // two clients of one pupil from sending the same id.
                Reply reply = server_->call({.method = "POST", .path = "/api/answers",
                                             .body = json::array({answer(id)}).dump(), .session = sessions[c % 2]});
                // The first reply other than 200 marks the kill and ends this client. That answer
                // is not recorded, as it was never acknowledged.
                if (reply.status != 200) break;
                acknowledged[c].push_back(id);
            }
        });
    // Long enough for some answers to be acknowledged, while the clients, with up to 1600 to send
    // between them, should still be busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // SIGKILL cannot be caught, so the server gets no chance to write out what it holds: whatever
    // it acknowledged must already be in the store.
    server_->stop(SIGKILL);
    for (std::thread& client : clients) client.join();
    SchoolServer again(store_->location());
    ASSERT_TRUE(again.running());
    std::size_t sent = 0;
    for (int p = 0; p < 2; ++p) {
        json rows = json::parse(again.call({.path = "/api/answers", .session = sessions[p]}).body);
        std::set<std::string> there;
        for (const json& row : rows) there.insert(row["id"].get<std::string>());
        // Steps through the clients of pupil p, matching c % 2 above: 0 and 2 for Ana, 1 and 3 for
        // Ben.
        for (int c = p; c < 4; c += 2)
            for (const std::string& id : acknowledged[c]) {
                // Checked in one direction only: a row whose reply was lost in the kill may be
                // there as well, and that is no error.
                EXPECT_TRUE(there.count(id)) << id;
                ++sent;
            }
    }
    // If nothing had been acknowledged before the kill, the loops above would have checked
    // nothing.
    EXPECT_GT(sent, 0u);
}

TEST_P(School, ASilentClientIsDropped) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server_->port()));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The blank line that ends the headers is left out, so the request stays incomplete and the
    // server keeps waiting for more.
    const char half[] = "GET /api/hello HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // The 1 taken off is the literal's terminating zero, which is not part of the request.
    ASSERT_EQ(write(fd, half, sizeof half - 1), static_cast<ssize_t>(sizeof half - 1));
    // Closed by the server some 10 seconds on: the read ends without a reply.
    pollfd wait{fd, POLLIN, 0};
    auto since = std::chrono::steady_clock::now();
    // Waits up to 20 seconds; a closed connection counts as readable. A timeout returns 0 and
    // fails the test instead of hanging it.
    ASSERT_EQ(poll(&wait, 1, 20000), 1);
    char buffer[512];
    // 0 is an orderly close and -1 a reset; a positive count would mean the server had sent
    // something.
    EXPECT_LE(read(fd, buffer, sizeof buffer), 0);
    // The lower bound keeps the server from dropping slow but honest clients too early. With the
    // poll limit, the close must fall between 8 and 20 seconds.
    EXPECT_GE(std::chrono::steady_clock::now() - since, std::chrono::seconds(8));
    close(fd);
    // The others are served all along.
    EXPECT_EQ(get("/api/hello").status, 200);
}

// Runs each TEST_P above once for each store. The name becomes part of the test's name, where
// GoogleTest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothStores, School, testing::Values(StoreKind::SQLITE, StoreKind::POSTGRES),
                         [](const testing::TestParamInfo<StoreKind>& kind) { return store_name(kind.param); });

}  // namespace

namespace {

// A PostgreSQL that restarts: meanwhile every request is answered 503 (the
// page keeps its answers), and the server connects again by itself.
TEST(SchoolOnPostgreSQL, ARestartingStoreIsAnswered503ThenServedAgain) {
    // A cluster of its own, since this test takes the database away while the server runs.
    OwnCluster cluster;
    if (cluster.location().empty()) GTEST_SKIP() << "no PostgreSQL server to start";
    auto cli = [&](const std::vector<std::string>& words, const std::string& input = "") {
        std::vector<std::string> command = {server_program()};
        command.insert(command.end(), words.begin(), words.end());
        return run_command_line(command, input, {{"QUORVIK_RECORDS", cluster.location()}});
    };
    ASSERT_EQ(cli({"teacher", "add", "Ms Lind", "--password-stdin"}, LIND_PASSWORD + "\n").status, 0);
    CommandRun added = cli({"class", "add", "3B", "--teacher", "Ms Lind"});
    std::string code = added.out.substr(0, added.out.find('\n'));
    ASSERT_EQ(cli({"pupils", "add", code, "Ana"}).status, 0);
    SchoolServer server(cluster.location());
    ASSERT_TRUE(server.running()) << server.log();
    json sign_in = {{"class", code}, {"pupil", "Ana"}};
    std::string ana =
        SchoolServer::session_of(server.call({.method = "POST", .path = "/api/pupil/sign-in", .body = sign_in.dump()}));
    // With an empty session the later calls would fail for want of a sign-in and say nothing about
    // the store.
    ASSERT_FALSE(ana.empty());
    auto send = [&](const std::string& id) {
        return server.call({.method = "POST", .path = "/api/answers", .body = json::array({answer(id)}).dump(),
                            .session = ana});
    };
    ASSERT_EQ(send("before").status, 200);
    cluster.pause();
    // 503 tells the client to try again later. A 200 here would make it drop an answer that was
    // never stored.
    for (const char* id : {"meanwhile-1", "meanwhile-2"}) EXPECT_EQ(send(id).status, 503);
    EXPECT_EQ(server.call({.path = "/api/answers", .session = ana}).status, 503);
    cluster.resume();
    // The same server process and the same session, with no retry: the first request after the
    // store returns must already succeed.
    Reply after = send("after");
    EXPECT_EQ(after.status, 200) << after.body;
    json rows = json::parse(server.call({.path = "/api/answers", .session = ana}).body, nullptr, false);
    ASSERT_TRUE(rows.is_array());
    std::vector<std::string> ids;
    for (const json& row : rows) ids.push_back(row["id"]);
    // The two answers refused with 503 must not turn up later, so a refusal really means not kept.
    // The rows come back in the order they were sent.
    EXPECT_EQ(ids, (std::vector<std::string>{"before", "after"}));
}

}  // namespace
