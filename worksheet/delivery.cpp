#include "worksheet/delivery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/text.h"
#include "core/words.h"
#include "host/host_files.h"
#include "host/lp_job.h"
#include "worksheet/interruption.h"

namespace worksheet {

namespace {

std::string directory_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// What is not a plain file (a device, a pipe) is written into as it is, as cp
// does: a rename would put a plain file in place of /dev/null, a FIFO or a
// terminal. A directory refuses to be opened.
bool write_in_place(const std::string& path, const std::string& bytes, std::string& error) {
    int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    bool written = fd >= 0 && write_all(fd, bytes);
    int saved = errno;
    if (fd >= 0 && close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    errno = saved;
    if (!written) error = reason(format_text(_("cannot write %s"), path.c_str()));
    return written;
}

}  // namespace

bool write_pdf_file(const std::string& path, const std::string& bytes, bool replace, std::string& error) {
    if (!replace && access(path.c_str(), F_OK) == 0) {
        error = format_text(_("%s exists; --force replaces it"), path.c_str());
        return false;
    }
    struct stat target {};
    if (stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
        return write_in_place(path, bytes, error);
    std::string temporary = directory_of(path) + "/.quorvik-worksheet-XXXXXX";
    int fd = make_temporary_file(temporary);
    if (fd < 0) {
        error = reason(format_text(_("cannot write in %s"), directory_of(path).c_str()));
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
        forget_temporary_file();
        errno = saved;
        error = reason(format_text(_("cannot write %s"), path.c_str()));
        return false;
    }
    // Without --force the link fails on a file made meanwhile, which stays as it is.
    bool placed = replace ? rename(temporary.c_str(), path.c_str()) == 0 : link(temporary.c_str(), path.c_str()) == 0;
    saved = errno;
    if (!replace || !placed) unlink(temporary.c_str());
    forget_temporary_file();
    if (!placed) {
        errno = saved;
        error = saved == EEXIST ? format_text(_("%s exists; --force replaces it"), path.c_str()) : reason(format_text(_("cannot write %s"), path.c_str()));
        return false;
    }
    return true;
}

bool print_pdf(const std::string& bytes, const PrintJob& job, std::string& error) {
    std::vector<std::string> options{"-t", job.title, "-n", std::to_string(job.copies)};
    if (!job.printer.empty()) options.insert(options.end(), {"-d", job.printer});
    switch (send_to_lp(bytes, options, LpMessages::shown)) {
    case LpOutcome::taken:
        return true;
    case LpOutcome::not_started:
        error = reason(_("cannot start lp"));
        return false;
    case LpOutcome::hung:
        error = format_text(_("lp did not take the worksheet within %d seconds"), LP_PATIENCE_SECONDS);
        return false;
    case LpOutcome::refused:
        break;
    }
    error = _("lp did not take the worksheet");
    return false;
}

}  // namespace worksheet
