#include "app/program.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <string>

#include "app/speech_start.h"
#include "core/backend.h"
#include "core/headless.h"
#include "core/keyboard.h"
#include "core/words.h"
#include "speech/speech.h"
#ifdef __EMSCRIPTEN__
#include "display/web/web.h"
#include "host/web_page.h"
#else
#include "display/terminal/terminal.h"
#include "display/window/window.h"
#endif

namespace {

// The status a program chose to end with (set_exit_status), however it ends.
int chosen_exit_status = -1;

extern "C" void note_stop_signal(int signal_number) { stop_signal = signal_number; }

// What a crash finds when the program dies of it: static, as a signal
// handler and the terminate handler can reach nothing else. The display in
// use puts itself right first (restore), then the handler from before says
// what was thrown (terminate_before).
struct CrashHandling {
    void (*restore)() = nullptr;
    std::terminate_handler terminate_before = nullptr;
} at_crash;

constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The display put right first, then the crash goes on as it would have:
// the signal's own action (a core dump where they are kept).
extern "C" void restore_then_crash(int signal_number) {
    if (at_crash.restore) at_crash.restore();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// An exception that nothing catches: the display put right, then the
// handler from before says what was thrown and aborts.
[[noreturn]] void restore_then_terminate() {
    if (at_crash.restore) at_crash.restore();
    if (at_crash.terminate_before) at_crash.terminate_before();
    std::abort();
}

void install_crash_handlers() {
    struct sigaction action {};
    action.sa_handler = restore_then_crash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int s : CRASH_SIGNALS) sigaction(s, &action, nullptr);
    at_crash.terminate_before = std::set_terminate(restore_then_terminate);
}

// The handlers a program finds when it starts (its own, a test's, a
// shell's), put back when it ends: it leaves them as it found them.
// ncurses sets those of SIGTSTP and SIGWINCH.
class HandlersFromBefore {
public:
    HandlersFromBefore() {
        for (std::size_t i = 0; i < std::size(SIGNALS); ++i) sigaction(SIGNALS[i], nullptr, &before_[i]);
        terminate_ = std::get_terminate();
    }
    ~HandlersFromBefore() {
        at_crash.restore = nullptr;
        std::set_terminate(terminate_);
        for (std::size_t i = 0; i < std::size(SIGNALS); ++i) sigaction(SIGNALS[i], &before_[i], nullptr);
    }
    HandlersFromBefore(const HandlersFromBefore&) = delete;
    HandlersFromBefore& operator=(const HandlersFromBefore&) = delete;

private:
    static constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGTSTP, SIGWINCH,
                                      SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    struct sigaction before_[std::size(SIGNALS)] {};
    std::terminate_handler terminate_ = nullptr;
};

// Installed before ncurses starts, so that ncurses leaves these signals to us:
// the handler only sets a flag, and the waiting backend unwinds the program.
void install_stop_handlers() {
    struct sigaction action {};
    action.sa_handler = note_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocking read returns and sees the flag
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
    // A reader of the frames that goes away must not kill the lesson mid-write.
    signal(SIGPIPE, SIG_IGN);
}

#ifdef __EMSCRIPTEN__

// In a page there is only the canvas.
std::unique_ptr<Backend> choose_backend(VirtualScreen& screen) {
    std::string why_not;
    if (auto page = WebBackend::open(screen, why_not)) return page;
    std::fprintf(stderr, _("Quorvik Plus cannot draw on the page: %s.\n"), why_not.c_str());
    return std::make_unique<HeadlessBackend>(screen);
}

#else

// On a terminal that cannot show the screen there is no display at all: the
// frames would run together on it.
std::unique_ptr<Backend> choose_terminal(VirtualScreen& screen) {
    std::string why_not;
    if (auto terminal = TerminalBackend::open(screen, why_not)) {
        at_crash.restore = restore_terminal_at_crash;
        return terminal;
    }
    std::fprintf(stderr, "%s\n", why_not.c_str());
    return nullptr;
}

// Terminal when standard input is one, else headless frames.
std::unique_ptr<Backend> choose_by_standard_input(VirtualScreen& screen) {
    if (isatty(STDIN_FILENO)) return choose_terminal(screen);
    return std::make_unique<HeadlessBackend>(screen);
}

// QUORVIK_DISPLAY: window, terminal or headless; unset, by standard input.
// None when no display can show the program.
std::unique_ptr<Backend> choose_backend(VirtualScreen& screen) {
    const char* chosen = std::getenv("QUORVIK_DISPLAY");
    std::string display = chosen ? chosen : "";
    if (display == "window") {
        std::string why_not;
        if (auto window = WindowBackend::open(screen, why_not)) return window;
        std::fprintf(stderr, _("Quorvik Plus cannot open its window: %s.\n%s\n"), why_not.c_str(),
                     isatty(STDIN_FILENO) ? _("It runs in the terminal instead.") : _("It runs without a window."));
    } else if (display == "terminal") {
        if (auto terminal = choose_terminal(screen)) return terminal;
        if (isatty(STDIN_FILENO)) return nullptr;
    } else if (display == "headless") {
        return std::make_unique<HeadlessBackend>(screen);
    } else if (!display.empty()) {
        std::fprintf(stderr, _("Quorvik Plus: QUORVIK_DISPLAY is window, terminal or headless, not \"%s\".\n"),
                     display.c_str());
    }
    return choose_by_standard_input(screen);
}

#endif

}  // namespace

namespace {

// The voice stops whenever a key arrives, so that it never runs behind the screen.
int run_with_voice(const ProgramBody& body, Voice& voice) {
    HandlersFromBefore handlers;
    install_stop_handlers();
    install_crash_handlers();
    // The program's screen, as long as it runs: the backend that shows it,
    // made after it, is dropped before it goes, however the run ends.
    VirtualScreen screen;
    std::unique_ptr<Backend> backend = choose_backend(screen);
    if (!backend) return EXIT_FAILURE;
    backend->set_key_arrived_hook([&voice] { voice.stop(); });
    int signal_number = 0;
    {
        Keyboard keyboard(*backend);
        try {
            body(screen, keyboard, voice);
        } catch (const InputEnded& ended) {
            signal_number = ended.signal;
        }
    }
    backend->show(FrameReason::END);
    at_crash.restore = nullptr;
    backend.reset();
    int status = chosen_exit_status >= 0 ? chosen_exit_status : signal_number ? 128 + signal_number : 0;
#ifdef __EMSCRIPTEN__
    page_program_ended(status);
#endif
    return status;
}

}  // namespace

int run_program(ProgramBody body) {
    Voice silent;
    return run_with_voice(body, silent);
}

int run_speaking_program(ProgramBody body) {
    Voice voice;
    start_speech_if_asked(voice);
    int status = run_with_voice(body, voice);
    voice.end();
    return status;
}

void set_exit_status(int status) { chosen_exit_status = status; }
