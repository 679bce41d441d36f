// Where a finished PDF goes: a file of its own, or one job to the printer.
#pragma once

#include <string>

namespace worksheet {

// Writes the bytes to the file as a whole: a temporary file beside it is
// filled and then put in its place, so a failed run leaves no half a PDF.
// Without `replace` an existing file is kept and the write fails. A device
// or a pipe (/dev/stdout, a FIFO) is written into in place.
// On failure, `error` says why in one line.
bool write_pdf_file(const std::string& path, const std::string& bytes, bool replace, std::string& error);

// How the job is printed: its title, the printer (empty: the default one)
// and the number of copies.
struct PrintJob {
    std::string title;
    std::string printer;
    int copies = 1;
};

// Hands the bytes to `lp` as one job; true when lp took the job within
// LP_PATIENCE_SECONDS. lp's own messages reach the teacher.
bool print_pdf(const std::string& bytes, const PrintJob& job, std::string& error);

}  // namespace worksheet
