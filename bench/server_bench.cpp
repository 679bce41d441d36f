// `make bench`, the school's server: 200 clients each posting an answer and
// waiting for the reply before the next, a teacher signing in now and then,
// against the floor of the same rows committed one transaction each, with
// the same durability, by one process straight into the same store; on
// SQLite and on PostgreSQL. The server's throughput against the floor, its
// 99th percentile latency and its peak memory.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "records/school.h"

namespace {

// A run times 200 * 15 = 3000 answers, with at most one in flight for each client.
constexpr int CLIENTS = 200;
constexpr int ANSWERS_EACH = 15;
constexpr int FLOOR_ANSWERS = 1000;
const std::string BIN = QUORVIK_BIN_DIR;
const std::string FOLDER = std::string(QUORVIK_BENCH_DIR) + "/server-bench";
const std::string CLUSTER = FOLDER + "/postgres";
const std::string PASSWORD = "bench teachers password";

// measure fills one of these for each store and main prints them. ran becomes true only after a
// pass in which no answer failed, so a store that was skipped is shown as not measured.
struct Figures {
    double floor_per_second = 0, server_per_second = 0, p99_ms = 0, peak_mib = 0;
    bool ran = false;
};
// Indexed by measure's postgres flag, false giving 0 and true 1. The stores array in main has to
// keep the same order.
Figures figures[2];  // SQLite, PostgreSQL

// The body is an array holding one answer. The id goes in unescaped, so it may hold no quote or
// backslash. The question number stays within 1 to 20: n = 14 gives 15, n = 20 gives 1 again.
std::string answer_json(const std::string& id, int n) {
    return "[{\"id\":\"" + id + "\",\"tutor\":\"addition\",\"test_number\":7,\"question_number\":" +
           std::to_string(n % 20 + 1) +
           ",\"top\":491,\"bottom\":41,\"attempt\":1,\"answer\":\"532\",\"remainder\":null,\"right\":1,"
           "\"lesson\":0,\"lessons_before\":0,\"lesson_pauses\":0,\"lesson_finished\":0,\"seconds\":4.25,"
           "\"answered_at\":\"2026-03-02T09:15:07Z\",\"source\":\"drill\",\"extra\":0,\"drill\":\"bench\"}]";
}

// The same sum and fields as answer_json, so that the floor and the server store like rows. A
// change to one belongs in the other too.
records::Answer an_answer(int n) {
    return records::Answer{.pupil = "", .tutor = "addition", .test_number = 7, .top = 491, .bottom = 41,
                           .question_number = n % 20 + 1, .attempt = 1, .answer_typed = "532",
                           .remainder_typed = "", .right = true, .lesson = false, .lessons_before = 0,
                           .lesson_pauses = 0, .lesson_finished = false, .seconds = 4.25,
                           .answered_at = "2026-03-02T09:15:07Z", .source = "drill", .extra = false,
                           .drill = "floor"};
}

// The line goes through the shell, so callers quote what the shell would interpret. Zero means
// success.
int command(const std::string& line) { return std::system(line.c_str()); }

// libcurl takes any count other than the one it offered as a write error, so the full size is
// returned although the body is dropped. Without this callback the replies would land on standard
// output.
size_t ignore_body(char*, size_t size, size_t count, void*) { return size * count; }

// One libcurl handle, reused between posts so that its connection can stay open. A handle may
// serve only one thread at a time, and a copied Client would clean up the same handle twice, so
// clients are built in place and never copied.
struct Client {
    CURL* curl = curl_easy_init();
    std::string cookie;
    ~Client() { curl_easy_cleanup(curl); }
    // The status, and the session a sign-in set.
    long post(const std::string& url, const std::string& origin, const std::string& body,
              std::string* session = nullptr) {
        curl_slist* headers = curl_slist_append(nullptr, ("Origin: " + origin).c_str());
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // libcurl keeps only the pointer here, so body must outlive the transfer. Setting it also
        // makes the request a POST.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ignore_body);
        // Keeps libcurl from using signals for its timeouts, which would not work with many
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // the session kept in the handle
        if (!cookie.empty()) curl_easy_setopt(curl, CURLOPT_COOKIE, cookie.c_str());
        // Stays 0 when the transfer itself fails, so the caller's test against 200 counts that as
        // a failure too.
        long status = 0;
        if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (session) {
            curl_slist* cookies = nullptr;
            curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &cookies);
            for (curl_slist* c = cookies; c; c = c->next) {
                std::string line = c->data;
                std::size_t tab = line.rfind('\t');
                // A cookie comes as one line of tab-separated fields with the value last, so a
                // line ending in quorvik_session, a tab and abc gives "quorvik_session=abc".
                if (line.find("quorvik_session") != std::string::npos) *session = "quorvik_session=" + line.substr(tab + 1);
            }
            curl_slist_free_all(cookies);
        }
        curl_slist_free_all(headers);
        return status;
    }
};

// The kernel gives the peak resident size in kB, so "VmHWM: 20480 kB" comes back as 20. The
// process must still be running, since the line is gone once it has exited; the result is then 0.
double peak_mib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Prepares the store through the server's own command line, times the floor in this process, then
// starts the server on the same store and times the clients.
void measure(benchmark::State& state, bool postgres) {
    Figures& f = figures[postgres];
    std::string location;
    if (postgres) {
        // Each commit on disk, as SQLite's are (synchronous=FULL).
        if (command("QUORVIK_POSTGRES_FSYNC=on " + std::string(QUORVIK_TESTS_DIR) + "/records/postgres_cluster.sh start " +
                    CLUSTER + " >/dev/null") != 0 ||
            !std::filesystem::exists(CLUSTER + "/.s.PGSQL.5432")) {
            state.SkipWithError("no PostgreSQL server to start");
            return;
        }
        location = "postgresql:///quorvik?host=" + CLUSTER + "&user=quorvik";
    } else {
        std::filesystem::remove_all(FOLDER + "/sqlite");
        std::filesystem::create_directories(FOLDER + "/sqlite");
        location = FOLDER + "/sqlite/records.sqlite";
    }
    std::string server = BIN + "/quorvik-server";
    // The quotes keep the shell from acting on the ? and & of the PostgreSQL location. The execl
    // below passes the location bare, as no shell reads it.
    std::string records = " --records '" + location + "'";
    // The order matters: the class names this teacher, and adding the pupils needs the code that
    // making the class prints.
    command("echo '" + PASSWORD + "' | " + server + records + " teacher add Bench --password-stdin >/dev/null");
    std::string code_file = FOLDER + "/code";
    // command hands back only a status, so the class code travels through a file.
    command(server + records + " class add Bench --teacher Bench >" + code_file);
    std::string code;
    std::ifstream(code_file) >> code;
    std::string names;
    // Client i signs in as "Pupil" followed by i, and the floor writes as Pupil0, so these names
    // must match those used below.
    for (int i = 0; i < CLIENTS; ++i) names += " Pupil" + std::to_string(i);
    command(server + records + " pupils add " + code + names + " >/dev/null");

    // The floor: the same rows, one transaction each, straight into the store.
    for (auto _ : state) {
        std::string why_not;
        auto school = records::School::open(location, why_not);
        std::optional<records::SchoolClass> found;
        std::int64_t pupil = 0;
        if (!school || !school->class_by_code(code, found) || !found || !school->class_pupil(found->id, "Pupil0", pupil)) {
            state.SkipWithError("the store cannot be set up");
            return;
        }
        // Opening the store and looking up the pupil are left out of the time; 1000 answers in 0.5
        // s make 2000 a second.
        auto since = std::chrono::steady_clock::now();
        for (int n = 0; n < FLOOR_ANSWERS; ++n)
            school->keep_answers(pupil, {{"floor-" + std::to_string(n), an_answer(n)}});
        f.floor_per_second = FLOOR_ANSWERS / std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();

        // The server, on a port of its own.
        std::string log = FOLDER + "/server.log";
        pid_t pid = fork();
        if (pid == 0) {
            // Emptied first, because the previous store's run leaves its own port in the same log.
            int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(err, 2);
            // Port 0 lets the system choose a free one; the server's log tells which.
            execl(server.c_str(), server.c_str(), "--listen", "127.0.0.1:0", "--records", location.c_str(), nullptr);
            // _exit and not exit, so that a child that could not start the server does not run the
            // parent's exit handlers or flush its buffered output a second time.
            _exit(127);
        }
        int port = 0;
        // Looks every 10 ms, for about 5 seconds at most.
        for (int i = 0; i < 500 && !port; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(log);
            std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::size_t at = said.find("listening on http://127.0.0.1:");
            // The line end must be there, or a port still being written could be read short. The
            // text searched for is 30 characters long, so the number starts at + 30.
            if (at != std::string::npos && said.find('\n', at) != std::string::npos) port = std::stoi(said.substr(at + 30));
        }
        std::string origin = "http://127.0.0.1:" + std::to_string(port);
        std::vector<Client> clients(CLIENTS);
        // Signing in happens one client after another before the clock starts, so it counts in
        // neither throughput nor latency.
        for (int i = 0; i < CLIENTS; ++i) {
            std::string session;
            clients[i].post(origin + "/api/pupil/sign-in", origin,
                            "{\"class\":\"" + code + "\",\"pupil\":\"Pupil" + std::to_string(i) + "\"}", &session);
            clients[i].cookie = session;
        }
        // Each thread appends only to its own list, so no lock is needed; the lists are read after
        // the threads are joined.
        std::vector<std::vector<double>> latencies(CLIENTS);
        std::atomic<bool> done{false};
        std::atomic<int> failed{0};
        auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int i = 0; i < CLIENTS; ++i)
            threads.emplace_back([&, i] {
                for (int n = 0; n < ANSWERS_EACH; ++n) {
                    auto sent = std::chrono::steady_clock::now();
                    long status = clients[i].post(origin + "/api/answers", origin,
                                                  answer_json("c" + std::to_string(i) + "-" + std::to_string(n), n));
                    if (status != 200) failed++;
                    latencies[i].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
                }
            });
        // A teacher signing in now and then.
        std::thread teacher([&] {
            Client t;
            while (!done) {
                t.post(origin + "/api/teacher/sign-in", origin,
                       "{\"teacher\":\"Bench\",\"password\":\"" + PASSWORD + "\"}");
                // About half a second between sign-ins, slept in short pieces so that done ends
                // the wait quickly.
                for (int i = 0; i < 50 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        for (std::thread& thread : threads) thread.join();
        // Taken before the teacher is stopped, so that waiting for the last sign-in does not lower
        // the throughput.
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        done = true;
        teacher.join();
        // Must come before the signal, while the process still has its memory figures.
        f.peak_mib = peak_mib(pid);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::vector<double> all;
        for (const auto& each : latencies) all.insert(all.end(), each.begin(), each.end());
        std::sort(all.begin(), all.end());
        // With 3000 latencies this is index 2970, leaving 29 slower ones above it. The index stays
        // below the size for any list that is not empty.
        f.p99_ms = all.empty() ? 0 : all[all.size() * 99 / 100];
        f.server_per_second = CLIENTS * ANSWERS_EACH / seconds;
        f.ran = failed == 0;
        if (failed) state.SkipWithError("answers were refused");
        state.counters["floor_per_s"] = f.floor_per_second;
        state.counters["server_per_s"] = f.server_per_second;
        state.counters["p99_ms"] = f.p99_ms;
        state.counters["peak_MiB"] = f.peak_mib;
    }
    if (postgres) command(std::string(QUORVIK_TESTS_DIR) + "/records/postgres_cluster.sh stop " + CLUSTER);
}

void BM_ServerOnSQLite(benchmark::State& state) { measure(state, false); }
void BM_ServerOnPostgreSQL(benchmark::State& state) { measure(state, true); }
// One iteration only: the answer ids start again in each pass, so a second would send the same ids
// to the same store.
BENCHMARK(BM_ServerOnSQLite)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerOnPostgreSQL)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The folder must exist before measure redirects the class code and the log into it, and
    // libcurl is set up while no client thread is running.
    std::filesystem::create_directories(FOLDER);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-62s %26s  %10s\n", "The school's server (200 clients)", "figure", "goal");
    const char* stores[] = {"SQLite", "PostgreSQL"};
    for (int s = 0; s < 2; ++s) {
        const Figures& f = figures[s];
        if (!f.ran) {
            std::printf("%-62s %26s\n", (std::string(stores[s]) + ": not measured").c_str(), "");
            continue;
        }
        char text[3][64];
        // 1500 a second against a floor of 2000 gives 0.75, which meets the goal of 0.5.
        double ratio = f.floor_per_second > 0 ? f.server_per_second / f.floor_per_second : 0;
        std::snprintf(text[0], sizeof text[0], "%.2fx (%.0f / %.0f a s)", ratio, f.server_per_second,
                      f.floor_per_second);
        std::snprintf(text[1], sizeof text[1], "%.1f ms", f.p99_ms);
        std::snprintf(text[2], sizeof text[2], "%.1f MiB", f.peak_mib);
        // holds is judged on the unrounded figures, so 50.04 ms prints as "50.0 ms" and still
        // misses. A missed goal changes the table, not the exit status.
        struct Row {
            std::string what, figure, goal;
            bool holds;
        } rows[] = {
            {std::string(stores[s]) + ": answers a second, against one process's commits", text[0], ">= 0.5x",
             ratio >= 0.5},
            {std::string(stores[s]) + ": latency of an answer, 99th percentile", text[1], "<= 50 ms", f.p99_ms <= 50},
            {std::string(stores[s]) + ": the server's peak memory", text[2], "<= 32 MiB", f.peak_mib <= 32},
        };
        for (const Row& row : rows)
            std::printf("%-62s %26s  %10s  %s\n", row.what.c_str(), row.figure.c_str(), row.goal.c_str(),
                        row.holds ? "holds" : "MISSED");
    }
    return 0;
}
