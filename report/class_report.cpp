// The class report: one A4 page a pupil, drawn with the pen for paper as
// the worksheets are: the pupil's figures, the systematic errors named, then
// for each skill a bar a week of the problems right at the first try. What
// does not fit goes on to a page of the pupil's own that follows.
#include <cstdio>

#include "core/text.h"
#include "core/words.h"
#include "pdf/document.h"
#include "pdf/pages.h"
#include "pdf/pen.h"
#include "report/answer_lines.h"
#include "report/error_descriptions.h"
#include "report/figures.h"
#include "report/problem_skills.h"
#include "report/pupil_errors.h"
#include "host/whole_file.h"
#include "report/records_commands.h"

namespace report {

namespace {

constexpr pdf::Paper PAPER = pdf::A4;
constexpr double MARGIN = 56;
constexpr double LABEL_ROOM = 14;  // from a skill's heading to its tallest bar, room for the bar's figure
constexpr double BAR_AREA_HEIGHT = 22;  // with LABEL_ROOM, all ten skills' charts fit on a page
constexpr int MOST_WEEKS = 12;  // the latest weeks, as many as fit across the page
constexpr double ERROR_INDENT = 14;  // an error's lines under its id
constexpr double ERROR_SIZE = 10, ERROR_LINE = 13;
constexpr pdf::Ink AXIS{0.6, 0.6, 0.6}, BAR{0.16, 0.42, 0.72}, QUIET{0.3, 0.3, 0.3};

void figure_line(const pdf::Pen& pen, double& y, const std::string& label, const std::string& value) {
    pen.text(MARGIN, y, 11, label);
    pen.text(MARGIN + 220, y, 11, value, true);
    y += 17;
}

// One skill's weeks: a bar each, its height the share right at the first try.
void skill_chart(const pdf::Pen& pen, double& y, const std::string& skill, const PupilFigures& f,
                 const std::vector<std::string>& weeks) {
    const SkillTally& all = f.skills.at(skill);
    pen.text(MARGIN, y, 11,
             translated(skill.c_str()) + std::string("   ") + std::to_string(all.right_first_try) + "/" +
                 std::to_string(all.tried),
             true);
    y += LABEL_ROOM;
    double bar_width = (PAPER.width - 2 * MARGIN) / MOST_WEEKS;
    double base = y + BAR_AREA_HEIGHT;
    pen.ink(AXIS);
    pen.line(MARGIN, base, PAPER.width - MARGIN, base, 0.5);
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        double x = MARGIN + static_cast<double>(i) * bar_width;
        auto week = f.weeks.find(weeks[i]);
        auto tally = week == f.weeks.end() ? week->second.end() : week->second.find(skill);
        if (week != f.weeks.end() && tally != week->second.end() && tally->second.tried > 0) {
            double share = static_cast<double>(tally->second.right_first_try) / tally->second.tried;
            pen.ink(BAR);
            pen.fill(x + 4, base - share * BAR_AREA_HEIGHT, bar_width - 8, share * BAR_AREA_HEIGHT);
            pen.ink(pdf::BLACK);
            pen.text(x + 4, base - share * BAR_AREA_HEIGHT - 3, 7,
                     std::to_string(tally->second.right_first_try) + "/" + std::to_string(tally->second.tried));
        }
        pen.ink(QUIET);
        pen.text(x + 4, base + 9, 7, weeks[i].substr(5));  // "03-02"
    }
    pen.ink(pdf::BLACK);
    y = base + 22;
}

// The words as lines no wider than width, in the font given.
std::vector<std::string> wrapped(const pdf::Pen& pen, const std::string& words, double size, bool bold, double width) {
    pen.font(size, bold);
    return pen.wrapped(words, width);
}

// A pupil's pages: a new page, headed with the pupil's name, when what comes
// next does not fit.
pdf::PageFlow pupil_pages(pdf::Document& document, const std::string& pupil) {
    return pdf::PageFlow(document, MARGIN + 10, PAPER.height - MARGIN, [&pupil](pdf::PageFlow& pages) {
        pages.pen().text(MARGIN, pages.y, 14, format_text(_("%s (continued)"), pupil.c_str()), true);
        pages.y += 30;
    });
}

// One error: its id, in a teacher's words what the child does, and the
// latest answer given its way against the right one, since when.
void error_entry(pdf::PageFlow& pages, const NamedError& e) {
    const pdf::Pen& pen = pages.pen();
    std::string name = std::string(diagnosis::error_name(e.finding.id)) + tied_note(e.finding);
    const diagnosis::Problem& problem = e.finding.example.problem;
    std::string example = format_text(_("e.g. %s: wrote %s, the right answer %s"), problem_text(problem).c_str(),
                                      e.written.c_str(), answer_text(problem, diagnosis::right_answer(problem)).c_str());
    std::string since = format_text(_("since %s, %d of %d problems answered this way"), day_of(e.since).c_str(),
                                    e.finding.matching, e.finding.showing);
    double width = PAPER.width - 2 * MARGIN - ERROR_INDENT;
    std::vector<std::string> heading = wrapped(pen, name, 11, true, PAPER.width - 2 * MARGIN);
    std::vector<std::string> description = wrapped(pen, std::string(error_description(e.finding.id)), ERROR_SIZE, false, width);
    std::vector<std::string> shown = wrapped(pen, example, ERROR_SIZE, false, width);
    std::vector<std::string> when = wrapped(pen, since, ERROR_SIZE, false, width);
    pages.make_room(static_cast<double>(heading.size()) * 14 +
                    static_cast<double>(description.size() + shown.size() + when.size()) * ERROR_LINE);
    for (const std::string& line : heading) {
        pen.text(MARGIN, pages.y, 11, line, true);
        pages.y += 14;
    }
    for (const std::vector<std::string>* lines : {&description, &shown, &when}) {
        if (lines == &when) pen.ink(QUIET);
        for (const std::string& line : *lines) {
            pen.text(MARGIN + ERROR_INDENT, pages.y, ERROR_SIZE, line);
            pages.y += ERROR_LINE;
        }
    }
    pen.ink(pdf::BLACK);
    pages.y += 8;
}

void pupil_page(pdf::Document& document, const PupilFigures& f, const std::vector<NamedError>& errors) {
    const pdf::Pen& pen = document.pen();
    pen.ink(pdf::BLACK);
    pdf::PageFlow pages = pupil_pages(document, f.pupil);
    double& y = pages.y;
    pen.text(MARGIN, y, 20, f.pupil, true);
    y += 34;
    figure_line(pen, y, _("problems done"), std::to_string(f.problems));
    figure_line(pen, y, _("right at the first try"), std::to_string(f.percent_right_first_try()) + " %");
    figure_line(pen, y, _("lessons asked for"), std::to_string(f.lessons));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", f.median_seconds);
    figure_line(pen, y, _("median seconds per problem"), seconds);
    y += 14;
    if (!errors.empty()) {
        pages.make_room(20 + 14 + 2 * ERROR_LINE);
        pen.text(MARGIN, y, 12, _("Systematic errors named"), true);
        y += 20;
        for (const NamedError& e : errors) error_entry(pages, e);
        y += 6;
    }
    std::vector<std::string> weeks;
    for (const auto& [week, skills] : f.weeks) weeks.push_back(week);
    if (weeks.size() > MOST_WEEKS) weeks.erase(weeks.begin(), weeks.end() - MOST_WEEKS);
    const double chart_height = LABEL_ROOM + BAR_AREA_HEIGHT + 12;
    if (!f.skills.empty()) pages.make_room(22 + chart_height);
    pen.text(MARGIN, y, 12, _("Right at the first try, week by week (the week's Monday)"), true);
    y += 22;
    for (std::string_view named : skill_order()) {
        const std::string skill(named);
        if (!f.skills.count(skill)) continue;
        pages.make_room(chart_height);
        skill_chart(pen, y, skill, f, weeks);
    }
    document.end_page();
}

}  // namespace

bool write_class_report(const std::string& path, const std::vector<PupilPage>& pupils, bool replace,
                        std::string& why_not) {
    pdf::Document document(PAPER, _("Quorvik Plus: the class report"));
    for (const PupilPage& pupil : pupils) pupil_page(document, pupil.figures, pupil.errors);
    if (pupils.empty()) {
        document.pen().text(MARGIN, MARGIN + 10, 14, _("No answers are recorded."));
        document.end_page();
    }
    return document.finish(why_not) && write_whole_file(path, document.bytes(), replace, "quorvik-report", why_not);
}

bool write_class_report(const std::string& path, const std::vector<records::Answer>& rows, bool replace,
                        std::string& why_not) {
    std::map<std::string, std::pair<FiguresFold, ErrorsFold>> folds;
    for (const records::Answer& row : rows) {
        auto& [figures, errors] = folds[row.pupil];
        figures.add(row);
        errors.add(row);
    }
    std::vector<PupilPage> pages;
    for (const auto& [pupil, fold] : folds) pages.push_back({fold.first.figures(pupil), fold.second.named(pupil)});
    return write_class_report(path, pages, replace, why_not);
}

}  // namespace report
