// `make bench`, the diagnosis: simulated pupils with one error each (every
// error of the catalogue, 20 problems of a drill list, slips up to 20 %)
// named rightly, pupils without an error left unnamed, and quorvik-report
// diagnose over 10,000 answer lines.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/simulated_pupils.h"

// Handed to posix_spawn as it stands, so that the report program runs in the same environment as
// the bench.
extern char** environ;

namespace {

constexpr int PROBLEMS = 20;
constexpr int TEST_NUMBERS = 500;     // pupils per error, and error-free pupils per operation
constexpr double MOST_SLIPS = 0.2;
constexpr int REPORT_LINES = 10000;
constexpr int REPORT_RUNS = 7;
const std::string REPORT = std::string(QUORVIK_BIN_DIR) + "/quorvik-report";

// Totals over all simulated pupils. worst_rate starts at 1 and only a lower rate replaces it, so
// worst stays empty when no error falls below 100 %, and the first of several equal rates is kept.
struct Figures {
    int with_error = 0, named_rightly = 0;
    int without_error = 0, named_wrongly = 0;
    std::string worst;
    double worst_rate = 1;
} figures;

void simulate_pupils() {
    // One generator with a fixed seed serves the whole simulation, so a run can be repeated. A
    // change to the catalogue's order or to TEST_NUMBERS shifts the draws that come after it.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> slip_rate(0, MOST_SLIPS);
    for (const diagnosis::ErrorEntry& error : diagnosis::catalogue()) {
        int pupils = 0, named = 0;
        for (int test_number = 1; test_number <= TEST_NUMBERS; ++test_number) {
            auto problems = simulated::drill_problems(error.operation, test_number, PROBLEMS);
            auto answers = simulated::answers_of({error.id, slip_rate(random)}, problems, random);
            // A pupil whose problems give the error fewer than three chances to show is left out
            // of both counts, which is what the ">= 3 times" in the printed row refers to. An
            // error can thus have fewer than TEST_NUMBERS pupils.
            if (simulated::showing(error.id, problems) < 3) continue;
            ++pupils;
            named += simulated::named_rightly(error.id, diagnosis::diagnose(answers), problems);
        }
        figures.with_error += pupils;
        figures.named_rightly += named;
        // An error without a single counted pupil gets rate 1, which avoids a division by zero and
        // keeps it from becoming the worst.
        double rate = pupils ? double(named) / pupils : 1;
        if (rate < figures.worst_rate) figures.worst_rate = rate, figures.worst = std::string(error.name);
    }
    for (diagnosis::Operation operation : diagnosis::OPERATIONS) {
        for (int test_number = 1; test_number <= TEST_NUMBERS; ++test_number) {
            auto problems = simulated::drill_problems(operation, test_number, PROBLEMS);
            auto answers = simulated::answers_of({std::nullopt, slip_rate(random)}, problems, random);
            ++figures.without_error;
            // Counts pupils, not diagnoses: two errors named for one pupil still add 1.
            figures.named_wrongly += !diagnosis::diagnose(answers).empty();
        }
    }
}

// A pupil's answers over many test numbers, all four operations, two errors
// among them and slips, as lines for quorvik-report diagnose.
std::string answer_lines(int count) {
    std::mt19937 random(2);
    std::string lines;
    for (int test_number = 1; count > 0; ++test_number) {
        for (diagnosis::Operation operation : diagnosis::OPERATIONS) {
            std::optional<diagnosis::ErrorId> error;
            if (operation == diagnosis::Operation::SUBTRACTION) error = diagnosis::ErrorId::SUB_BORROW_NO_DECREMENT;
            if (operation == diagnosis::Operation::DIVISION) error = diagnosis::ErrorId::DIV_ZERO_DROPPED;
            auto problems = simulated::drill_problems(operation, test_number, PROBLEMS);
            for (const diagnosis::Observation& o : simulated::answers_of({error, 0.1}, problems, random)) {
                // This leaves only the innermost loop. The remaining operations of the round stop
                // at their first answer, as count is already below zero, and then the outer loop
                // ends. With 20 answers for each of four operations a round gives 80 lines, so
                // 10,000 lines take 125 test numbers.
                if (count-- <= 0) break;
                lines += std::string(diagnosis::operation_name(operation)) + " " + std::to_string(o.problem.top) + " " +
                         std::to_string(o.problem.bottom) + " " + std::to_string(o.answer.value);
                // Division lines carry a fifth field, the remainder, after the operation, top,
                // bottom and answer.
                if (operation == diagnosis::Operation::DIVISION) lines += " " + std::to_string(o.answer.remainder);
                lines += "\n";
            }
        }
    }
    return lines;
}

// The wall time of one whole run of quorvik-report diagnose on the file.
double report_seconds(const std::string& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions take effect in the child: it reads the file as standard input and its output
    // is discarded, while standard error stays open for its messages.
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // posix_spawn wants pointers to non-const char but does not change the strings, hence the
    // casts.
    char* argv[] = {const_cast<char*>(REPORT.c_str()), const_cast<char*>("diagnose"), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    // Stays -1 when the child cannot be started, so that case is reported below too. After waitpid
    // it holds the raw wait status, not the exit code: an exit with 1 is usually printed as 256.
    int status = -1;
    if (posix_spawn(&pid, REPORT.c_str(), &actions, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) std::fprintf(stderr, "bench: quorvik-report diagnose failed (%d)\n", status);
    return seconds;
}

// The diagnosis of one pupil's 20 answers, the coach's work after each answer.
void BM_DiagnoseTwentyAnswers(benchmark::State& state) {
    // The problems and answers are made once, outside the timed loop, so only diagnose is
    // measured; DoNotOptimize keeps the compiler from dropping a result nobody reads.
    auto problems = simulated::drill_problems(diagnosis::Operation::SUBTRACTION, 1, PROBLEMS);
    std::mt19937 random(3);
    auto answers = simulated::answers_of({diagnosis::ErrorId::SUB_BORROW_ACROSS_ZERO, 0.1}, problems, random);
    for (auto _ : state) benchmark::DoNotOptimize(diagnosis::diagnose(answers));
}
BENCHMARK(BM_DiagnoseTwentyAnswers);

}  // namespace

int main(int argc, char** argv) {
    // Takes the benchmark library's own options out of argv before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    simulate_pupils();
    std::string input = std::string(QUORVIK_BENCH_DIR) + "/diagnose-lines.txt";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the first child opens it.
    std::ofstream(input) << answer_lines(REPORT_LINES);
    std::vector<double> runs;
    for (int i = 0; i < REPORT_RUNS; ++i) runs.push_back(report_seconds(input));
    std::sort(runs.begin(), runs.end());
    // With seven sorted runs this is index 3, the fourth, with three runs on either side; a single
    // slow start does not move it. REPORT_RUNS should stay odd for this to be the true middle.
    double report = runs[runs.size() / 2];

    double rightly = 100.0 * figures.named_rightly / figures.with_error;
    double wrongly = 100.0 * figures.named_wrongly / figures.without_error;
    char row[3][160];
    // The verdict compares the unrounded figure, while the row shows one decimal: 94.96 is printed
    // as 95.0 and still reads MISSED.
    std::snprintf(row[0], sizeof row[0], "%-58s %10.1f %%  %8s  %s",
                  ("pupils with one error shown >= 3 times, named rightly (" + std::to_string(figures.with_error) +
                   ")").c_str(), rightly, ">= 95 %", rightly >= 95 ? "holds" : "MISSED");
    std::snprintf(row[1], sizeof row[1], "%-58s %10.1f %%  %8s  %s",
                  ("pupils without an error, named with one (" + std::to_string(figures.without_error) + ")").c_str(),
                  wrongly, "<= 2 %", wrongly <= 2 ? "holds" : "MISSED");
    std::snprintf(row[2], sizeof row[2], "%-58s %10.3f s  %8s  %s", "quorvik-report diagnose, 10,000 lines (median)",
                  report, "<= 0.2 s", report <= 0.2 ? "holds" : "MISSED");
    std::printf("\n%-58s %12s  %8s\n", "Diagnosis", "figure", "goal");
    for (const char* line : row) std::printf("%s\n", line);
    std::printf("(the error named least often: %s, %.1f %%)\n", figures.worst.c_str(), 100 * figures.worst_rate);
    // The status is 0 whether or not the goals hold; the verdicts stand only in the printed table.
    return 0;
}
