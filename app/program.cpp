#include "app/program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/speech_start.h"
#include "core/backend.h"
#include "core/headless.h"
#include "core/keyboard.h"
#include "speech/speech.h"
#ifdef __EMSCRIPTEN__
#include "display/web/web.h"
#include "host/web_page.h"
#else
#include "display/terminal/terminal.h"
#include "display/window/window.h"
#endif

namespace {

int chosen_exit_status = -1;

extern "C" void note_stop_signal(int signal_number) { stop_signal = signal_number; }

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
bool choose_backend() {
    std::string why_not;
    if (auto page = WebBackend::open(virtual_screen(), why_not)) {
        set_backend(std::move(page));
        return true;
    }
    std::fprintf(stderr, "Quorvik Plus cannot draw on the page: %s.\n", why_not.c_str());
    set_backend(std::make_unique<HeadlessBackend>(virtual_screen()));
    return true;
}

#else

// On a terminal that cannot show the screen there is no display at all: the
// frames would run together on it.
bool choose_terminal() {
    std::string why_not;
    if (auto terminal = TerminalBackend::open(virtual_screen(), why_not)) {
        set_backend(std::move(terminal));
        return true;
    }
    std::fprintf(stderr, "%s\n", why_not.c_str());
    return false;
}

// Terminal when standard input is one, else headless frames.
bool choose_by_standard_input() {
    if (isatty(STDIN_FILENO)) return choose_terminal();
    set_backend(std::make_unique<HeadlessBackend>(virtual_screen()));
    return true;
}

// QUORVIK_DISPLAY: window, terminal or headless; unset, by standard input.
// False when no display can show the program.
bool choose_backend() {
    const char* chosen = std::getenv("QUORVIK_DISPLAY");
    std::string display = chosen ? chosen : "";
    if (display == "window") {
        std::string why_not;
        if (auto window = WindowBackend::open(virtual_screen(), why_not)) {
            set_backend(std::move(window));
            return true;
        }
        std::fprintf(stderr, "Quorvik Plus cannot open its window: %s.\n%s\n", why_not.c_str(),
                     isatty(STDIN_FILENO) ? "It runs in the terminal instead." : "It runs without a window.");
    } else if (display == "terminal") {
        if (choose_terminal()) return true;
        if (isatty(STDIN_FILENO)) return false;
    } else if (display == "headless") {
        set_backend(std::make_unique<HeadlessBackend>(virtual_screen()));
        return true;
    } else if (!display.empty()) {
        std::fprintf(stderr, "Quorvik Plus: QUORVIK_DISPLAY is window, terminal or headless, not \"%s\".\n",
                     display.c_str());
    }
    return choose_by_standard_input();
}

#endif

}  // namespace

int run_program(void (*body)()) {
    install_stop_handlers();
    if (!choose_backend()) return EXIT_FAILURE;
    int signal_number = 0;
    try {
        body();
    } catch (const InputEnded& ended) {
        signal_number = ended.signal;
    }
    backend().show(FrameReason::END);
    clear_backend();
    int status = chosen_exit_status >= 0 ? chosen_exit_status : signal_number ? 128 + signal_number : 0;
#ifdef __EMSCRIPTEN__
    page_program_ended(status);
#endif
    return status;
}

int run_speaking_program(void (*body)()) {
    start_speech_if_asked();
    set_key_arrived_hook(stop_speaking);
    int status = run_program(body);
    set_key_arrived_hook(nullptr);
    end_speech();
    return status;
}

void set_exit_status(int status) { chosen_exit_status = status; }
