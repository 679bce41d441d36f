// The printer: PRN (the standard printer stream) and LPT1 are the same printer.
//
// Where its output goes:
//  - QUORVIK_PRINTER set and not empty: every byte is appended to that file
//    as it is written.
//  - otherwise, with `lp` on the PATH: one print job per page. The bytes are
//    kept until a form feed or flush ends the page, then handed to
//    `lp` (started directly, no shell) as one job, titled as
//    job_title says, on the 80-column page of screen/text_page.h
//    on the system's paper. A job of nothing but
//    blanks and line ends is not sent, so there is never a blank page.
//    When `lp` fails, or has not taken the job within LP_PATIENCE_SECONDS
//    (screen/lp_job.h), the job is appended to PRINTER_FALLBACK_FILE.
//  - in the web edition, in place of `lp`: each page goes to the page's
//    print dialog, and window.quorvik.printed() lists it.
//  - with no `lp` on the PATH, or a QUORVIK_PRINTER file that cannot be
//    written: the bytes are appended to PRINTER_FALLBACK_FILE in the
//    current directory.
// Nothing is shown on the screen while printing; take_report tells
// afterwards what became of the pages.
#pragma once

#include <string>
#include <string_view>

#include "dos/command_output.h"

inline constexpr const char* PRINTER_FALLBACK_FILE = "printer-output.txt";

// What became of the printer output since the last take_report.
struct PrinterReport {
    bool kept_in_fallback_file = false;  // some pages went to PRINTER_FALLBACK_FILE
    int lost_error = 0;                  // errno of pages that went nowhere; 0 when none did
};

// PRN or LPT1, in any case: the names of the printer.
bool is_printer_device(std::string_view name);

// The printer of one program: the page being gathered for lp, the title of
// its jobs, and what became of the pages.
class Printer {
public:
    Printer() = default;
    ~Printer() { end_page(); }
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    PrinterReport take_report();
    // The title the spooler lists the jobs under from now on.
    void job_title(std::string_view title) { job_title_ = title; }
    void write(std::string_view bytes);
    // Flushes the standard printer stream; with `lp` this ends the job.
    void flush();

private:
    void end_page();
    void keep_in_fallback_file(std::string_view bytes);

    PrinterReport report_;
    std::string job_title_ = "Quorvik Plus";
    std::string page_;  // gathered for lp until a form feed or a flush ends it
};

class PrinterOutput : public CommandOutput {
public:
    explicit PrinterOutput(Printer& printer) : printer_(printer) {}
    void write(std::string_view bytes) override { printer_.write(bytes); }

private:
    Printer& printer_;
};
