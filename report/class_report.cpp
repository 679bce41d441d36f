// The class report, drawn with the pen for paper as the worksheets are: a
// first page with the class, a line a pupil (problems, right at the first
// try, the place on the path, the errors named), then one A4 page a pupil:
// the tutors worked and when, the figures, the place on each path, the
// systematic errors named, and for each skill a bar a week of the problems
// right at the first try. What does not fit goes on to a page that follows;
// every page says the day the report was made.
#include <cstdio>

#include "core/text.h"
#include "core/words.h"
#include "pdf/document.h"
#include "pdf/pages.h"
#include "pdf/pen.h"
#include "report/alerts.h"
#include "report/answer_lines.h"
#include "report/error_descriptions.h"
#include "report/figures.h"
#include "report/problem_skills.h"
#include "report/pupil_errors.h"
#include "host/whole_file.h"
#include "records/records.h"
#include "report/pupil_fold.h"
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
constexpr double DATE_SIZE = 8;  // the report's day, below the bottom margin
constexpr double CELL_SIZE = 9, CELL_LINE = 12;  // the class page's lines

// The report's day on the page, at its foot on the right.
void report_date(const pdf::Pen& pen, const std::string& day) {
    std::string made = format_text(_("Class report of %s"), day.c_str());
    pen.ink(QUIET);
    pen.font(DATE_SIZE);
    pen.text(PAPER.width - MARGIN - pen.width(made), PAPER.height - MARGIN + 12, made);
    pen.ink(pdf::BLACK);
}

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
pdf::PageFlow continued_pages(pdf::Document& document, const std::string& heading, const std::string& day) {
    report_date(document.pen(), day);
    return pdf::PageFlow(document, MARGIN + 10, PAPER.height - MARGIN, [heading, day](pdf::PageFlow& pages) {
        report_date(pages.pen(), day);
        pages.pen().text(MARGIN, pages.y, 14, format_text(_("%s (continued)"), heading.c_str()), true);
        pages.y += 30;
    });
}

// One error: its id, in a teacher's words what the child does, and the
// latest answer given its way against the right one, since when.
void error_entry(pdf::PageFlow& pages, const NamedError& e) {
    const pdf::Pen& pen = pages.pen();
    std::string name = id_and_family(e.finding.id) + tied_note(e.finding);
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

// The tutors a pupil worked, in the operations' order.
std::string tutors_worked(const PupilFigures& f) {
    std::string tutors;
    for (const std::string& tutor : f.tutors) tutors += (tutors.empty() ? "" : ", ") + tutor;
    return tutors;
}

// The days of a pupil's first and last answers.
std::string period(const PupilFigures& f) {
    std::string first = day_of(f.first_answered), last = day_of(f.last_answered);
    return first == last ? first : format_text(_("%s to %s"), first.c_str(), last.c_str());
}

// Lines set down the page in the font given, each wrapped to the width.
void set_lines(pdf::PageFlow& pages, const std::vector<std::string>& texts, double left, double size, double line,
               bool bold = false) {
    const pdf::Pen& pen = pages.pen();
    for (const std::string& text : texts)
        for (const std::string& part : wrapped(pen, text, size, bold, PAPER.width - MARGIN - left)) {
            pages.make_room(line);
            pen.text(left, pages.y, size, part, bold);
            pages.y += line;
        }
}

void pupil_page(pdf::Document& document, const PupilPage& page, const std::string& day) {
    const PupilFigures& f = page.figures;
    const std::vector<NamedError>& errors = page.errors;
    const pdf::Pen& pen = document.pen();
    pen.ink(pdf::BLACK);
    pdf::PageFlow pages = continued_pages(document, f.pupil, day);
    double& y = pages.y;
    pen.text(MARGIN, y, 20, f.pupil, true);
    y += 34;
    if (!page.alerts.empty()) {
        pen.text(MARGIN, y, 12, _("Needs help"), true);
        y += 20;
        std::vector<std::string> alerts;
        for (const Alert& a : page.alerts) alerts.push_back(alert_words(a));
        set_lines(pages, alerts, MARGIN, ERROR_SIZE, ERROR_LINE);
        y += 14;
    }
    figure_line(pen, y, _("tutors worked"), tutors_worked(f));
    figure_line(pen, y, _("period"), period(f));
    figure_line(pen, y, _("problems done"), std::to_string(f.problems));
    figure_line(pen, y, _("right at the first try"), std::to_string(f.percent_right_first_try()) + " %");
    figure_line(pen, y, _("lessons asked for"), std::to_string(f.lessons));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", f.median_seconds);
    figure_line(pen, y, _("median seconds per problem"), seconds);
    y += 14;
    if (!page.path.empty()) {
        pages.make_room(20 + 14);
        pen.text(MARGIN, y, 12, _("Place on the path"), true);
        y += 20;
        std::vector<std::string> places;
        for (const PathPlaceOf& path : page.path)
            places.push_back(format_text(_("%s: %s"), path.tutor->name, path_place_text(path).c_str()));
        set_lines(pages, places, MARGIN, ERROR_SIZE, ERROR_LINE);
        y += 14;
    }
    if (!errors.empty()) {
        pages.make_room(20 + 14 + 2 * ERROR_LINE);
        pen.text(MARGIN, y, 12, _("Systematic errors named"), true);
        y += 20;
        for (const NamedError& e : by_family(errors)) error_entry(pages, e);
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

// The class page's columns: the heading and the share of the width.
struct ClassColumn {
    const char* heading;
    double share;
};
constexpr ClassColumn CLASS_COLUMNS[] = {
    {N_("pupil"), 0.18},       {N_("problems done"), 0.12},      {N_("right at the first try"), 0.12},
    {N_("place on the path"), 0.32}, {N_("systematic errors named"), 0.26},
};

// One line of the class page: a cell a column, each wrapped to its width,
// and a rule under them.
void class_line(pdf::PageFlow& pages, const std::vector<std::vector<std::string>>& cells, bool bold) {
    const pdf::Pen& pen = pages.pen();
    double width = PAPER.width - 2 * MARGIN;
    std::vector<std::vector<std::string>> lines;
    std::size_t most = 1;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        lines.emplace_back();
        for (const std::string& text : cells[c])
            for (const std::string& part : wrapped(pen, text, CELL_SIZE, bold, CLASS_COLUMNS[c].share * width - 6))
                lines.back().push_back(part);
        most = std::max(most, lines.back().size());
    }
    pages.make_room(static_cast<double>(most) * CELL_LINE + 6);
    double left = MARGIN;
    for (std::size_t c = 0; c < lines.size(); ++c) {
        for (std::size_t k = 0; k < lines[c].size(); ++k)
            pen.text(left, pages.y + static_cast<double>(k) * CELL_LINE, CELL_SIZE, lines[c][k], bold);
        left += CLASS_COLUMNS[c].share * width;
    }
    pages.y += static_cast<double>(most - 1) * CELL_LINE + 5;
    pen.ink(AXIS);
    pen.line(MARGIN, pages.y, PAPER.width - MARGIN, pages.y, 0.5);
    pen.ink(pdf::BLACK);
    pages.y += CELL_LINE + 2;
}

// The class's line a pupil, as the table tells it.
void class_page(pdf::Document& document, const std::vector<PupilPage>& pupils, const std::string& day) {
    const std::string title = _("The class");
    auto headings = [](pdf::PageFlow& pages) {
        std::vector<std::vector<std::string>> cells;
        for (const ClassColumn& column : CLASS_COLUMNS) cells.push_back({translated(column.heading)});
        class_line(pages, cells, true);
    };
    pdf::PageFlow pages(document, MARGIN + 10, PAPER.height - MARGIN, [&](pdf::PageFlow& flow) {
        report_date(flow.pen(), day);
        flow.pen().text(MARGIN, flow.y, 14, format_text(_("%s (continued)"), title.c_str()), true);
        flow.y += 30;
        headings(flow);
    });
    report_date(document.pen(), day);
    document.pen().text(MARGIN, pages.y, 20, title, true);
    pages.y += 34;
    headings(pages);
    for (const PupilPage& pupil : pupils) {
        std::vector<std::string> places, errors;
        for (const PathPlaceOf& path : pupil.path) {
            const skills::PathPlace& place = path.place;
            std::string where = place.current ? std::string(translated(place.current->name)) : std::string(_("every skill mastered"));
            places.push_back(format_text(_("%s: %s"), path.tutor->name, where.c_str()));
        }
        for (const NamedError& e : pupil.errors) errors.push_back(std::string(diagnosis::error_name(e.finding.id)));
        class_line(pages,
                   {{pupil.figures.pupil},
                    {std::to_string(pupil.figures.problems)},
                    {std::to_string(pupil.figures.percent_right_first_try()) + " %"},
                    places,
                    errors},
                   false);
    }
    document.end_page();
}

}  // namespace

bool write_class_report(const std::string& path, const std::vector<PupilPage>& pupils, bool replace,
                        std::string& why_not) {
    pdf::Document document(PAPER, _("Quorvik Plus: the class report"));
    std::string day = day_of(records::utc_now());
    if (pupils.empty()) {
        report_date(document.pen(), day);
        document.pen().text(MARGIN, MARGIN + 10, 14, _("No answers are recorded."));
        document.end_page();
    } else {
        class_page(document, pupils, day);
    }
    for (const PupilPage& pupil : pupils) pupil_page(document, pupil, day);
    return document.finish(why_not) && write_whole_file(path, document.bytes(), replace, "quorvik-report", why_not);
}

bool write_class_report(const std::string& path, const std::vector<records::Answer>& rows, bool replace,
                        std::string& why_not) {
    std::map<std::string, PupilFold> folds;
    for (const records::Answer& row : rows) folds[row.pupil].add(row);
    std::vector<PupilPage> pages;
    for (const auto& [pupil, fold] : folds) pages.push_back(fold.page(pupil));
    return write_class_report(path, pages, replace, why_not);
}

}  // namespace report
