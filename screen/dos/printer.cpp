#include "screen/dos/printer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "screen/host_files.h"
#include "screen/text.h"

namespace {

constexpr char FORM_FEED = '\f';

void append_to_file(const char* path, std::string_view bytes) {
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    write_all(fd, bytes);
    close(fd);
}

const char* printer_file() {
    const char* file = std::getenv("QUORVIK_PRINTER");
    return file && *file ? file : nullptr;
}

// Hands one page to `lp` on its standard input; true when lp took it.
// lp's own messages would land on the tutor's screen: they go nowhere.
bool send_to_lp(std::string_view page) {
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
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
    // An lp that is missing or gives up early must not take the tutor with it.
    void (*previous)(int) = signal(SIGPIPE, SIG_IGN);
    bool written = write_all(pipe_ends[1], page);
    close(pipe_ends[1]);
    signal(SIGPIPE, previous);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
        if (send_to_lp(text)) return;
        // No lp, or lp refused the job: the page is kept, so no worksheet is lost.
        append_to_file(PRINTER_FALLBACK_FILE, std::string(text) + FORM_FEED);
    }

private:
    std::string page_;
};

Spooler spooler;

}  // namespace

void printer_write(std::string_view bytes) {
    if (const char* file = printer_file()) {
        append_to_file(file, bytes);
        return;
    }
    spooler.write(bytes);
}

void printer_flush() {
    if (!printer_file()) spooler.end_page();
}

bool is_printer_device(std::string_view name) {
    std::string upper = upper_case(name);
    return upper == "PRN" || upper == "LPT1";
}
