// The class report: one A4 page a pupil, drawn with cairo in DejaVu Sans as
// the worksheets are: the pupil's figures, the systematic errors named, then
// for each skill a bar a week of the problems right at the first try. What
// does not fit goes on to a page of the pupil's own that follows.
#include <cairo-pdf.h>

#include <cstdio>

#include "report/answer_lines.h"
#include "report/error_descriptions.h"
#include "report/figures.h"
#include "report/problem_skills.h"
#include "report/pupil_errors.h"
#include "report/records_commands.h"

namespace report {

namespace {

constexpr double PAGE_WIDTH = 595.28, PAGE_HEIGHT = 841.89;  // A4 in points
constexpr double MARGIN = 56;
constexpr const char* FONT = "DejaVu Sans";
constexpr double LABEL_ROOM = 14;  // from a skill's heading to its tallest bar, room for the bar's figure
constexpr double BAR_AREA_HEIGHT = 22;  // with LABEL_ROOM, all ten skills' charts fit on a page
constexpr int MOST_WEEKS = 12;  // the latest weeks, as many as fit across the page
constexpr double ERROR_INDENT = 14;  // an error's lines under its id
constexpr double ERROR_SIZE = 10, ERROR_LINE = 13;

void select_font(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, FONT, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void text(cairo_t* cr, double x, double y, double size, const std::string& words, bool bold = false) {
    select_font(cr, size, bold);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, words.c_str());
}

void figure_line(cairo_t* cr, double& y, const std::string& label, const std::string& value) {
    text(cr, MARGIN, y, 11, label);
    text(cr, MARGIN + 220, y, 11, value, true);
    y += 17;
}

// One skill's weeks: a bar each, its height the share right at the first try.
void skill_chart(cairo_t* cr, double& y, const std::string& skill, const PupilFigures& f,
                 const std::vector<std::string>& weeks) {
    const SkillTally& all = f.skills.at(skill);
    text(cr, MARGIN, y, 11, skill + "   " + std::to_string(all.right_first_try) + "/" + std::to_string(all.tried), true);
    y += LABEL_ROOM;
    double bar_width = (PAGE_WIDTH - 2 * MARGIN) / MOST_WEEKS;
    double base = y + BAR_AREA_HEIGHT;
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, MARGIN, base);
    cairo_line_to(cr, PAGE_WIDTH - MARGIN, base);
    cairo_stroke(cr);
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        double x = MARGIN + static_cast<double>(i) * bar_width;
        auto week = f.weeks.find(weeks[i]);
        auto tally = week == f.weeks.end() ? week->second.end() : week->second.find(skill);
        if (week != f.weeks.end() && tally != week->second.end() && tally->second.tried > 0) {
            double share = static_cast<double>(tally->second.right_first_try) / tally->second.tried;
            cairo_set_source_rgb(cr, 0.16, 0.42, 0.72);
            cairo_rectangle(cr, x + 4, base - share * BAR_AREA_HEIGHT, bar_width - 8, share * BAR_AREA_HEIGHT);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            text(cr, x + 4, base - share * BAR_AREA_HEIGHT - 3, 7,
                 std::to_string(tally->second.right_first_try) + "/" + std::to_string(tally->second.tried));
        }
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        text(cr, x + 4, base + 9, 7, weeks[i].substr(5));  // "03-02"
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    y = base + 22;
}

// The words as lines no wider than width; a word wider than that has a line to itself.
std::vector<std::string> wrapped(cairo_t* cr, const std::string& words, double size, bool bold, double width) {
    select_font(cr, size, bold);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < words.size();) {
        std::size_t end = words.find(' ', at);
        if (end == std::string::npos) end = words.size();
        std::string word = words.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        std::string longer = line.empty() ? word : line + " " + word;
        cairo_text_extents_t extents;
        cairo_text_extents(cr, longer.c_str(), &extents);
        if (!line.empty() && extents.x_advance > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A pupil's pages: y the baseline drawn next; a new page, headed with the
// pupil's name, when what comes next does not fit.
struct PupilPages {
    cairo_t* cr;
    const std::string& pupil;
    double y = MARGIN + 10;

    void make_room(double height) {
        if (y + height <= PAGE_HEIGHT - MARGIN) return;
        cairo_show_page(cr);
        y = MARGIN + 10;
        text(cr, MARGIN, y, 14, pupil + " (continued)", true);
        y += 30;
    }
};

// One error: its id, in a teacher's words what the child does, and the
// latest answer given its way against the right one, since when.
void error_entry(PupilPages& pages, const NamedError& e) {
    cairo_t* cr = pages.cr;
    std::string name = std::string(diagnosis::error_name(e.finding.id)) + tied_note(e.finding);
    const diagnosis::Problem& problem = e.finding.example.problem;
    std::string example = "e.g. " + problem_text(problem) + ": wrote " + e.written + ", the right answer " +
                          answer_text(problem, diagnosis::right_answer(problem));
    std::string since = "since " + day_of(e.since) + ", " + std::to_string(e.finding.matching) + " of " +
                        std::to_string(e.finding.showing) + " problems answered this way";
    double width = PAGE_WIDTH - 2 * MARGIN - ERROR_INDENT;
    std::vector<std::string> heading = wrapped(cr, name, 11, true, PAGE_WIDTH - 2 * MARGIN);
    std::vector<std::string> description = wrapped(cr, std::string(error_description(e.finding.id)), ERROR_SIZE, false, width);
    std::vector<std::string> shown = wrapped(cr, example, ERROR_SIZE, false, width);
    std::vector<std::string> when = wrapped(cr, since, ERROR_SIZE, false, width);
    pages.make_room(static_cast<double>(heading.size()) * 14 +
                    static_cast<double>(description.size() + shown.size() + when.size()) * ERROR_LINE);
    for (const std::string& line : heading) {
        text(cr, MARGIN, pages.y, 11, line, true);
        pages.y += 14;
    }
    for (const std::vector<std::string>* lines : {&description, &shown, &when}) {
        if (lines == &when) cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        for (const std::string& line : *lines) {
            text(cr, MARGIN + ERROR_INDENT, pages.y, ERROR_SIZE, line);
            pages.y += ERROR_LINE;
        }
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    pages.y += 8;
}

void pupil_page(cairo_t* cr, const PupilFigures& f, const std::vector<NamedError>& errors) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    PupilPages pages{cr, f.pupil};
    double& y = pages.y;
    text(cr, MARGIN, y, 20, f.pupil, true);
    y += 34;
    figure_line(cr, y, "problems done", std::to_string(f.problems));
    figure_line(cr, y, "right at the first try", std::to_string(f.percent_right_first_try()) + " %");
    figure_line(cr, y, "lessons asked for", std::to_string(f.lessons));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", f.median_seconds);
    figure_line(cr, y, "median seconds per problem", seconds);
    y += 14;
    if (!errors.empty()) {
        pages.make_room(20 + 14 + 2 * ERROR_LINE);
        text(cr, MARGIN, y, 12, "Systematic errors named", true);
        y += 20;
        for (const NamedError& e : errors) error_entry(pages, e);
        y += 6;
    }
    std::vector<std::string> weeks;
    for (const auto& [week, skills] : f.weeks) weeks.push_back(week);
    if (weeks.size() > MOST_WEEKS) weeks.erase(weeks.begin(), weeks.end() - MOST_WEEKS);
    const double chart_height = LABEL_ROOM + BAR_AREA_HEIGHT + 12;
    if (!f.skills.empty()) pages.make_room(22 + chart_height);
    text(cr, MARGIN, y, 12, "Right at the first try, week by week (the week's Monday)", true);
    y += 22;
    for (const std::string& skill : skill_order()) {
        if (!f.skills.count(skill)) continue;
        pages.make_room(chart_height);
        skill_chart(cr, y, skill, f, weeks);
    }
    cairo_show_page(cr);
}

}  // namespace

bool write_class_report(const std::string& path, const std::vector<records::Answer>& rows, std::string& why_not) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), PAGE_WIDTH, PAGE_HEIGHT);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Quorvik Plus: the class report");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Quorvik Plus");
    cairo_t* cr = cairo_create(surface);
    std::vector<PupilFigures> pupils = pupil_figures(rows);
    std::map<std::string, std::vector<NamedError>> errors = class_named_errors(rows);
    for (const PupilFigures& figures : pupils) pupil_page(cr, figures, errors[figures.pupil]);
    if (pupils.empty()) {
        text(cr, MARGIN, MARGIN + 10, 14, "No answers are recorded.");
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    why_not = cairo_status_to_string(status);
    return false;
}

}  // namespace report
