// The class report: one A4 page a pupil, drawn with cairo in DejaVu Sans as
// the worksheets are: the pupil's figures, then for each skill a bar a week of
// the problems right at the first try.
#include <cairo-pdf.h>

#include <cstdio>

#include "report/figures.h"
#include "report/problem_skills.h"
#include "report/records_commands.h"

namespace report {

namespace {

constexpr double PAGE_WIDTH = 595.28, PAGE_HEIGHT = 841.89;  // A4 in points
constexpr double MARGIN = 56;
constexpr const char* FONT = "DejaVu Sans";
constexpr double LABEL_ROOM = 14;  // from a skill's heading to its tallest bar, room for the bar's figure
constexpr double BAR_AREA_HEIGHT = 22;  // with LABEL_ROOM, all ten skills' charts fit on a page
constexpr int MOST_WEEKS = 12;  // the latest weeks, as many as fit across the page

void text(cairo_t* cr, double x, double y, double size, const std::string& words, bool bold = false) {
    cairo_select_font_face(cr, FONT, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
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

void pupil_page(cairo_t* cr, const PupilFigures& f) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    double y = MARGIN + 10;
    text(cr, MARGIN, y, 20, f.pupil, true);
    y += 34;
    figure_line(cr, y, "problems done", std::to_string(f.problems));
    figure_line(cr, y, "right at the first try", std::to_string(f.percent_right_first_try()) + " %");
    figure_line(cr, y, "lessons asked for", std::to_string(f.lessons));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", f.median_seconds);
    figure_line(cr, y, "median seconds per problem", seconds);
    y += 14;
    std::vector<std::string> weeks;
    for (const auto& [week, skills] : f.weeks) weeks.push_back(week);
    if (weeks.size() > MOST_WEEKS) weeks.erase(weeks.begin(), weeks.end() - MOST_WEEKS);
    text(cr, MARGIN, y, 12, "Right at the first try, week by week (the week's Monday)", true);
    y += 22;
    for (const std::string& skill : skill_order()) {
        if (!f.skills.count(skill)) continue;
        if (y + LABEL_ROOM + BAR_AREA_HEIGHT + 12 > PAGE_HEIGHT - MARGIN) break;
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
    for (const PupilFigures& figures : pupils) pupil_page(cr, figures);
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
