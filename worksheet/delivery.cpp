#include "worksheet/delivery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "screen/host_files.h"

extern char** environ;

namespace worksheet {

namespace {

std::string directory_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reason(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

bool write_pdf_file(const std::string& path, const std::string& bytes, bool replace, std::string& error) {
    if (!replace && access(path.c_str(), F_OK) == 0) {
        error = path + " exists; --force replaces it";
        return false;
    }
    std::string temporary = directory_of(path) + "/.quorvik-worksheet-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = reason("cannot write in " + directory_of(path));
        return false;
    }
    // The file gets the permissions any new file of the user gets.
    mode_t mask = umask(0);
    umask(mask);
    bool written = write_all(fd, bytes) && fchmod(fd, 0666 & ~mask) == 0 && fsync(fd) == 0;
    int saved = errno;
    if (close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (!written) {
        unlink(temporary.c_str());
        errno = saved;
        error = reason("cannot write " + path);
        return false;
    }
    // Without --force the link fails on a file made meanwhile, which stays as it is.
    bool placed = replace ? rename(temporary.c_str(), path.c_str()) == 0 : link(temporary.c_str(), path.c_str()) == 0;
    saved = errno;
    if (!replace || !placed) unlink(temporary.c_str());
    if (!placed) {
        errno = saved;
        error = saved == EEXIST ? path + " exists; --force replaces it" : reason("cannot write " + path);
        return false;
    }
    return true;
}

bool print_pdf(const std::string& bytes, const std::string& title, std::string& error) {
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        error = reason("cannot start lp");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    const char* arguments[] = {"lp", "-t", title.c_str(), nullptr};
    pid_t pid = 0;
    int failure = posix_spawnp(&pid, "lp", &actions, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[0]);
    if (failure != 0) {
        close(pipe_ends[1]);
        errno = failure;
        error = reason("cannot start lp");
        return false;
    }
    // An lp that stops reading early must not end this program unheard.
    std::signal(SIGPIPE, SIG_IGN);
    bool written = write_all(pipe_ends[1], bytes);
    close(pipe_ends[1]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) break;
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "lp did not take the worksheet";
        return false;
    }
    return true;
}

}  // namespace worksheet
