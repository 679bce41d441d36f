/*
 * Delivers a finished PDF either to a file or to lp, and turns a failure into one line in `error`.
 * The file writer is given the two temporary-file hooks, so the signal handler knows which path to
 * unlink until the file is forgotten.
 */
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
#include "host/whole_file.h"
#include "host/lp_job.h"
#include "worksheet/interruption.h"

namespace worksheet {

namespace {

// Call it straight after the failure: it reads errno, which a later library call may overwrite.
std::string reason(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

bool write_pdf_file(const std::string& path, const std::string& bytes, bool replace, std::string& error) {
    // A signal while it is written removes the temporary file.
    return write_whole_file(path, bytes, replace, "quorvik-worksheet", error, {make_temporary_file, forget_temporary_file});
}

bool print_pdf(const std::string& bytes, const PrintJob& job, std::string& error) {
    std::vector<std::string> options{"-t", job.title, "-n", std::to_string(job.copies)};
    // With no -d, lp picks the default printer itself.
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
    // lp did start, so errno explains nothing here; its own messages are shown instead.
    case LpOutcome::refused:
        break;
    }
    error = _("lp did not take the worksheet");
    return false;
}

}  // namespace worksheet
