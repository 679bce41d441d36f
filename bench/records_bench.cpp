// `make bench`, the pupil's records: what recording adds to an answer on
// SQLite (a drill of 50 answers with records on and off, in pairs, less the
// same for a drill of none), quorvik-report over 100,000 answers (a class for a
// year), a tutor's peak memory with records on against off, the place on the
// path a run starts at from 100,000 answers, and a district's store of
// 1,000,000 answers (300 pupils, one of them with 100,000): the coach's verdict
// after 100,000 answers against a new pupil's, a new pupil's way to the first
// problem against an empty store's, the report against sqlite3 reading every
// answer once, and one pupil's report against the same in a 100,000-answer
// store; the district on SQLite and on PostgreSQL (psql reading every answer).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addition/addition.h"
#include "records/statements.h"
#include "records/store.h"
#include "pupil/lists.h"
#include "pupil/history.h"
#include "shell/coach.h"

extern char** environ;

namespace {

constexpr int ANSWERS = 50;
constexpr int PAIRS = 9;
constexpr int CLASS_ANSWERS = 100000;
constexpr int REPORT_RUNS = 5;
const std::string BIN = QUORVIK_BIN_DIR;
const std::string FOLDER = std::string(QUORVIK_BENCH_DIR) + "/records-bench";
const std::string CLUSTER = FOLDER + "/postgres";

int command(const std::string& line) { return std::system(line.c_str()); }

std::string postgres_location(const std::string& database) {
    return "postgresql:///" + database + "?host=" + CLUSTER + "&user=quorvik";
}

struct Run {
    double seconds;
    double peak_mib;
    double private_mib = 0;  // of it the memory it took, not pages of the program and library files
    double max_rss_mib = 0;  // the most it ever had
};

// Fields of a running process's /proc file, in MiB, added up.
double proc_mib(pid_t pid, const char* file, std::initializer_list<const char*> fields) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    double kib = 0;
    while (std::getline(in, line))
        for (const char* field : fields)
            if (line.rfind(field, 0) == 0) kib += std::stod(line.substr(std::string(field).size()));
    return kib / 1024;
}

// One whole run of a program, its input from a file; the wall time and, when
// the input ends in the menu's Q, the peak memory just before it.
Run run(const std::vector<std::string>& arguments, const std::string& input, const std::vector<std::string>& settings,
        bool measure_peak = false, bool watch_memory = false) {
    std::ifstream file(input);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int to_child[2];
    if (pipe(to_child) != 0) return {0, 0};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> kept;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("QUORVIK_PUPIL=", 0) != 0 && entry.rfind("QUORVIK_RECORDS=", 0) != 0) kept.push_back(entry);
    }
    for (const std::string& s : settings) kept.push_back(s);
    std::vector<char*> envp;
    for (std::string& e : kept) envp.push_back(e.data());
    envp.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    int status = -1;
    double peak = 0, own = 0, max_rss = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        bool quits = measure_peak && !text.empty() && text.back() == 'Q';
        std::string before = quits ? text.substr(0, text.size() - 1) : text;
        if (write(to_child[1], before.data(), before.size()) != static_cast<ssize_t>(before.size())) before.clear();
        if (quits) {
            // Everything read and the tutor waiting at its menu: its peak so far is its peak.
            int waiting = 0;
            for (int tries = 0; tries < 2000 && waiting < 3; ++tries) {
                int unread = 0;
                ioctl(to_child[0], FIONREAD, &unread);
                std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
                std::string pid_field, name, state;
                stat >> pid_field >> name >> state;
                waiting = unread == 0 && state == "S" ? waiting + 1 : 0;
                usleep(1000);
            }
            peak = proc_mib(pid, "status", {"VmHWM:"});
            own = proc_mib(pid, "smaps_rollup", {"Anonymous:"});
            if (write(to_child[1], "Q", 1) != 1) peak = 0;
        }
        close(to_child[1]);
        // The most it ever had: its high-water mark, read as it runs (the
        // kernel's count at its end would take in the bench's own memory,
        // which the spawned process shared until it ran the program).
        while (watch_memory && waitpid(pid, &status, WNOHANG) == 0) {
            max_rss = std::max(max_rss, proc_mib(pid, "status", {"VmHWM:"}));
            usleep(2000);
        }
        if (!watch_memory) waitpid(pid, &status, 0);
    }
    close(to_child[0]);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) std::fprintf(stderr, "bench: %s ended with %d\n", argv[0], status);
    return {seconds, peak, own, max_rss};
}

// The addition tutor's session: test number 1, a drill of `count` answered right, then Q.
std::string session(int count) {
    pupil::ProblemLists lists(1, pupil::BoardKind::COLUMNS);
    std::string input = "1\n\nG" + std::to_string(count) + "\nx";
    for (int k = 0; k < count; ++k) {
        pupil::Problem p = lists.problem(pupil::BoardKind::COLUMNS, k);
        input += std::to_string(p.top + p.bottom) + "\n\n";
    }
    return input + "Q";
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    double added_ms = 0;
    double peak_off = 0, peak_on = 0;
    double private_off = 0, private_on = 0;
    double report_seconds = 0, csv_seconds = 0;
    double place_seconds = 0;
    double verdict_long_us = 0, verdict_new_us = 0;
} figures;

// A district's figures on one store.
struct District {
    bool ran = false;
    double first_problem_full = 0, first_problem_empty = 0;
    double report = 0, client = 0, report_mib = 0;
    double pupil_in_million = 0, pupil_in_100k = 0;
};
District districts[2];  // SQLite, PostgreSQL

std::string write_input(const std::string& name, const std::string& text) {
    std::string path = FOLDER + "/" + name;
    std::ofstream(path) << text;
    return path;
}

void BM_RecordingAnAnswer(benchmark::State& state) {
    std::string drill = write_input("drill.txt", session(ANSWERS));
    std::string none = write_input("none.txt", session(0));
    std::string records = FOLDER + "/drill.sqlite";
    // The same drill as with records off: the test number's own lists, not the
    // path a named pupil otherwise follows, whose problems the answers would not fit.
    std::vector<std::string> on = {"QUORVIK_PUPIL=Ana", "QUORVIK_RECORDS=" + records, "QUORVIK_PATH=0"};
    std::vector<double> added;
    std::vector<double> peaks_off, peaks_on, private_off, private_on;
    // A pupil's first session each time: with a long history the coach's
    // reading of it would be measured too.
    auto fresh = [&] {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(records + end);
    };
    for (auto _ : state) {
        for (int pair = 0; pair < PAIRS; ++pair) {
            Run drill_off = run({BIN + "/addition"}, drill, {});
            fresh();
            Run drill_on = run({BIN + "/addition"}, drill, on);
            Run none_off = run({BIN + "/addition"}, none, {});
            fresh();
            Run none_on = run({BIN + "/addition"}, none, on);
            fresh();
            added.push_back(((drill_on.seconds - drill_off.seconds) - (none_on.seconds - none_off.seconds)) / ANSWERS);
            Run off = run({BIN + "/addition"}, drill, {}, true);
            Run with = run({BIN + "/addition"}, drill, on, true);
            fresh();
            peaks_off.push_back(off.peak_mib);
            peaks_on.push_back(with.peak_mib);
            private_off.push_back(off.private_mib);
            private_on.push_back(with.private_mib);
        }
    }
    figures.added_ms = 1000 * median(added);
    figures.peak_off = median(peaks_off);
    figures.peak_on = median(peaks_on);
    figures.private_off = median(private_off);
    figures.private_on = median(private_on);
    state.counters["added_ms"] = figures.added_ms;
    state.counters["peak_off_MiB"] = figures.peak_off;
    state.counters["peak_on_MiB"] = figures.peak_on;
}
BENCHMARK(BM_RecordingAnAnswer)->Iterations(1)->Unit(benchmark::kMillisecond);

// A class of 30 for a year: drills of 20 problems in each tutor, a few wrong
// answers and lessons, spread over 40 weeks.
std::vector<records::Answer> a_year_of_a_class() {
    std::vector<records::Answer> rows;
    for (int n = 0; static_cast<int>(rows.size()) < CLASS_ANSWERS; ++n) {
        records::Answer a;
        a.pupil = "pupil " + std::to_string(n % 30);
        a.tutor = operations::OPERATIONS[n / 30 % operations::OPERATIONS.size()].name;
        a.test_number = n % 500 + 1;
        a.top = 100 + n * 37 % 900;
        a.bottom = 1 + n * 11 % 99;
        a.question_number = n % 20 + 1;
        a.attempt = 1 + (n % 7 == 0);
        a.answer_typed = std::to_string(a.top + a.bottom);
        a.right = n % 5 != 0;
        a.lesson = n % 50 == 0;
        a.seconds = 5 + n % 40;
        int day = n / 300 % 280;
        char when[32];
        std::snprintf(when, sizeof when, "2026-%02d-%02dT09:%02d:%02dZ", 1 + day / 28 % 12, 1 + day % 28, n / 60 % 60,
                      n % 60);
        a.answered_at = when;
        a.drill = "d" + std::to_string(n / 20);
        rows.push_back(a);
    }
    return rows;
}

void BM_ReportOverAYear(benchmark::State& state) {
    std::string records = FOLDER + "/class.sqlite";
    std::filesystem::remove(records);
    std::string why_not;
    {
        auto store = records::open_store(records, records::Opening::CREATE, why_not);
        int imported = 0;
        if (!store || !store->import(a_year_of_a_class(), imported)) {
            state.SkipWithError(("the class's records cannot be made: " + why_not).c_str());
            return;
        }
    }
    std::string nothing = write_input("nothing.txt", "");
    std::vector<double> table, csv;
    for (auto _ : state) {
        for (int i = 0; i < REPORT_RUNS; ++i) {
            table.push_back(run({BIN + "/quorvik-report", "--records", records}, nothing, {}).seconds);
            csv.push_back(run({BIN + "/quorvik-report", "--csv", "--records", records}, nothing, {}).seconds);
        }
    }
    figures.report_seconds = median(table);
    figures.csv_seconds = median(csv);
    state.counters["table_s"] = figures.report_seconds;
    state.counters["csv_s"] = figures.csv_seconds;
}
BENCHMARK(BM_ReportOverAYear)->Iterations(1)->Unit(benchmark::kMillisecond);

// The place on the path a run starts at, worked out from the answers, the
// errors they name and the send-backs included: the class's whole year as one
// pupil's answers at the addition tutor, far more than a child gives in a year.
void BM_PlaceOnThePathFromAYear(benchmark::State& state) {
    std::vector<pupil::PastAnswer> past;
    int n = 0;
    for (const records::Answer& a : a_year_of_a_class()) {
        pupil::PastAnswer answer{a.top, a.bottom, a.attempt, a.right, a.lesson, 0, 1'767'600'000 + 60 * n++,
                                 a.drill, a.answer_typed, "", false};
        // Now and then the carry forgotten, as a child does.
        if (n % 9 == 0) answer.answer_typed = std::to_string((a.top + a.bottom) % 1000 - 10);
        past.push_back(answer);
    }
    std::vector<double> seconds;
    auto timed = [](auto work) {
        auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        for (int i = 0; i < REPORT_RUNS; ++i) {
            seconds.push_back(timed([&] { benchmark::DoNotOptimize(pupil::path_history(skills::Operation::ADDITION, past)); }));
        }
    }
    figures.place_seconds = median(seconds);
    state.counters["place_s"] = figures.place_seconds;
}
BENCHMARK(BM_PlaceOnThePathFromAYear)->Iterations(1)->Unit(benchmark::kMillisecond);

// A pupil's earlier answers as the records hand them to the coach.
struct Past : pupil::PupilAnswers {
    std::vector<pupil::PastAnswer> answers;
    std::string pupil_name() const override { return "Ana"; }
    std::vector<pupil::PastAnswer> past_answers(const std::string&) override { return answers; }
};

// The coach's verdict on one answer, a carry forgotten, in a drill of the
// addition tutor, after the pupil's earlier answers were read at its start:
// the median of many, in microseconds.
double verdict_microseconds(Past& past) {
    pupil::PupilHistory history(past, "addition");
    shell::Coach coach(&history);
    pupil::ProblemLists lists(1, pupil::BoardKind::COLUMNS);
    coach.drill_started({&addition::ADDITION_TUTOR, 1, &lists, 20});
    std::vector<double> each;
    for (int k = 0; k < 2001; ++k) {
        pupil::Problem p = lists.problem(pupil::BoardKind::COLUMNS, k % 20);
        int typed = (p.top + p.bottom) % 1000 - 10;
        shell::GivenAnswer given{{static_cast<std::int16_t>(p.top), static_cast<std::int16_t>(p.bottom),
                                  static_cast<std::int16_t>(k % 20 + 1), false},
                                 typed, std::nullopt, std::to_string(typed), "", typed == p.top + p.bottom, 1, 5};
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(coach.answer_given(given));
        each.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return median(each);
}

void BM_CoachsVerdict(benchmark::State& state) {
    Past long_history, new_pupil;
    int n = 0;
    for (const records::Answer& a : a_year_of_a_class()) {
        pupil::PastAnswer answer{a.top, a.bottom, a.attempt, a.right, a.lesson, 0, 1'767'600'000 + 60 * n++,
                                 a.drill, a.answer_typed, "", false};
        if (n % 9 == 0) answer.answer_typed = std::to_string((a.top + a.bottom) % 1000 - 10);
        long_history.answers.push_back(answer);
    }
    for (auto _ : state) {
        figures.verdict_long_us = verdict_microseconds(long_history);
        figures.verdict_new_us = verdict_microseconds(new_pupil);
    }
    state.counters["long_us"] = figures.verdict_long_us;
    state.counters["new_us"] = figures.verdict_new_us;
}
BENCHMARK(BM_CoachsVerdict)->Iterations(1)->Unit(benchmark::kMillisecond);

// A district's store: 300 pupils, one of them ("pupil 0") with 100,000
// answers, the others about 3,000 each, a million in all; `pupils` 1 gives
// pupil 0's alone, the same rows.
std::vector<records::Answer> a_district(int pupils, int answers) {
    const char* tutors[] = {"addition", "subtraction", "multiplication", "division"};
    std::vector<records::Answer> rows;
    rows.reserve(static_cast<std::size_t>(answers));
    int others = pupils - 1;
    for (int n = 0; static_cast<int>(rows.size()) < answers; ++n) {
        // Every tenth answer pupil 0's, the rest the others' in turn.
        int pupil = others == 0 || n % 10 == 0 ? 0 : 1 + n % others;
        int own = pupil == 0 ? (others == 0 ? n : n / 10) : n;
        records::Answer a;
        a.pupil = "pupil " + std::to_string(pupil);
        a.tutor = tutors[own / 20 % 4];
        a.test_number = own % 500 + 1;
        a.top = 100 + own * 37 % 900;
        a.bottom = 1 + own * 11 % 99;
        a.question_number = own % 20 + 1;
        a.attempt = 1 + (own % 7 == 0);
        a.answer_typed = std::to_string(a.top + a.bottom);
        a.right = own % 5 != 0;
        a.lesson = own % 50 == 0;
        a.seconds = 5 + own % 40;
        int day = own / 300 % 280;
        char when[32];
        std::snprintf(when, sizeof when, "2026-%02d-%02dT%02d:%02d:%02dZ", 1 + day / 28 % 12, 1 + day % 28, own / 3600 % 24,
                      own / 60 % 60, own % 60);
        a.answered_at = when;
        a.drill = "d" + std::to_string(own / 20);
        rows.push_back(std::move(a));
    }
    return rows;
}

// The rows written straight into a new store, in one transaction with no
// flush to disk: the bench's store is made in seconds, the way the tutors' rows are.
bool made_store(const std::string& location, const std::vector<records::Answer>& rows, std::string& why_not) {
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(location + end);
    if (!records::open_store(location, records::Opening::CREATE, why_not)) return false;
    sqlite3* db = nullptr;
    bool made = sqlite3_open(location.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* pupil = nullptr;
    sqlite3_stmt* answer = nullptr;
    made = made && sqlite3_prepare_v2(db, records::sql::ADD_PUPIL, -1, &pupil, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, records::sql::ADD_ANSWER, -1, &answer, nullptr) == SQLITE_OK;
    auto run = [&](sqlite3_stmt* statement, const std::vector<records::Value>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i]->c_str(), -1, SQLITE_TRANSIENT);
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        sqlite3_reset(statement);
        return code == SQLITE_DONE;
    };
    std::string last;
    for (std::size_t i = 0; made && i < rows.size(); ++i) {
        if (rows[i].pupil != last) made = run(pupil, {rows[i].pupil});
        last = rows[i].pupil;
        made = made && run(answer, records::sql::answer_values(rows[i]));
    }
    made = made && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!made) why_not = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_finalize(pupil);
    sqlite3_finalize(answer);
    sqlite3_close(db);
    return made;
}

// The same rows in a database of the bench's PostgreSQL cluster, loaded
// through psql's \copy in one transaction, in the order they were given.
bool made_postgres_store(const std::string& database, const std::vector<records::Answer>& rows, std::string& why_not) {
    std::string psql = "psql -X -q -v ON_ERROR_STOP=1 -h " + CLUSTER + " -U quorvik ";
    if (command(psql + "-d quorvik -c 'DROP DATABASE IF EXISTS " + database + "' -c 'CREATE DATABASE " + database +
                "' >/dev/null") != 0) {
        why_not = "the database " + database + " cannot be made";
        return false;
    }
    if (!records::open_store(postgres_location(database), records::Opening::CREATE, why_not)) return false;
    std::string csv = FOLDER + "/" + database + ".csv";
    {
        std::ofstream out(csv);
        // Every text quoted: an empty one is an empty text, not NULL.
        for (const records::Answer& row : rows) {
            std::vector<records::Value> values = records::sql::answer_values(row);
            for (std::size_t i = 0; i < values.size(); ++i) {
                bool text = i == 0 || i == 1 || i == 7 || i == 8 || i == 15 || i == 16 || i >= 18;
                out << (i ? "," : "") << (text ? "\"" : "") << *values[i] << (text ? "\"" : "");
            }
            out << '\n';
        }
    }
    std::string script = FOLDER + "/" + database + ".sql";
    std::ofstream(script) << "BEGIN;\n"
                             "CREATE TEMP TABLE given (n BIGSERIAL, pupil TEXT, tutor TEXT, test_number INT, top_number INT,"
                             " bottom_number INT, question_number INT, attempt INT, answer_typed TEXT, remainder_typed TEXT,"
                             " right_answer INT, lesson INT, lessons_before INT, lesson_pauses INT, lesson_finished INT,"
                             " seconds DOUBLE PRECISION, answered_at TEXT, source TEXT, extra INT, drill TEXT, steps TEXT);\n"
                             "\\copy given (pupil, tutor, test_number, top_number, bottom_number, question_number, attempt,"
                             " answer_typed, remainder_typed, right_answer, lesson, lessons_before, lesson_pauses,"
                             " lesson_finished, seconds, answered_at, source, extra, drill, steps) FROM '"
                          << csv
                          << "' CSV\n"
                             "INSERT INTO pupils (name) SELECT pupil FROM given GROUP BY pupil ORDER BY min(n);\n"
                             "INSERT INTO answers (pupil_id, tutor, test_number, top_number, bottom_number, question_number,"
                             " attempt, answer_typed, remainder_typed, right_answer, lesson, lessons_before, lesson_pauses,"
                             " lesson_finished, seconds, answered_at, source, extra, drill, steps)"
                             " SELECT p.id, g.tutor, g.test_number, g.top_number, g.bottom_number, g.question_number,"
                             " g.attempt, g.answer_typed, g.remainder_typed, g.right_answer, g.lesson, g.lessons_before,"
                             " g.lesson_pauses, g.lesson_finished, g.seconds, g.answered_at, g.source, g.extra, g.drill, g.steps"
                             " FROM given g JOIN pupils p ON p.name = g.pupil AND p.class_id IS NULL ORDER BY g.n;\n"
                             "COMMIT;\nANALYZE;\n";
    bool loaded = command(psql + "-d " + database + " -f " + script + " >/dev/null") == 0;
    std::filesystem::remove(csv);
    if (!loaded) why_not = "the rows cannot be loaded into " + database;
    return loaded;
}

void measure_district(benchmark::State& state, bool postgres) {
    District& d = districts[postgres];
    std::string million, hundred_k, empty, why_not;
    std::vector<std::string> client;  // the store's own client reading every answer once
    if (postgres) {
        // Each commit on disk, as a school's server does.
        if (command("QUORVIK_POSTGRES_FSYNC=on " + std::string(QUORVIK_TESTS_DIR) + "/records/postgres_cluster.sh start " +
                    CLUSTER + " >/dev/null") != 0 ||
            !std::filesystem::exists(CLUSTER + "/.s.PGSQL.5432")) {
            state.SkipWithError("no PostgreSQL server to start");
            return;
        }
        million = postgres_location("district");
        hundred_k = postgres_location("pupil0");
        empty = postgres_location("empty");
        if (!made_postgres_store("district", a_district(300, 1'000'000), why_not) ||
            !made_postgres_store("pupil0", a_district(1, 100'000), why_not) ||
            !made_postgres_store("empty", {}, why_not)) {
            state.SkipWithError(("the district's store cannot be made: " + why_not).c_str());
            return;
        }
        // Unaligned, as sqlite3 writes its rows.
        client = {"/usr/bin/psql", "-X", "-A", "-h", CLUSTER, "-U", "quorvik", "-d", "district", "-c",
                  "SELECT * FROM answers"};
    } else {
        million = FOLDER + "/district.sqlite";
        hundred_k = FOLDER + "/pupil0.sqlite";
        empty = FOLDER + "/empty.sqlite";
        if (!made_store(million, a_district(300, 1'000'000), why_not) ||
            !made_store(hundred_k, a_district(1, 100'000), why_not) || !made_store(empty, {}, why_not)) {
            state.SkipWithError(("the district's store cannot be made: " + why_not).c_str());
            return;
        }
        client = {"/usr/bin/sqlite3", million, "SELECT * FROM answers"};
    }
    std::string nothing = write_input("nothing.txt", "");
    // A new pupil's way in: the test number, the menu, a drill of one, to its first problem.
    std::string first = write_input("first-problem.txt", "1\n\nG1\n");
    std::vector<double> report, own_client, rss, pupil_million, pupil_100k, full, none;
    int fresh = 0;
    for (auto _ : state) {
        for (int i = 0; i < REPORT_RUNS; ++i) {
            Run table = run({BIN + "/quorvik-report", "--records", million}, nothing, {}, false, true);
            report.push_back(table.seconds);
            rss.push_back(table.max_rss_mib);
            own_client.push_back(run(client, nothing, {}).seconds);
            pupil_million.push_back(
                run({BIN + "/quorvik-report", "--pupil", "pupil 0", "--records", million}, nothing, {}).seconds);
            pupil_100k.push_back(
                run({BIN + "/quorvik-report", "--pupil", "pupil 0", "--records", hundred_k}, nothing, {}).seconds);
            for (int k = 0; k < 3; ++k) {
                std::string name = "QUORVIK_PUPIL=newcomer " + std::to_string(fresh++);
                full.push_back(run({BIN + "/addition"}, first, {name, "QUORVIK_RECORDS=" + million}).seconds);
                none.push_back(run({BIN + "/addition"}, first, {name, "QUORVIK_RECORDS=" + empty}).seconds);
            }
        }
    }
    d.ran = true;
    d.report = median(report);
    d.client = median(own_client);
    d.report_mib = *std::max_element(rss.begin(), rss.end());
    d.pupil_in_million = median(pupil_million);
    d.pupil_in_100k = median(pupil_100k);
    d.first_problem_full = median(full);
    d.first_problem_empty = median(none);
    state.counters["report_s"] = d.report;
    state.counters["client_s"] = d.client;
    state.counters["report_MiB"] = d.report_mib;
    if (postgres) command(std::string(QUORVIK_TESTS_DIR) + "/records/postgres_cluster.sh stop " + CLUSTER);
}

void BM_ADistrictsStoreOnSQLite(benchmark::State& state) { measure_district(state, false); }
void BM_ADistrictsStoreOnPostgreSQL(benchmark::State& state) { measure_district(state, true); }
BENCHMARK(BM_ADistrictsStoreOnSQLite)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ADistrictsStoreOnPostgreSQL)->Iterations(1)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    std::filesystem::create_directories(FOLDER);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    struct Row {
        std::string what, figure, goal;
        bool holds;
    };
    char text[7][64];
    std::snprintf(text[0], sizeof text[0], "%.3f ms", figures.added_ms);
    std::snprintf(text[1], sizeof text[1], "%.3f s", figures.report_seconds);
    std::snprintf(text[2], sizeof text[2], "%.3f s", figures.csv_seconds);
    double ratio = figures.peak_off > 0 ? figures.peak_on / figures.peak_off : 0;
    std::snprintf(text[3], sizeof text[3], "%.2fx (%.2f / %.2f MiB)", ratio, figures.peak_on, figures.peak_off);
    std::snprintf(text[4], sizeof text[4], "%.2f / %.2f MiB", figures.private_on, figures.private_off);
    std::snprintf(text[5], sizeof text[5], "%.3f s", figures.place_seconds);
    auto against = [](double a, double b) { return b > 0 ? a / b : 0; };
    double verdict = against(figures.verdict_long_us, figures.verdict_new_us);
    std::snprintf(text[6], sizeof text[6], "%.2fx (%.1f / %.1f us)", verdict, figures.verdict_long_us,
                  figures.verdict_new_us);
    const Row rows[] = {
        {"recording an answer on SQLite, added to it (median of pairs)", text[0], "<= 1 ms", figures.added_ms <= 1},
        {"quorvik-report, 100,000 answers, the table (median)", text[1], "<= 1 s", figures.report_seconds <= 1},
        {"quorvik-report, 100,000 answers, --csv (median)", text[2], "<= 1 s", figures.csv_seconds <= 1},
        {"peak memory of a tutor, records on / off", text[3], "<= 1.5x", ratio <= 1.5},
        {"  of it the memory taken, not program and library files, on / off", text[4], "", true},
        {"a run's place on the path from 100,000 answers (median)", text[5], "<= 0.25 s",
         figures.place_seconds <= 0.25},
        {"the coach's verdict, 100,000 answers before / a new pupil", text[6], "<= 1.5x", verdict <= 1.5},
    };
    std::printf("\n%-62s %26s  %8s\n", "Records", "figure", "goal");
    for (const Row& row : rows)
        std::printf("%-62s %26s  %8s  %s\n", row.what.c_str(), row.figure.c_str(), row.goal.c_str(),
                    row.goal.empty() ? "" : row.holds ? "holds" : "MISSED");
    // A district's store, on each.
    const char* stores[] = {"SQLite", "PostgreSQL"};
    const char* clients[] = {"sqlite3", "psql"};
    for (int s = 0; s < 2; ++s) {
        const District& d = districts[s];
        std::string store = stores[s];
        if (!d.ran) {
            std::printf("%-62s\n", (store + ", a district's store: not measured").c_str());
            continue;
        }
        char shown[4][64];
        std::snprintf(shown[0], sizeof shown[0], "%.1f ms (empty %.1f ms)", 1000 * d.first_problem_full,
                      1000 * d.first_problem_empty);
        double report = against(d.report, d.client);
        std::snprintf(shown[1], sizeof shown[1], "%.2fx (%.2f / %.2f s)", report, d.report, d.client);
        std::snprintf(shown[2], sizeof shown[2], "%.1f MiB", d.report_mib);
        double one_pupil = against(d.pupil_in_million, d.pupil_in_100k);
        std::snprintf(shown[3], sizeof shown[3], "%.2fx (%.3f / %.3f s)", one_pupil, d.pupil_in_million,
                      d.pupil_in_100k);
        const Row district[] = {
            {store + ": a new pupil to the first problem, 1 M (empty store's)", shown[0], "<= 2x+5ms",
             d.first_problem_full <= 2 * d.first_problem_empty + 0.005},
            {store + ": quorvik-report, 1 M, the table / " + clients[s] + " reading all", shown[1], "<= 1.5x",
             report <= 1.5},
            {store + ": quorvik-report, 1 M answers, the table, peak memory", shown[2], "<= 64 MiB",
             d.report_mib <= 64},
            {store + ": quorvik-report --pupil, 1 M store / 100,000 store", shown[3], "<= 1.2x", one_pupil <= 1.2},
        };
        for (const Row& row : district)
            std::printf("%-62s %26s  %8s  %s\n", row.what.c_str(), row.figure.c_str(), row.goal.c_str(),
                        row.holds ? "holds" : "MISSED");
    }
    return 0;

}
