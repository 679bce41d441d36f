#include "host/child_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "core/backend.h"

#ifdef __EMSCRIPTEN__
#include "host/web_page.h"

// In a page every program of the product is a module of the page, known by its file name.
bool run_and_wait(Backend& backend, const std::string& program, const std::vector<std::string>&, const std::string&) {
    std::size_t slash = program.rfind('/');
    backend.suspend();
    bool started = page_run_program(slash == std::string::npos ? program : program.substr(slash + 1));
    backend.resume();
    errno = started ? 0 : ENOENT;
    return started;
}

#else

namespace {

// The child tells an exec that failed through a pipe that closes on a good exec.
[[noreturn]] void start_child(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& directory, int report_fd) {
    std::signal(SIGPIPE, SIG_DFL);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (directory.empty() || chdir(directory.c_str()) == 0) execv(program.c_str(), argv.data());
    int error = errno;
    ssize_t ignored = write(report_fd, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

}  // namespace

bool run_and_wait(Backend& backend, const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& directory) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    std::fflush(nullptr);
    backend.suspend();
    pid_t child = fork();
    if (child == 0) start_child(program, arguments, directory, report[1]);
    int error = child < 0 ? errno : 0;
    close(report[1]);
    if (child > 0) {
        int reported = 0;
        ssize_t n;
        do n = read(report[0], &reported, sizeof reported);
        while (n < 0 && errno == EINTR);
        if (n == static_cast<ssize_t>(sizeof reported)) error = reported;
        int status = 0;
        // A stop signal only sets a flag, and may have been sent to this
        // program alone: the child gets it too (one come while it started
        // included), and the program ends after it.
        for (int passed_on = 0;;) {
            if (stop_signal && stop_signal != passed_on) {
                passed_on = stop_signal;
                kill(child, passed_on);
            }
            if (waitpid(child, &status, 0) >= 0 || errno != EINTR) break;
        }
    }
    close(report[0]);
    backend.resume();
    errno = error;
    return error == 0;
}

#endif

std::string own_directory() {
    std::vector<char> buffer(4096);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return ".";
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}
