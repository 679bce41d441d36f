#include "worksheet/interruption.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/lp_job.h"

namespace worksheet {

namespace {

// SIGPIPE too: standard output or lp gone ends the program as a kill would.
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The temporary file's path, set and cleared only while the signals wait.
char temporary_path[PATH_MAX];
volatile sig_atomic_t have_temporary = 0;

// Only what is safe in a signal handler: unlink, kill, _exit.
void end_on_signal(int signal) {
    if (have_temporary) unlink(temporary_path);
    if (int lp = running_lp_group(); lp > 0) kill(-lp, SIGKILL);
    _exit(128 + signal);
}

// While one lives, the ending signals wait until it is gone.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : ENDING_SIGNALS) sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace

void end_cleanly_on_signals() {
    struct sigaction action {};
    action.sa_handler = end_on_signal;
    sigfillset(&action.sa_mask);
    for (int signal : ENDING_SIGNALS) sigaction(signal, &action, nullptr);
}

int make_temporary_file(std::string& path_template) {
    if (path_template.size() >= sizeof temporary_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    SignalsHeld held;
    int fd = mkstemp(path_template.data());
    if (fd >= 0) {
        std::memcpy(temporary_path, path_template.c_str(), path_template.size() + 1);
        have_temporary = 1;
    }
    return fd;
}

void forget_temporary_file() {
    SignalsHeld held;
    have_temporary = 0;
}

}  // namespace worksheet
