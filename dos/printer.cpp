#include "dos/printer.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "host/host_files.h"

#ifdef __EMSCRIPTEN__
#include "host/web_page.h"
#else
#include "host/lp_job.h"
#include "host/text_page.h"
#endif

namespace {

constexpr char FORM_FEED = '\f';

const char* printer_file() {
    const char* file = std::getenv("QUORVIK_PRINTER");
    return file && *file ? file : nullptr;
}

bool only_blanks(std::string_view text) {
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch))) return false;
    return true;
}

}  // namespace

// Pages the printer did not take are kept in the fallback file, so no
// worksheet is lost; when even that fails, the report says why.
void Printer::keep_in_fallback_file(std::string_view bytes) {
    if (append_to_file(PRINTER_FALLBACK_FILE, bytes))
        report_.kept_in_fallback_file = true;
    else
        report_.lost_error = errno ? errno : EIO;
}

// The page goes out as one job; the job's end ejects it, so the form
// feed itself is not sent. Line ends left at the top of a page (the
// rest of an ECHO after the form feed) are not printed.
void Printer::end_page() {
    std::string page;
    page.swap(page_);
    std::size_t start = page.find_first_not_of("\r\n");
    if (start == std::string::npos || only_blanks(page)) return;
    std::string_view text = std::string_view(page).substr(start);
#ifdef __EMSCRIPTEN__
    // In a page the printer is the browser's print dialog.
    page_print(std::string(text));
#else
    // lp's own messages would land on the tutor's screen: they go nowhere.
    std::vector<std::string> options{"-s", "-t", job_title_};
    for (std::string& option : text_page_options(system_paper_size())) options.push_back(std::move(option));
    if (send_to_lp(text, options, LpMessages::silenced) != LpOutcome::taken)
        keep_in_fallback_file(std::string(text) + FORM_FEED);
#endif
}

void Printer::write(std::string_view bytes) {
    if (const char* file = printer_file()) {
        if (!append_to_file(file, bytes)) keep_in_fallback_file(bytes);
        return;
    }
    for (char ch : bytes) {
        if (ch == FORM_FEED)
            end_page();
        else
            page_ += ch;
    }
}

void Printer::flush() {
    if (!printer_file()) end_page();
}

PrinterReport Printer::take_report() {
    PrinterReport taken = report_;
    report_ = PrinterReport{};
    return taken;
}

bool is_printer_device(std::string_view name) {
    std::string upper = upper_case(name);
    return upper == "PRN" || upper == "LPT1";
}
