#include "shell/worksheet.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "core/text.h"
#include "core/virtual_screen.h"
#include "core/words.h"
#include "dos/drives.h"
#include "dos/printer.h"
#include "host/host_files.h"
#include "shell/lists.h"
#include "shell/tutor.h"
#include "shell/windows.h"

namespace shell {

namespace {

constexpr int PROBLEMS_PER_ROW = 4;

// The two ways differ only in the blanks before TEST.
const char* const STANDARD_HEADER = N_("NAME:____________________________           TEST # %d   SKILL %d\n\n");
const char* const LASER_HEADER = N_("NAME:____________________________             TEST # %d   SKILL %d\n\n");

// A number right-aligned in a field of 4 (or, for a divisor, 3) characters.
std::string field(int value, int width) {
    std::string text;
    if (width >= 4 && value < 1000) text += ' ';
    if (value < 100) text += ' ';
    if (value < 10) text += ' ';
    return text + digit_text(value);
}

// Problem numbers from 10 on take one blank less, so every block keeps its width.
std::string number_label(int j, const char* below_ten, const char* from_ten) {
    return format_text(j < 10 ? below_ten : from_ten, j);
}

// Problems n to n + 3 with the divisor outside the bracket.
std::string division_row(const ProblemLists& lists, int n) {
    std::string row = "          _______              _______";
    row += "              _______              _______\n";
    for (int j = n; j < n + PROBLEMS_PER_ROW; ++j) {
        Problem p = lists.problem(BoardKind::DIVISION, j - 1);
        row += number_label(j, "   %d. ", "  %d. ");
        row += field(p.bottom, 3);
        row += " ) ";
        row += field(p.top, 4);
        row += "     ";
    }
    return row + "\n\n\n\n\n\n\n\n";
}

// Problems n to n + 3, the larger number on top, the sign before the bottom number.
std::string column_row(const ProblemLists& lists, int n, const char* sign) {
    std::string top, bottom;
    for (int j = n; j < n + PROBLEMS_PER_ROW; ++j) {
        Problem p = lists.problem(BoardKind::COLUMNS, j - 1);
        bool first = j == n;
        top += first ? number_label(j, "       %d.  ", "      %d.  ")
                     : number_label(j, "          %d.   ", "         %d.   ");
        top += field(p.top, 4);
        bottom += first ? std::string("         ") + sign + " " : std::string("            ") + " " + sign + " ";
        bottom += field(p.bottom, 4);
    }
    std::string row = top + "\n" + bottom + "\n";
    row += "        ---------          --------           ";
    row += "--------           ---------\n\n\n\n\n\n\n\n";
    return row;
}

std::string worksheet_text(const Tutor& tutor, const ProblemLists& lists, const char* header) {
    std::string text = format_text(translated(header), lists.test_number, lists.level);
    text += "\n\n\n";
    for (int n = 1; n <= WORKSHEET_PROBLEMS; n += PROBLEMS_PER_ROW)
        text += tutor.operation.board == BoardKind::DIVISION ? division_row(lists, n)
                                                             : column_row(lists, n, tutor.operation.sign);
    return text;
}

// What the printer did with the worksheet just printed, for the menu screen.
std::string printer_note(Printer& printer) {
    PrinterReport report = printer.take_report();
    if (report.lost_error)
        return format_text(_("The worksheet was not printed or kept: %s."), std::strerror(report.lost_error));
    if (report.kept_in_fallback_file)
        return format_text(_("The worksheet did not reach the printer: it is in %s."), PRINTER_FALLBACK_FILE);
    return "";
}

// PRTCR.DAT is a DOS text file: every line ends in carriage return and line feed.
std::string with_dos_line_ends(const std::string& text) {
    std::string stored;
    for (char ch : text) {
        if (ch == '\n') stored += '\r';
        stored += ch;
    }
    return stored;
}

}  // namespace

std::string print_standard_worksheet(TutorScreen& screen, const ProblemLists& lists) {
    Printer& printer = screen.console().printer;
    printer.take_report();
    printer.job_title(worksheet_title(screen.tutor().operation, lists.test_number));
    printer.write(worksheet_text(screen.tutor(), lists, STANDARD_HEADER));
    printer.flush();
    return printer_note(printer);
}

std::string print_laser_worksheet(TutorScreen& screen, const ProblemLists& lists) {
    Printer& printer = screen.console().printer;
    printer.take_report();
    printer.job_title(worksheet_title(screen.tutor().operation, lists.test_number));
    // Any spelling of the name finds the one file that TYPE prints; a new one is made in capitals.
    std::optional<std::string> name = host_path("PRTCR.DAT");
    if (!name) errno = ENODEV;
    if (name && replace_file(*name, with_dos_line_ends(worksheet_text(screen.tutor(), lists, LASER_HEADER)))) {
        screen.run_command("TYPE PRTCR.DAT>LPT1");
        screen.run_command("ECHO \f>LPT1");
        return printer_note(printer);
    }
    // What is in the file is some other worksheet, or part of this one: it is not printed.
    std::string note = format_text(_("Error opening file PRTCR.DAT (%s): nothing printed."), std::strerror(errno));
    screen.write_console(_("Error opening file PRTCR.DAT\n"));
    // Nothing to print: a form feed alone would only eject a blank sheet.
    return note;
}

}  // namespace shell
