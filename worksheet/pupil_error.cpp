/*
 * Runs quorvik-report diagnose as a child process and takes the error's id from the first line it
 * prints. pupil_error builds the command and reads the result; output_of starts the child, drains
 * its pipe and then collects its exit status. When the start fails, errno carries the reason from
 * one to the other.
 */
#include "worksheet/pupil_error.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/text.h"
#include "core/words.h"
#include "host/child_program.h"

extern char** environ;

namespace worksheet {

namespace {

// quorvik-report beside this program (the build's, the package's), else on PATH.
std::string report_program() {
    std::string beside = own_directory() + "/quorvik-report";
    // A name without a slash makes posix_spawnp search PATH.
    return access(beside.c_str(), X_OK) == 0 ? beside : "quorvik-report";
}

// The program's standard output; its standard error stays the worksheet's.
bool output_of(const std::vector<std::string>& command, std::string& out, int& status) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int failure = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process holds the write end, the read below would never see the end of the
    // output.
    close(pipe_ends[1]);
    if (failure == 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0) out.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipe_ends[0]);
    if (failure != 0) {
        // posix_spawnp returns its error instead of setting errno, which pupil_error puts in its
        // message.
        errno = failure;
        return false;
    }
    // Waiting comes after the reading: a child blocked on a full pipe would never exit.
    int wait_status = 0;
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by signal 9 gives 137, so a crash is never taken for success.
    status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    return true;
}

}  // namespace

std::optional<std::string> pupil_error(const std::string& tutor, const std::string& pupil, std::string& why_not) {
    std::string out;
    int status = 0;
    if (!output_of({report_program(), "diagnose", "--pupil", pupil, "--tutor", tutor}, out, status)) {
        why_not = format_text(_("quorvik-report could not be started: %s"), std::strerror(errno));
        return std::nullopt;
    }
    if (status != 0) {
        why_not = format_text(_("the records of %s could not be read"), pupil.c_str());
        return std::nullopt;
    }
    // OPERATION<TAB>ID<TAB>...: the first line's second field.
    std::size_t tab = out.find('\t');
    // Both tabs are needed. In subtraction<TAB>sub-borrow-no-decrement<TAB> they stand at 11 and
    // 35, and the id is the 23 characters from 12.
    std::size_t end = tab == std::string::npos ? tab : out.find('\t', tab + 1);
    if (end == std::string::npos) {
        why_not = format_text(_("no systematic error is named for %s in %s"), pupil.c_str(), tutor.c_str());
        return std::nullopt;
    }
    return out.substr(tab + 1, end - tab - 1);
}

}  // namespace worksheet
