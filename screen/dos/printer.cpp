#include "screen/dos/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "screen/host_files.h"
#include "screen/text.h"

#ifdef __EMSCRIPTEN__
#include "screen/web_page.h"
#endif

namespace {

constexpr char FORM_FEED = '\f';

PrinterReport report;

// False, with errno, when the bytes did not all reach the file.
bool append_to_file(const char* path, std::string_view bytes) {
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = write_all(fd, bytes);
    int error = errno;
    bool closed = close(fd) == 0;
    if (!written) errno = error;
    return written && closed;
}

// Pages the printer did not take are kept in the fallback file, so no
// worksheet is lost; when even that fails, the report says why.
void keep_in_fallback_file(std::string_view bytes) {
    if (append_to_file(PRINTER_FALLBACK_FILE, bytes))
        report.kept_in_fallback_file = true;
    else
        report.lost_error = errno ? errno : EIO;
}

const char* printer_file() {
    const char* file = std::getenv("QUORVIK_PRINTER");
    return file && *file ? file : nullptr;
}

using Clock = std::chrono::steady_clock;

int milliseconds_left(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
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
        if (errno == EAGAIN && poll(&ready, 1, milliseconds_left(deadline)) == 0) return false;
    }
    return true;
}

// Waits for lp to end until the deadline; an lp that has not ended by then
// is hung, and it and anything it started are killed.
bool ended_well_before(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    for (;;) {
        pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR) return false;
        if (milliseconds_left(deadline) == 0) break;
        poll(nullptr, 0, 10);
    }
    kill(-pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

// Hands one page to `lp` on its standard input; true when lp took it within
// LP_PATIENCE_SECONDS. lp's own messages would land on the tutor's screen:
// they go nowhere.
bool send_to_lp(std::string_view page) {
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);  // its own group, so that a hung lp is killed whole
        dup2(pipe_ends[0], STDIN_FILENO);
        int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
        }
        signal(SIGPIPE, SIG_DFL);
        execlp("lp", "lp", "-s", "-t", "Quorvik Plus worksheet", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[0]);
    if (pid < 0) {
        close(pipe_ends[1]);
        return false;
    }
    setpgid(pid, pid);
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(LP_PATIENCE_SECONDS);
    // An lp that is missing or gives up early must not take the tutor with it.
    void (*previous)(int) = signal(SIGPIPE, SIG_IGN);
    fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK);
    bool written = write_before(pipe_ends[1], page, deadline);
    close(pipe_ends[1]);
    signal(SIGPIPE, previous);
    bool ended_well = ended_well_before(pid, deadline);
    return written && ended_well;
}

bool only_blanks(std::string_view text) {
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch))) return false;
    return true;
}

// The page being gathered for lp, until a form feed or a flush ends it.
class Spooler {
public:
    ~Spooler() { end_page(); }

    void write(std::string_view bytes) {
        for (char ch : bytes) {
            if (ch == FORM_FEED)
                end_page();
            else
                page_ += ch;
        }
    }

    // The page goes out as one job; the job's end ejects it, so the form
    // feed itself is not sent. Line ends left at the top of a page (the
    // rest of an ECHO after the form feed) are not printed.
    void end_page() {
        std::string page;
        page.swap(page_);
        std::size_t start = page.find_first_not_of("\r\n");
        if (start == std::string::npos || only_blanks(page)) return;
        std::string_view text = std::string_view(page).substr(start);
#ifdef __EMSCRIPTEN__
        // In a page the printer is the browser's print dialog.
        page_print(std::string(text));
        return;
#endif
        if (send_to_lp(text)) return;
        keep_in_fallback_file(std::string(text) + FORM_FEED);
    }

private:
    std::string page_;
};

Spooler spooler;

}  // namespace

void printer_write(std::string_view bytes) {
    if (const char* file = printer_file()) {
        if (!append_to_file(file, bytes)) keep_in_fallback_file(bytes);
        return;
    }
    spooler.write(bytes);
}

void printer_flush() {
    if (!printer_file()) spooler.end_page();
}

PrinterReport take_printer_report() {
    PrinterReport taken = report;
    report = PrinterReport{};
    return taken;
}

bool is_printer_device(std::string_view name) {
    std::string upper = upper_case(name);
    return upper == "PRN" || upper == "LPT1";
}
