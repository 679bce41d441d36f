// A lab's native tutors on the school's server: QUORVIK_RECORDS names the
// server and QUORVIK_CLASS the class, the tutor signs its pupil in, writes
// each answer and reads the pupil's history through the API, and a server
// that cannot be had costs the lesson nothing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>

#include "school_fixture.h"
#include "skills/skills.h"
#include "support/records_said.h"
#include "support/session.h"

namespace {

using nlohmann::json;

// Test number 1: addition's first problems are 491 + 41 and 292 + 153; the
// first answered wrong, then a lesson followed to its end, then right.
const std::string ADDITION_SESSION = "1\n\nG2\nx500\n\n9999\n" + std::string(40, '\n') + "532\n\n445\n\nQ";

std::string lower_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A port of the loopback where nothing listens.
int port_nobody_listens_on() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

// A session's token as the server makes them: 256 bits as hex.
bool holds_a_token(const std::string& text) { return std::regex_search(text, std::regex("[0-9a-f]{64}")); }

class NativeTutor : public School {
protected:
    // A lab machine of its own (its home, its state, its working folder), the
    // tutor's records on the server at location for the class of that code.
    std::map<std::string, std::string> lab_machine(const TemporaryDirectory& machine, const std::string& location,
                                                   const std::string& code, const std::string& pupil) const {
        return {{"HOME", machine.string()},
                {"XDG_DATA_HOME", (machine / "data").string()},
                {"XDG_STATE_HOME", (machine / "state").string()},
                {"QUORVIK_RECORDS", location},
                {"QUORVIK_CLASS", code},
                {"QUORVIK_PUPIL", pupil},
                {"QUORVIK_PATH", "0"}};
    }
    std::string location() const { return server_->origin() + "/"; }

    // A pupil's answers as the teacher of the class reads them.
    json answers_of(const std::string& teacher_session, const std::string& query) {
        Reply reply = get("/api/answers?" + query, teacher_session);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return json::parse(reply.body, nullptr, false);
    }

    int pupils_sessions() {
        CommandRun count =
            run_command_line({"sqlite3", store_->location(), "SELECT count(*) FROM sessions WHERE pupil_id IS NOT NULL"});
        EXPECT_EQ(count.status, 0) << count.err;
        return std::stoi(count.out);
    }
};

TEST_P(NativeTutor, EachAnswerOfADrillReachesTheServersStoreAsTyped) {
    TemporaryDirectory machine;
    // The code as a technician may type it.
    ProgramRun run = run_headless("addition", ADDITION_SESSION,
                                  lab_machine(machine, location(), lower_case(lind_class_), "Ana"), machine.string());
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "");

    json rows = answers_of(teacher("Ms Lind", LIND_PASSWORD), "pupil=Ana&class=3B");
    ASSERT_EQ(rows.size(), 4u) << rows.dump();
    struct Expected {
        int question, top, bottom, attempt;
        const char* typed;
        int right, lesson, lessons_before;
    };
    const Expected expected[] = {
        {1, 491, 41, 1, "500", 0, 0, 0},
        {1, 491, 41, 2, "9999", 0, 1, 0},
        {1, 491, 41, 2, "532", 1, 0, 1},
        {2, 292, 153, 1, "445", 1, 0, 0},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const json& row = rows[i];
        EXPECT_EQ(row["tutor"], "addition");
        EXPECT_EQ(row["test_number"], 1);
        EXPECT_EQ(row["question_number"], expected[i].question);
        EXPECT_EQ(row["top"], expected[i].top);
        EXPECT_EQ(row["bottom"], expected[i].bottom);
        EXPECT_EQ(row["attempt"], expected[i].attempt);
        EXPECT_EQ(row["answer"], expected[i].typed);
        EXPECT_EQ(row["right"], expected[i].right);
        EXPECT_EQ(row["lesson"], expected[i].lesson);
        EXPECT_EQ(row["lessons_before"], expected[i].lessons_before);
        EXPECT_EQ(row["source"], "drill");
        EXPECT_EQ(row["drill"], rows[0]["drill"]);
    }
    // The lesson's row went with how far it was followed: to its "end of tutor".
    EXPECT_EQ(rows[1]["lesson_finished"], 1);
    EXPECT_GT(rows[1]["lesson_pauses"].get<int>(), 5);
    // Mr Ode's Ana is another child.
    EXPECT_EQ(answers_of(teacher("Mr Ode", ODE_PASSWORD), "pupil=Ana").size(), 0u);

    // No token shown or left behind: the session is over with the tutor, and
    // nothing of it is on the screen or in the machine's files.
    EXPECT_EQ(pupils_sessions(), 0);
    EXPECT_FALSE(holds_a_token(run.raw_output + run.error_output));
    for (const auto& file : std::filesystem::recursive_directory_iterator(machine.path()))
        if (file.is_regular_file()) {
            EXPECT_FALSE(holds_a_token(read_file(file.path()))) << file.path();
        }
}

// The pupil's path starts from the answers on the server, whichever machine
// gave them: the facts mastered on one, the next skill posed on another.
TEST_P(NativeTutor, ThePupilsPathFollowsThemToAnotherMachine) {
    using namespace skills;
    auto path = skill_path(Operation::ADDITION);
    auto facts = skill_problems(path[0], 7, 6);
    auto sums = [&facts](std::size_t from, std::size_t to) {
        std::string typed;
        for (std::size_t k = from; k < to; ++k) typed += std::to_string(facts[k].top + facts[k].bottom) + "\n\n";
        return typed;
    };
    TemporaryDirectory one, other;
    auto on = [&](const TemporaryDirectory& machine) {
        auto environment = lab_machine(machine, location(), lind_class_, "Ben");
        environment["QUORVIK_PATH"] = "1";
        environment["QUORVIK_LEVEL"] = "path";
        return environment;
    };
    ProgramRun first =
        run_headless("addition", "7\n\nG3\n\n" + sums(0, 3) + "\nG3\n\n" + sums(3, 6) + "\nQ", on(one), one.string());
    ASSERT_EQ(first.exit_status, 0) << first.error_output;
    ASSERT_GT(first.frames.size(), 2u);
    EXPECT_EQ(first.frames[1].trimmed(1), "Skill Level set to 1");

    ProgramRun second = run_headless("addition", "7\n\nG1\n\nQ", on(other), other.string());
    ASSERT_GT(second.frames.size(), 3u) << second.error_output;
    EXPECT_EQ(second.error_output, "");
    EXPECT_EQ(second.frames[1].trimmed(1), "Skill Level set to " + std::to_string(path[1].level));
}

// What keeps the records off the server is said once, on one line, and the
// drill goes on exactly as without records; a password in the location is
// not shown.
TEST_P(NativeTutor, AServerThatCannotBeHadIsSaidOnceAndTheDrillGoesOn) {
    const std::string session = "1\n\nG2\n532\n\n445\n\nQ";
    TemporaryDirectory machine;
    ProgramRun off = run_headless("addition", session, {{"HOME", machine.string()}}, machine.string());

    TemporaryDirectory keys;
    std::string cert = (keys / "cert.pem").string(), key = (keys / "key.pem").string();
    ASSERT_EQ(run_command_line({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert})
                  .status,
              0);
    // A server of a certificate nobody here trusts, as a stranger's in between would be.
    SchoolServer stranger(store_->location(), {"--tls-cert", cert, "--tls-key", key});
    ASSERT_TRUE(stranger.running()) << stranger.log();
    const std::string down = "127.0.0.1:" + std::to_string(port_nobody_listens_on());

    struct Case {
        const char* what;
        std::string location, code, pupil;
        const char* reason;
        bool below_a_verdict;  // else before the screen is taken
    };
    const Case cases[] = {
        {"a class code of no class", location(), "ZZZZZZZZ", "Ana", "no class with the code in QUORVIK_CLASS", false},
        {"no class code", location(), "", "Ana", "QUORVIK_CLASS names no class", false},
        {"the server down", "http://technician:s3cret@" + down + "/", lind_class_, "Ana",
         "the school's server does not answer", false},
        {"plain HTTP across the network", "http://school.example/", lind_class_, "Ana", "https://", false},
        {"a certificate not trusted", stranger.origin() + "/", lind_class_, "Ana", "certificate", false},
        {"a pupil not in the class", location(), lind_class_, "Mallory", "no pupil of that name in the class", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto environment = lab_machine(machine, c.location, c.code, c.pupil);
        ProgramRun run = run_headless("addition", session, environment, machine.string());
        std::string said = said_once(run, off, c.below_a_verdict);
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_EQ(said.find("s3cret"), std::string::npos) << said;
        if (!c.below_a_verdict) {
            // The reason on the line that names the server.
            std::string line = run.error_output.substr(0, run.error_output.find('\n'));
            EXPECT_NE(line.find(c.reason), std::string::npos) << run.error_output;
        }
    }
    // Nothing reached the store, and nobody is signed in.
    EXPECT_EQ(answers_of(teacher("Ms Lind", LIND_PASSWORD), "pupil=Ana&class=3B").size(), 0u);
    EXPECT_EQ(pupils_sessions(), 0);
}

// A tutor on the school's server maps its module and the HTTP client, and no
// other store's.
TEST_P(NativeTutor, ATutorOnTheServerMapsOnlyItsOwnStore) {
    TemporaryDirectory machine;
    ProgramRun on = run_headless("addition", "", lab_machine(machine, location(), lind_class_, "Ana"), machine.string(),
                                 SIGTERM);
    ASSERT_FALSE(on.memory_map.empty());
    for (const char* library : {"quorvik-records-school", "libcurl"})
        EXPECT_NE(on.memory_map.find(library), std::string::npos) << library;
    for (const char* library : {"libpq", "libsqlite3", "quorvik-records-sqlite", "quorvik-records-postgresql"})
        EXPECT_EQ(on.memory_map.find(library), std::string::npos) << library;
}

// The server's store is the server's business: one kind is enough here.
INSTANTIATE_TEST_SUITE_P(OnSQLite, NativeTutor, testing::Values(StoreKind::SQLITE),
                         [](const testing::TestParamInfo<StoreKind>& kind) { return store_name(kind.param); });

}  // namespace
