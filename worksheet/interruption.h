// Ctrl-C, a hang-up, a kill or a reader gone (SIGPIPE) while a worksheet is
// written or printed: the program ends with status 128 + the signal, and
// leaves nothing of its own behind, neither a half-written temporary file
// nor an lp still running.
#pragma once

#include <string>

namespace worksheet {

// Installs the handlers for SIGINT, SIGTERM, SIGHUP and SIGPIPE.
void end_cleanly_on_signals();

// mkstemp on the template, the file then removed if a signal ends the
// program before forget_temporary_file; -1 (errno set) when no file was made.
int make_temporary_file(std::string& path_template);

// The temporary file is gone or in its place: a signal leaves it alone.
void forget_temporary_file();

}  // namespace worksheet
