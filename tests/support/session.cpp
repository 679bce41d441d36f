/*
 * Runs tutors for the tests in two ways: as a child process whose printed frames are parsed, or in
 * process on a backend fed from a prepared string. In process one session exists at a time, and
 * starting another destroys it, so references into the earlier one must no longer be used. The
 * voice and the printer are shared by all sessions of the test program. Reading a window's text or
 * cells also needs the tutor whose board places the windows, which the lesson helpers set.
 */
#include "support/session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "core/keyboard.h"
#include "shell/drill.h"
#include "shell/lists.h"

using namespace shell;

std::string Frame::trimmed(int row) const {
    std::string text = row_text(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Rows are searched one by one, so a text that wraps over a row end is not found.
bool Frame::contains(const std::string& text) const {
    for (const auto& row : characters)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// Expects nothing but frames, each a header line, 25 rows of characters and 25 rows of colors;
// anything else throws.
std::vector<Frame> parse_frames(const std::string& output) {
    std::vector<Frame> frames;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("@frame ", 0) != 0) throw std::runtime_error("not a frame header: " + line);
        Frame frame;
        std::istringstream header(line.substr(7));
        header >> frame.number >> frame.reason;
        // The key position is optional: when either number is missing, both are set to 0.
        if (!(header >> frame.key_row >> frame.key_column)) frame.key_row = frame.key_column = 0;
        for (int r = 0; r < 25 && std::getline(in, line); ++r) frame.characters.push_back(line);
        for (int r = 0; r < 25 && std::getline(in, line); ++r) frame.colors.push_back(line);
        if (frame.characters.size() != 25 || frame.colors.size() != 25)
            throw std::runtime_error("short frame " + std::to_string(frame.number));
        frames.push_back(std::move(frame));
    }
    return frames;
}

ProgramRun run_headless(const std::string& program, const std::string& input,
                        const std::map<std::string, std::string>& environment, const std::string& directory,
                        int signal_when_waiting, const std::vector<std::string>& arguments) {
    // Runs may start from several threads at once: each child keeps only its
    // own pipes, and between fork and exec it allocates nothing (another
    // thread may hold the allocator's lock at the fork).
    int to_child[2], from_child[2], errors[2];
    // The flag is set as the pipe is made, leaving no moment in which a fork from another thread
    // could inherit it. A stray copy of a write end would keep the reader from ever seeing the
    // end.
    if (pipe2(to_child, O_CLOEXEC) || pipe2(from_child, O_CLOEXEC) || pipe2(errors, O_CLOEXEC))
        throw std::runtime_error("pipe");
    std::string path = program.find('/') == std::string::npos ? std::string(QUORVIK_BIN_DIR) + "/" + program : program;
    std::vector<std::string> settings;
    for (char** setting = environ; *setting != nullptr; ++setting) {
        std::string_view entry(*setting);
        // A setting the caller gives replaces the inherited one, which is left out so that no name
        // occurs twice.
        if (!environment.contains(std::string(entry.substr(0, entry.find('='))))) settings.emplace_back(entry);
    }
    for (const auto& [name, value] : environment) settings.push_back(name + "=" + value);
    std::vector<char*> envp;
    // The pointers are taken only after the last setting is added, since a growing vector moves
    // its strings and would leave them dangling.
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{path.data()};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // The copies made by dup2 do not carry the close-on-exec flag, so these three descriptors
        // survive execve while the pipes' own close.
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        dup2(errors[1], 2);
        // The directory changes before execve, so a relative program path is resolved from the new
        // directory.
        if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // The parent drops the child's ends; while it held a write end itself, its reads would never
    // report the end of the output.
    close(to_child[0]);
    close(from_child[1]);
    close(errors[1]);
    ProgramRun run;
    std::size_t written = 0;
    bool input_open = true;
    bool out_open = true, err_open = true;
    // A blocking write of a long input could stall while the child stalls on its own full output
    // pipe, each waiting for the other.
    fcntl(to_child[1], F_SETFL, O_NONBLOCK);
    // With a signal asked for, the input stays open after its last byte, so the program waits for
    // more instead of meeting the end of its input.
    bool input_left_open = signal_when_waiting != 0;
    // An empty input never reaches the write below, so its pipe has to be closed here for the
    // program to see the end.
    if (input.empty() && !input_left_open) {
        close(to_child[1]);
        input_open = false;
    }
    bool signalled = false;
    constexpr std::size_t FRAME_LINES = 1 + 25 + 25;
    while (out_open || err_open) {
        pollfd fds[3] = {{from_child[0], POLLIN, 0}, {errors[0], POLLIN, 0}, {input_open ? to_child[1] : -1, POLLOUT, 0}};
        // poll passes over negative descriptors, so a finished pipe keeps its place in the array
        // without waking the loop. An open pipe with nothing left to write would otherwise be
        // ready at once, each time.
        if (written == input.size()) fds[2].fd = -1;  // all written, left open for the signal
        if (!out_open) fds[0].fd = -1;
        if (!err_open) fds[1].fd = -1;
        // Thirty seconds without anything to read or write are taken as a hang; the killed program
        // is then reported with exit status -1.
        if (poll(fds, 3, 30000) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        char buffer[65536];
        if (fds[0].revents) {
            ssize_t n = read(from_child[0], buffer, sizeof buffer);
            if (n <= 0) out_open = false; else run.raw_output.append(buffer, static_cast<std::size_t>(n));
            // The signal goes out once, when 51 line ends have come, a whole first frame. The
            // memory map is read before it, while the process still has one.
            if (input_left_open && !signalled &&
                static_cast<std::size_t>(std::count(run.raw_output.begin(), run.raw_output.end(), '\n')) >= FRAME_LINES) {
                std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
                run.memory_map.assign(std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>());
                kill(pid, signal_when_waiting);
                signalled = true;
            }
        }
        if (fds[1].revents) {
            ssize_t n = read(errors[0], buffer, sizeof buffer);
            if (n <= 0) err_open = false; else run.error_output.append(buffer, static_cast<std::size_t>(n));
        }
        if (input_open && fds[2].revents) {
            ssize_t n = write(to_child[1], input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 || (written == input.size() && !input_left_open)) {
                close(to_child[1]);
                input_open = false;
            }
        }
    }
    if (input_open) close(to_child[1]);
    close(from_child[0]);
    close(errors[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal gives -1, whichever signal it was.
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // --help and --version write text, not frames.
    if (run.raw_output.rfind("@frame", 0) == 0) run.frames = parse_frames(run.raw_output);
    return run;
}

namespace {

std::unique_ptr<ScriptedBackend> session_under_way;

}  // namespace

ScriptedBackend& start_scripted_session(std::string input) {
    // This flag outlasts a session, so a stop left over from an earlier test is cleared before the
    // next one starts.
    stop_signal = 0;
    // The old backend is destroyed before the new one is built; the assignment alone would have
    // both alive for a moment.
    session_under_way.reset();
    session_under_way = std::make_unique<ScriptedBackend>(std::move(input));
    session_under_way->set_key_arrived_hook([] { test_voice().stop(); });
    return *session_under_way;
}

ScriptedBackend& scripted_session() {
    if (!session_under_way) throw std::logic_error("no scripted session under way");
    return *session_under_way;
}

// Made at the first call and kept to the end of the program, so a device put in by one test stays
// for the next unless it is ended.
Voice& test_voice() {
    static Voice voice;
    return voice;
}

Printer& test_printer() {
    static Printer printer;
    return printer;
}

Keyboard& scripted_keyboard() { return scripted_session().keyboard(); }

shell::Console scripted_console() { return {scripted_session().keyboard(), test_voice(), test_printer()}; }

ScriptedBackend& run_drill_session(const Tutor& tutor, const std::string& input, DrillEvents* events) {
    ScriptedBackend& session = start_scripted_session(input);
    session.screen().set_video_mode(14);
    ProblemLists lists(1, tutor.operation.board);
    DrillState state{};
    TutorScreen screen(tutor, session.screen(), scripted_console());
    // Running out of scripted input is an ordinary end here: the exception is dropped and the
    // session returned with its screen as it then stood.
    try {
        run_drill(screen, lists, state, events);
    } catch (const InputEnded&) {
    }
    return session;
}

// Reads the backend itself and not a copy, so it holds only until the next session starts.
const VirtualScreen& LessonRun::final_screen() const { return backend->screen(); }

namespace {

// Must be set before a window is read. Only the address is kept, so the tutor has to outlive those
// reads; run_drill_session does not set it.
const Tutor* windows_tutor = nullptr;

}  // namespace

void set_windows_tutor(const Tutor& tutor) { windows_tutor = &tutor; }


LessonRun run_lesson(const Tutor& tutor, int top, int bottom, int returns, const Lesson& lesson) {
    ScriptedBackend& session = start_scripted_session("9999\n" + std::string(static_cast<std::size_t>(returns), '\n'));
    set_windows_tutor(tutor);
    TutorScreen screen(tutor, session.screen(), scripted_console());
    DrillState drill{};
    drill.top = static_cast<std::int16_t>(top);
    drill.bottom = static_cast<std::int16_t>(bottom);
    drill.question_number = 1;
    std::int16_t reply = 0;
    session.keyboard().read_number(reply);  // the learner's 9999; its line end stays pending
    draw_problem(screen, drill);
    // Waits made while reading the 9999 are counted here, so that they can be left out of the
    // lesson's own.
    int waits_before = static_cast<int>(session.line_waits().size());
    if (lesson)
        lesson(drill, screen);
    else
        tutor.walkthrough(drill, screen);
    // Three pauses take the pending line end without a wait and then two more lines, giving 1 + 2
    // - 0 = 3; a lesson without a pause leaves the line end pending and gives 1 + 0 - 1 = 0.
    LessonRun run{&session, {}, 0};
    auto waits = session.line_waits();
    run.waits.assign(waits.begin() + waits_before, waits.end());
    // Each line read hands out one line end; what is still pending was not taken.
    run.pauses = 1 + static_cast<int>(run.waits.size()) - session.keyboard().pending_characters();
    return run;
}

// Stops once the problem is drawn, so the test can run the steps itself; the script holds only
// line ends, with no 9999 before them.
std::unique_ptr<FreshProblem> draw_fresh_problem(const Tutor& tutor, int top, int bottom, int returns) {
    ScriptedBackend& session = start_scripted_session(std::string(static_cast<std::size_t>(returns), '\n'));
    set_windows_tutor(tutor);
    auto fresh = std::make_unique<FreshProblem>(FreshProblem{&session, TutorScreen(tutor, session.screen(), scripted_console()), DrillState{}});
    fresh->drill.top = static_cast<std::int16_t>(top);
    fresh->drill.bottom = static_cast<std::int16_t>(bottom);
    fresh->drill.question_number = 1;
    draw_problem(fresh->screen, fresh->drill);
    return fresh;
}

// Window rows count from 1, hence the -1: with its top at screen row 18, a window has its row 4 at
// 18 + 4 - 1 = 21.
std::string window_text(const VirtualScreen& screen, Window window, int row) {
    TextWindow area = window_area(windows_tutor->operation.board, window);
    return screen.row_text(area.top + row - 1, area.left, area.right);
}

// Columns count from 1 as well: with top 3 and left 28, row 6 and column 14 are screen row 8 and
// column 41.
const Cell& window_cell(const VirtualScreen& screen, Window window, int row, int column) {
    TextWindow area = window_area(windows_tutor->operation.board, window);
    return screen.at(area.top + row - 1, area.left + column - 1);
}
