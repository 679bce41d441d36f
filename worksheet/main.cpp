// quorvik-worksheet: a tutor's 20-question worksheet as a PDF page to print,
// with the answer key on a page of its own for the teacher.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/words.h"
#include "shell/pupil_records.h"
#include "worksheet/delivery.h"
#include "worksheet/interruption.h"
#include "worksheet/operations.h"
#include "worksheet/options.h"
#include "worksheet/page.h"
#include "worksheet/paper.h"

namespace {

constexpr int FAILED = 1;
constexpr int BAD_ARGUMENTS = 2;

int fail(const std::string& message, int status) {
    std::fprintf(stderr, _("quorvik-worksheet: %s%s\n"), message.c_str(),
                 status == BAD_ARGUMENTS ? _(" (see quorvik-worksheet --help)") : "");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    start_words();
    // Past a file-size limit a write fails and says so, rather than the signal leaving half a sheet.
    std::signal(SIGXFSZ, SIG_IGN);
    using namespace worksheet;
    std::string error;
    auto options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return fail(error, BAD_ARGUMENTS);
    if (options->help || options->version) {
        std::fputs(options->help ? translated(HELP_TEXT) : VERSION_TEXT, stdout);
        return 0;
    }
    if (!options->test_number_note.empty()) std::fprintf(stderr, "%s\n", options->test_number_note.c_str());
    const Operation& operation = *find_operation(options->tutor);
    if (!options->for_pupil.empty()) {
        // The pupil's level and place on the path, and the error its answers name.
        auto answers = shell::recorded_answers_of(options->for_pupil, options->tutor, error);
        if (!answers) return fail(error, FAILED);
        std::string not_shown;
        options->sheet = pupil::sheet_for_pupil(operation.id, *answers, std::time(nullptr), not_shown);
        if (!not_shown.empty())
            std::fprintf(stderr, _("quorvik-worksheet: %s cannot show at level %d: the sheet is of the skill %s is learning\n"),
                         not_shown.c_str(), options->sheet.level, options->for_pupil.c_str());
        if (options->output.empty() && !options->print) options->output = default_output(*options, options->sheet);
    }
    WorksheetDocument document{&operation,
                               options->test_number,
                               worksheet_problems(operation, options->test_number, options->sheet),
                               choose_paper(options->paper),
                               options->answers,
                               options->sheet};
    end_cleanly_on_signals();
    std::string pdf = draw_worksheet_pdf(document);
    if (pdf.empty()) return fail(_("the PDF could not be drawn"), FAILED);
    bool delivered = options->print ? print_pdf(pdf, {worksheet_title(document), options->printer, options->copies}, error)
                                    : write_pdf_file(options->output, pdf, options->force, error);
    if (!delivered) return fail(error, FAILED);
    // The pupil named (QUORVIK_PUPIL) has the sheet among their records.
    shell::record_printed_if_asked(options->tutor, options->test_number, "PDF");
    return 0;
}
