// The printer: PRN (the standard printer stream) and LPT1 are the same printer.
//
// Where its output goes:
//  - QUORVIK_PRINTER set and not empty: every byte is appended to that file
//    as it is written.
//  - otherwise, with `lp` on the PATH: one print job per page. The bytes are
//    kept until a form feed or printer_flush ends the page, then handed to
//    `lp` (started directly, no shell) as one job, titled as
//    printer_job_title says, on the 80-column page of screen/text_page.h
//    on the system's paper. A job of nothing but
//    blanks and line ends is not sent, so there is never a blank page.
//    When `lp` fails, or has not taken the job within LP_PATIENCE_SECONDS
//    (screen/lp_job.h), the job is appended to PRINTER_FALLBACK_FILE.
//  - in the web edition, in place of `lp`: each page goes to the page's
//    print dialog, and window.quorvik.printed() lists it.
//  - with no `lp` on the PATH, or a QUORVIK_PRINTER file that cannot be
//    written: the bytes are appended to PRINTER_FALLBACK_FILE in the
//    current directory.
// Nothing is shown on the screen while printing; printer_report tells
// afterwards what became of the pages.
#pragma once

#include <string_view>

#include "dos/command_output.h"

inline constexpr const char* PRINTER_FALLBACK_FILE = "printer-output.txt";

// What became of the printer output since the last take_printer_report.
struct PrinterReport {
    bool kept_in_fallback_file = false;  // some pages went to PRINTER_FALLBACK_FILE
    int lost_error = 0;                  // errno of pages that went nowhere; 0 when none did
};
PrinterReport take_printer_report();

// The title the spooler lists the jobs under from now on.
void printer_job_title(std::string_view title);

void printer_write(std::string_view bytes);
// Flushes the standard printer stream; with `lp` this ends the job.
void printer_flush();

// PRN or LPT1, in any case: the names of the printer.
bool is_printer_device(std::string_view name);

class PrinterOutput : public CommandOutput {
public:
    void write(std::string_view bytes) override { printer_write(bytes); }
};
