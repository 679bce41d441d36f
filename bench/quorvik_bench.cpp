// `make bench`: how fast a tutor starts, what one lesson step costs headless,
// in a terminal and in the window, what the terminal is sent for it, how much
// memory a run takes and how soon the window is up, each against a
// yardstick run side by side. The table at the end holds them to the goals.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/window/x_display.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
const std::string BIN = QUORVIK_BIN_DIR;      // the programs and the window module
const std::string YARDSTICKS = QUORVIK_BENCH_DIR;  // the empty C, ncurses and SDL2 programs
const std::string TUTOR = BIN + "/addition";
constexpr int LESSONS = 10;         // lessons worked headless and in the terminal
constexpr int WINDOW_LESSONS = 2;   // lessons worked in the window
constexpr int WINDOW_KEY_GAP_MILLISECONDS = 40;
constexpr double MIB = 1024.0 * 1024.0;

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// ---- The programs as whole processes.

enum class Input { NONE, PIPE, TERMINAL };

struct Process {
    pid_t pid = -1;
    int to_program = -1;    // what the bench types: a pipe, or the terminal's master side
    int from_program = -1;  // what the program writes, -1 when it goes to /dev/null
    int unread = -1;        // the program's end of its input, to see what it has not read yet
};

std::vector<std::string> environment_with(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!changes.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
    }
    for (const auto& [name, value] : changes) environment.push_back(name + "=" + value);
    return environment;
}

Process start(const std::vector<std::string>& command, Input input, bool keep_output,
              const std::map<std::string, std::string>& changes = {}) {
    Process process;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    int output[2] = {-1, -1};
    if (input == Input::TERMINAL) {
        int master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        std::string terminal = ptsname(master);
        winsize size{25, 80, 0, 0};
        ioctl(master, TIOCSWINSZ, &size);
        process.unread = open(terminal.c_str(), O_RDWR | O_NOCTTY);
        process.to_program = process.from_program = master;
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        // Opened by the new session's leader: the program's controlling terminal.
        posix_spawn_file_actions_addopen(&files, 0, terminal.c_str(), O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&files, 0, 1);
        posix_spawn_file_actions_adddup2(&files, 0, 2);
    } else {
        if (input == Input::PIPE) {
            int in[2];
            if (pipe(in) != 0) std::abort();
            process.to_program = in[1];
            process.unread = in[0];
            posix_spawn_file_actions_adddup2(&files, in[0], 0);
        } else {
            posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        }
        if (keep_output && pipe(output) == 0) {
            process.from_program = output[0];
            posix_spawn_file_actions_adddup2(&files, output[1], 1);
        } else {
            posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> arguments;
    for (const std::string& a : command) arguments.push_back(const_cast<char*>(a.c_str()));
    arguments.push_back(nullptr);
    std::vector<std::string> environment = environment_with(changes);
    std::vector<char*> variables;
    for (std::string& v : environment) variables.push_back(v.data());
    variables.push_back(nullptr);
    if (posix_spawn(&process.pid, command[0].c_str(), &files, &attributes, arguments.data(), variables.data()) != 0) {
        std::fprintf(stderr, "bench: cannot start %s\n", command[0].c_str());
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (output[1] >= 0) close(output[1]);
    if (process.from_program >= 0) fcntl(process.from_program, F_SETFL, O_NONBLOCK);
    return process;
}

struct Finished {
    double cpu_seconds = 0, wall_seconds = 0;
};

Finished wait_for(const Process& process, Clock::time_point started) {
    int status = 0;
    rusage usage{};
    wait4(process.pid, &status, 0, &usage);
    Finished finished;
    finished.wall_seconds = seconds_since(started);
    finished.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    for (int fd : {process.to_program, process.unread})
        if (fd >= 0) close(fd);
    if (process.from_program >= 0 && process.from_program != process.to_program) close(process.from_program);
    return finished;
}

Finished run_to_end(const std::vector<std::string>& command, const std::map<std::string, std::string>& changes = {}) {
    auto started = Clock::now();
    return wait_for(start(command, Input::NONE, false, changes), started);
}

std::string proc_file(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Nanoseconds the process has run on a processor so far.
double cpu_nanoseconds(pid_t pid) { return std::atof(proc_file(pid, "schedstat").c_str()); }

char run_state(pid_t pid) {
    std::string stat = proc_file(pid, "stat");
    std::size_t end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() ? '?' : stat[end + 2];
}

// The bytes the process has read and written so far, from and to any descriptor.
struct Transferred {
    long long read = 0, written = 0;
};
Transferred bytes_transferred(pid_t pid) {
    std::string io = proc_file(pid, "io");
    std::size_t read = io.find("rchar:"), written = io.find("wchar:");
    return {read == std::string::npos ? 0 : std::atoll(io.c_str() + read + 6),
            written == std::string::npos ? 0 : std::atoll(io.c_str() + written + 6)};
}

// Whether the process sleeps in the read of its standard input (or a wait on
// it): it waits for the next key. /proc/PID/syscall names the call it sleeps
// in and its arguments, the descriptor first.
bool waits_for_a_key(pid_t pid) {
    if (run_state(pid) != 'S') return false;
    std::istringstream call(proc_file(pid, "syscall"));
    long number = -1;
    std::string descriptor;
    call >> number >> descriptor;
    if (number == SYS_read) return descriptor == "0x0";
    return number == SYS_poll || number == SYS_ppoll || number == SYS_select || number == SYS_pselect6;
}

// The peak resident memory of the run so far.
double peak_mib(pid_t pid) {
    std::string status = proc_file(pid, "status");
    std::size_t at = status.find("VmHWM:");
    return at == std::string::npos ? 0 : std::atof(status.c_str() + at + 6) * 1024.0 / MIB;
}

// ---- Paced sessions: one key at a time, each read to its end.

struct Step {
    double cpu_microseconds = 0;
    std::size_t bytes = 0;  // what the program wrote for it
};

class Session {
public:
    explicit Session(Process process) : process_(process) {}

    // Types the key and waits until the program has read it and sleeps again, waiting for the next.
    Step type(char key) {
        double before = cpu_nanoseconds(process_.pid);
        std::size_t received = output_.size();
        Transferred before_key = bytes_transferred(process_.pid);
        if (write(process_.to_program, &key, 1) != 1) std::abort();
        settle(before_key, 1, received);
        return {(cpu_nanoseconds(process_.pid) - before) / 1000.0, output_.size() - received};
    }
    // Done when the program has read the keys typed and waits for the next
    // one again, and all it wrote meanwhile has come through. A terminal hands
    // the key on to the program, and its output back, a moment later: the
    // program's own counts of bytes read and written say when both are
    // through, so that however busy the machine nothing of a step is counted
    // with the next.
    void settle(Transferred before = {}, int typed = 0, std::size_t received_before = 0) {
        for (int tries = 0; tries < 100000; ++tries) {
            drain();
            int pending = 0;
            ioctl(process_.unread, FIONREAD, &pending);
            if (pending == 0 && waits_for_a_key(process_.pid)) {
                Transferred now = bytes_transferred(process_.pid);
                bool read_all = now.read - before.read >= typed;
                // A terminal may hand on more than was written (a line end as CR LF), never less.
                bool all_through = process_.from_program < 0 ||
                                   static_cast<long long>(output_.size() - received_before) >= now.written - before.written;
                if (read_all && all_through) return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    // Ends the input and the program.
    Finished end() {
        drain();
        kill(process_.pid, SIGTERM);
        auto finished = wait_for(process_, Clock::now());
        return finished;
    }
    const std::string& output() const { return output_; }
    pid_t pid() const { return process_.pid; }

private:
    void drain() {
        char buffer[4096];
        if (process_.from_program < 0) return;
        for (;;) {
            ssize_t n = read(process_.from_program, buffer, sizeof buffer);
            if (n <= 0) break;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    Process process_;
    std::string output_;
};

// The session every display works: test number 1, one problem, three RETURNs
// that change nothing, a digit typed (one cell), then LESSONS times 9999 and
// every RETURN of the lesson. A lesson step that changes no cell, or one,
// counts with those.
enum class Kind { SET_UP, NOTHING, ONE_CELL, LESSON };
struct Key {
    char key;
    Kind kind;
};

int lesson_pauses = 0;  // the reads of one lesson, "end of tutor" included

int frames_in(const std::string& output) {
    int count = 0;
    for (std::size_t at = output.find("@frame"); at != std::string::npos; at = output.find("@frame", at + 1)) ++count;
    return count;
}

std::string last_frame(const std::string& output) {
    std::size_t at = output.rfind("@frame");
    return at == std::string::npos ? "" : output.substr(at);
}

// How many reads one lesson takes, "end of tutor" included: found headless once.
int count_lesson_pauses() {
    Session probe(start({TUTOR}, Input::PIPE, true));
    probe.settle();
    for (char c : std::string("1\n\nG1\nx9999\n")) probe.type(c);
    int pauses = 1;
    for (; last_frame(probe.output()).find("end of tutor") == std::string::npos && pauses < 400; ++pauses)
        probe.type('\n');
    probe.end();
    return pauses;
}

std::vector<Key> session_keys(char line_end, int lessons) {
    std::vector<Key> keys;
    for (char c : std::string("1\n\nG1\nx")) keys.push_back({c == '\n' ? line_end : c, Kind::SET_UP});
    for (int i = 0; i < 3; ++i) keys.push_back({line_end, Kind::NOTHING});
    keys.push_back({'9', Kind::ONE_CELL});
    for (int lesson = 0; lesson < lessons; ++lesson) {
        for (char c : std::string(lesson == 0 ? "999" : "9999")) keys.push_back({c, Kind::SET_UP});
        keys.push_back({line_end, Kind::LESSON});
        for (int i = 0; i < lesson_pauses; ++i) keys.push_back({line_end, Kind::LESSON});
    }
    return keys;
}

struct SessionFigures {
    std::vector<Step> steps;
    std::vector<int> frames_after;  // headless: frames written after each key
    std::string output;
    double peak_mib = 0;
};

SessionFigures work_session(Input input, char line_end, const std::map<std::string, std::string>& changes) {
    std::vector<Key> keys = session_keys(line_end, LESSONS);
    Session session(start({TUTOR}, input, true, changes));
    session.settle();
    SessionFigures figures;
    for (const Key& key : keys) {
        figures.steps.push_back(session.type(key.key));
        figures.frames_after.push_back(frames_in(session.output()));
    }
    figures.peak_mib = peak_mib(session.pid());
    session.end();
    figures.output = session.output();
    return figures;
}

struct Frame {
    std::vector<std::string> rows;  // 25 rows of characters, then 25 of colours
};

std::vector<Frame> parse_frames(const std::string& output) {
    std::vector<Frame> frames;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("@frame", 0) == 0) {
            Frame frame;
            for (int r = 0; r < 50 && std::getline(in, line); ++r) frame.rows.push_back(line);
            frames.push_back(frame);
        }
    return frames;
}

int cells_changed(const Frame& a, const Frame& b) {
    int changed = 0;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            changed += a.rows[r][c] != b.rows[r][c] || a.rows[r + 25][c] != b.rows[r + 25][c];
    return changed;
}

// ---- The figures, gathered for the table.

struct Row {
    std::string what, figure, goal;
    bool holds;
};
std::vector<Row> table;

std::string fixed(double value, int digits, const char* unit = "") {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", digits, value, unit);
    return text;
}

void BM_Start(benchmark::State& state) {
    std::vector<double> to_true, to_empty, to_true_wall, to_empty_wall;
    for (auto _ : state) {
        Finished tutor = run_to_end({TUTOR});
        Finished empty = run_to_end({YARDSTICKS + "/bench_empty"});
        Finished nothing = run_to_end({"/bin/true"});
        state.SetIterationTime(tutor.wall_seconds);
        to_true.push_back(tutor.cpu_seconds / std::max(nothing.cpu_seconds, 1e-6));
        to_empty.push_back(tutor.cpu_seconds / std::max(empty.cpu_seconds, 1e-6));
        to_true_wall.push_back(tutor.wall_seconds / nothing.wall_seconds);
        to_empty_wall.push_back(tutor.wall_seconds / empty.wall_seconds);
    }
    state.counters["cpu_vs_true"] = median(to_true);
    state.counters["cpu_vs_empty_c"] = median(to_empty);
    state.counters["wall_vs_true"] = median(to_true_wall);
    table.push_back({"headless start, CPU: tutor / /bin/true", fixed(median(to_true), 2, "x"), "<= 2x", median(to_true) <= 2});
    table.push_back({"headless start, wall: tutor / /bin/true", fixed(median(to_true_wall), 2, "x"), "<= 2x",
                     median(to_true_wall) <= 2});
    table.push_back({"headless start, CPU: tutor / empty C program", fixed(median(to_empty), 2, "x"), "", true});
}

double lesson_cpu_per_step(const SessionFigures& figures, const std::vector<Key>& keys) {
    double total = 0;
    int count = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].kind == Kind::LESSON) {
            total += figures.steps[i].cpu_microseconds;
            ++count;
        }
    return count ? total / count : 0;
}

SessionFigures headless_figures;

void BM_HeadlessStep(benchmark::State& state) {
    for (auto _ : state) {
        headless_figures = work_session(Input::PIPE, '\n', {{"QUORVIK_DISPLAY", "headless"}});
        double step = lesson_cpu_per_step(headless_figures, session_keys('\n', LESSONS));
        state.SetIterationTime(step / 1e6);
        state.counters["step_cpu_us"] = step;
        state.counters["peak_MiB"] = headless_figures.peak_mib;
        table.push_back({"lesson step, CPU, headless", fixed(step, 1, " us"), "", true});
        table.push_back({"peak memory, headless", fixed(headless_figures.peak_mib, 2, " MiB"), "<= 4 MiB",
                         headless_figures.peak_mib <= 4});
    }
}

// The headless frames shown by the minimal ncurses program, one frame a key:
// the CPU and the bytes each frame cost it.
std::vector<Step> yardstick_steps(const std::string& frames_file, int frames) {
    Session yardstick(start({YARDSTICKS + "/bench_ncurses_steps", frames_file}, Input::TERMINAL, true,
                            {{"TERM", "xterm-256color"}}));
    yardstick.settle();
    std::vector<Step> steps{{0, yardstick.output().size()}};
    for (int k = 1; k < frames; ++k) steps.push_back(yardstick.type('\n'));
    yardstick.end();
    return steps;
}

void BM_TerminalStep(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Key> keys = session_keys('\r', LESSONS);
        SessionFigures terminal = work_session(Input::TERMINAL, '\r', {{"TERM", "xterm-256color"}});
        double step = lesson_cpu_per_step(terminal, keys);
        std::vector<Frame> frames = parse_frames(headless_figures.output);
        std::string frames_file = "/tmp/quorvik-bench-frames-" + std::to_string(getpid());
        std::ofstream(frames_file) << headless_figures.output;
        std::vector<Step> least = yardstick_steps(frames_file, static_cast<int>(frames.size()));
        std::remove(frames_file.c_str());

        std::size_t nothing = 0, one_cell = 0, lesson_bytes = 0, least_bytes = 0;
        int cells = 0, least_count = 0;
        double least_cpu = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Step& s = terminal.steps[i];
            if (keys[i].kind == Kind::NOTHING) nothing = std::max(nothing, s.bytes);
            if (keys[i].kind == Kind::ONE_CELL) one_cell = std::max(one_cell, s.bytes);
            if (keys[i].kind != Kind::LESSON) continue;
            int frame = headless_figures.frames_after[i] - 1;  // the frame this key led to, from 0
            lesson_bytes += s.bytes;
            if (frame > 0 && frame < static_cast<int>(frames.size())) {
                least_bytes += least[static_cast<std::size_t>(frame)].bytes;
                least_cpu += least[static_cast<std::size_t>(frame)].cpu_microseconds;
                ++least_count;
                int changed = cells_changed(frames[static_cast<std::size_t>(frame - 1)], frames[static_cast<std::size_t>(frame)]);
                cells += changed;
                // The RETURN after typed keys: the terminal showed their echo, the frames did not.
                bool after_typing = i > 0 && keys[i - 1].kind != Kind::LESSON;
                if (changed == 0 && !after_typing) nothing = std::max(nothing, s.bytes);
                if (changed == 1 && !after_typing) one_cell = std::max(one_cell, s.bytes);
            }
        }
        double ratio = least_bytes ? static_cast<double>(lesson_bytes) / static_cast<double>(least_bytes) : 0;
        state.SetIterationTime(step / 1e6);
        state.counters["step_cpu_us"] = step;
        state.counters["bytes_per_changed_cell"] = cells ? static_cast<double>(lesson_bytes) / cells : 0;
        state.counters["lesson_vs_ncurses"] = ratio;
        state.counters["peak_MiB"] = terminal.peak_mib;
        double least_step = least_count ? least_cpu / least_count : 0;
        table.push_back({"lesson step, CPU, terminal", fixed(step, 1, " us"), "<= 50 us", step <= 50});
        table.push_back({"lesson step, CPU, terminal: tutor / minimal ncurses program (" + fixed(least_step, 1, " us") + ")",
                         fixed(least_step > 0 ? step / least_step : 0, 2, "x"), "", true});
        table.push_back({"terminal bytes, a step that changes nothing", std::to_string(nothing), "<= 10", nothing <= 10});
        table.push_back({"terminal bytes, a one-cell step", std::to_string(one_cell), "<= 55", one_cell <= 55});
        table.push_back({"terminal bytes, lessons / one ncurses refresh a step", fixed(ratio, 2, "x"), "<= 1.1x",
                         ratio <= 1.1});
        table.push_back({"terminal bytes per changed cell, lessons (ncurses: " +
                             fixed(cells ? static_cast<double>(least_bytes) / cells : 0, 2) + ")",
                         fixed(cells ? static_cast<double>(lesson_bytes) / cells : 0, 2), "", true});
        table.push_back({"peak memory, terminal", fixed(terminal.peak_mib, 2, " MiB"), "<= 4 MiB", terminal.peak_mib <= 4});
    }
}

// ---- The window, on a private X server.

const std::map<std::string, std::string> IN_THE_WINDOW{{"QUORVIK_DISPLAY", "window"}};

unsigned long wait_for_window(const std::string& title) {
    unsigned long window = 0;
    for (auto deadline = Clock::now() + std::chrono::seconds(15); !window && Clock::now() < deadline;)
        if (!(window = find_window(title))) std::this_thread::sleep_for(std::chrono::microseconds(500));
    return window;
}

double seconds_to_map(const std::vector<std::string>& command, const std::string& title,
                      const std::map<std::string, std::string>& changes) {
    auto started = Clock::now();
    Process process = start(command, Input::NONE, false, changes);
    wait_for_window(title);
    double mapped = seconds_since(started);
    kill(process.pid, SIGKILL);
    wait_for(process, started);
    return mapped;
}

double minimal_sdl2_peak = 0;

void BM_WindowMapped(benchmark::State& state) {
    std::vector<double> ratios;
    for (auto _ : state) {
        double tutor = seconds_to_map({TUTOR}, "Quorvik Plus - addition", IN_THE_WINDOW);
        double least = seconds_to_map({YARDSTICKS + "/bench_sdl_window"}, "minimal SDL2", {});
        state.SetIterationTime(tutor);
        ratios.push_back(tutor / least);
    }
    state.counters["vs_minimal_sdl2"] = median(ratios);
    // The yardstick's own peak, once it has drawn its window.
    Process least = start({YARDSTICKS + "/bench_sdl_window"}, Input::NONE, false);
    wait_for_window("minimal SDL2");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    minimal_sdl2_peak = peak_mib(least.pid);
    kill(least.pid, SIGKILL);
    wait_for(least, Clock::now());
    table.push_back({"window mapped: tutor / minimal SDL2 program", fixed(median(ratios), 2, "x"), "<= 1.5x",
                     median(ratios) <= 1.5});
}

void type_and_wait(unsigned long window, const std::string& keys) {
    for (char c : keys) {
        type_into(window, std::string(1, c));
        std::this_thread::sleep_for(std::chrono::milliseconds(WINDOW_KEY_GAP_MILLISECONDS));
    }
}

void BM_WindowStep(benchmark::State& state) {
    for (auto _ : state) {
        Process process = start({TUTOR}, Input::NONE, false, IN_THE_WINDOW);
        unsigned long window = wait_for_window("Quorvik Plus - addition");
        type_and_wait(window, "1\n\nG1\nx");
        // Idle at the answer's prompt, the cursor blinking.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        double idle_from = cpu_nanoseconds(process.pid);
        auto idle_start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        double idle_per_second = (cpu_nanoseconds(process.pid) - idle_from) / 1e6 / seconds_since(idle_start);  // ms/s

        double lesson_from = cpu_nanoseconds(process.pid);
        auto lesson_start = Clock::now();
        int steps = 0;
        for (int lesson = 0; lesson < WINDOW_LESSONS; ++lesson) {
            type_and_wait(window, "9999\n");
            type_and_wait(window, std::string(static_cast<std::size_t>(lesson_pauses), '\n'));
            steps += 1 + lesson_pauses;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        double busy = (cpu_nanoseconds(process.pid) - lesson_from) / 1e3 -
                      idle_per_second * 1e3 * seconds_since(lesson_start);  // microseconds
        double step = std::max(0.0, busy / steps);
        double peak = peak_mib(process.pid);
        kill(process.pid, SIGTERM);
        wait_for(process, Clock::now());
        state.SetIterationTime(step / 1e6);
        state.counters["step_cpu_us"] = step;
        state.counters["idle_cpu_ms_per_s"] = idle_per_second;
        state.counters["peak_MiB"] = peak;
        table.push_back({"lesson step, CPU, window", fixed(step, 0, " us"), "<= 1000 us", step <= 1000});
        table.push_back({"idle at a prompt, CPU, window", fixed(idle_per_second, 2, " ms/s"), "<= 2 ms/s",
                         idle_per_second <= 2});
        table.push_back({"peak memory, window", fixed(peak, 2, " MiB"), "<= 12 MiB", peak <= 12});
        table.push_back({"peak memory, window: tutor / minimal SDL2 program", fixed(peak / minimal_sdl2_peak, 2, "x"), "",
                         true});
    }
}

// Step mode: test number 1's 491 + 41 on the board, its first cell (the 2
// under the ones) typed and taken back DIGITS times; each digit to its frame
// against a lesson's RETURN step, headless both.
constexpr int DIGITS = 200;

void BM_StepModeDigit(benchmark::State& state) {
    for (auto _ : state) {
        Session session(start({TUTOR}, Input::PIPE, true, {{"QUORVIK_DISPLAY", "headless"}, {"QUORVIK_STEPS", "1"}}));
        session.settle();
        for (char c : std::string("1\n\nG1\nx")) session.type(c);
        double total = 0;
        for (int i = 0; i < DIGITS; ++i) {
            total += session.type('2').cpu_microseconds;
            session.type('\b');
        }
        session.end();
        double digit = total / DIGITS;  // a mean, as the lesson step's
        double lesson = lesson_cpu_per_step(headless_figures, session_keys('\n', LESSONS));
        double ratio = lesson > 0 ? digit / lesson : 0;
        state.SetIterationTime(digit / 1e6);
        state.counters["digit_cpu_us"] = digit;
        state.counters["vs_lesson_step"] = ratio;
        table.push_back({"step mode digit, CPU, headless", fixed(digit, 1, " us"), "", true});
        table.push_back({"step mode digit / lesson step, headless", fixed(ratio, 2, "x"), "<= 1.2x", ratio <= 1.2});
    }
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    lesson_pauses = count_lesson_pauses();
    benchmark::RegisterBenchmark("start", BM_Start)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("step/headless", BM_HeadlessStep)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("step/digit", BM_StepModeDigit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("step/terminal", BM_TerminalStep)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
    std::string why_not;
    if (start_private_display(why_not)) {
        benchmark::RegisterBenchmark("window/mapped", BM_WindowMapped)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("step/window", BM_WindowStep)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
    } else {
        std::fprintf(stderr, "bench: no X server for the window (%s): its figures are left out\n", why_not.c_str());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::size_t width = 0;
    for (const Row& row : table) width = std::max(width, row.what.size());
    std::printf("\n%-*s  %12s  %10s\n", static_cast<int>(width), "Quorvik Plus", "figure", "goal");
    for (const Row& row : table)
        std::printf("%-*s  %12s  %10s  %s\n", static_cast<int>(width), row.what.c_str(), row.figure.c_str(),
                    row.goal.c_str(), row.goal.empty() ? "" : row.holds ? "holds" : "MISSED");
    return 0;
}
