#include "host/lp_job.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The lp at work: static, as the program's signal handlers read it to stop it.
volatile std::sig_atomic_t lp_group = 0;

int milliseconds_left(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Past the deadline this is 0, since poll takes a negative time as a wait without end.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Writes to a pipe set not to block, until the deadline.
bool write_before(int fd, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN) return false;
        pollfd ready{fd, POLLOUT, 0};
        // A full pipe is waited on until there is room; 0 from poll means the deadline came first.
        if (errno == EAGAIN && poll(&ready, 1, milliseconds_left(deadline)) == 0) return false;
    }
    return true;
}

// Waits for lp to end until the deadline; an lp that has not ended by then
// is killed with its whole group.
LpOutcome wait_until(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    for (;;) {
        pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? LpOutcome::taken : LpOutcome::refused;
        if (ended < 0 && errno != EINTR) return LpOutcome::refused;
        if (milliseconds_left(deadline) == 0) break;
        poll(nullptr, 0, 10);
    }
    // The negative number addresses the group, whose id is lp's pid because start_lp asked for
    // group 0.
    kill(-pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return LpOutcome::hung;
}

// lp in a group of its own, so that a hung lp is killed whole; SIGPIPE as
// lp expects it, whatever this program does with it.
pid_t start_lp(int input, const std::vector<std::string>& options, LpMessages messages) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, input, STDIN_FILENO);
    if (messages == LpMessages::silenced) {
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv{const_cast<char*>("lp")};
    for (const std::string& option : options) argv.push_back(const_cast<char*>(option.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int failure = posix_spawnp(&pid, "lp", &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns its error instead of setting errno; it is put there for send_to_lp,
    // which saves it before calling close.
    errno = failure;
    return failure == 0 ? pid : -1;
}

}  // namespace

LpOutcome send_to_lp(std::string_view bytes, const std::vector<std::string>& options, LpMessages messages) {
    int pipe_ends[2];
    // With close-on-exec lp does not inherit the write end, which would keep its input from ever
    // ending.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) return LpOutcome::not_started;
    pid_t pid = start_lp(pipe_ends[0], options, messages);
    int failure = errno;
    // This program must not keep a read end itself, or writes after lp has quit would fill the
    // pipe instead of failing.
    close(pipe_ends[0]);
    if (pid < 0) {
        close(pipe_ends[1]);
        errno = failure;
        return LpOutcome::not_started;
    }
    lp_group = pid;
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(LP_PATIENCE_SECONDS);
    // An lp that gives up early must not end this program unheard.
    void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
    fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK);
    bool written = write_before(pipe_ends[1], bytes, deadline);
    close(pipe_ends[1]);
    std::signal(SIGPIPE, previous);
    LpOutcome outcome = wait_until(pid, deadline);
    lp_group = 0;
    // An exit status of 0 does not count when part of the bytes never went into the pipe.
    return outcome == LpOutcome::taken && !written ? LpOutcome::refused : outcome;
}

int running_lp_group() { return lp_group; }
