#include "screen/program.h"

#include <csignal>
#include <unistd.h>

#include "screen/backend.h"
#include "screen/headless.h"
#include "screen/terminal.h"

namespace {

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

void choose_backend() {
    if (isatty(STDIN_FILENO)) {
        if (auto terminal = TerminalBackend::open()) {
            set_backend(std::move(terminal));
            return;
        }
    }
    set_backend(std::make_unique<HeadlessBackend>());
}

}  // namespace

int run_program(void (*body)()) {
    install_stop_handlers();
    choose_backend();
    int signal_number = 0;
    try {
        body();
    } catch (const InputEnded& ended) {
        signal_number = ended.signal;
    }
    backend().show(FrameReason::END);
    clear_backend();
    return signal_number ? 128 + signal_number : 0;
}
