/*
 * Builds the plain-text report for a class, one block a pupil. class_table first has pupil_figures
 * total the rows, then splits the rows into a list for each pupil, and joins three pieces in turn:
 * pupil_table's numbers, path_lines' place on each skill path, and the lines of named errors. The
 * figures must come first, since the grouping moves the rows away. No state outlives a call, but
 * the place on the path is worked out for the current time.
 */
#include "report/class_table.h"

#include <cstdio>
#include <ctime>
#include <unordered_map>

#include "core/text.h"
#include "core/words.h"
#include "pupil/history.h"
#include "report/figures.h"
#include "report/problem_skills.h"
#include "report/pupil_errors.h"
#include "skills/path.h"

namespace report {

namespace {

// May hold only names that operation_named knows, since path_lines dereferences its result at
// once.
const char* const TUTORS[] = {"addition", "subtraction", "multiplication", "division"};

// The table of one pupil.
std::string pupil_table(const PupilFigures& f) {
    // Reused for each line; snprintf cuts what exceeds 159 characters. The pupil's name is
    // appended outside it, so its length does not matter here.
    char line[160];
    std::string out = f.pupil + "\n";
    std::snprintf(line, sizeof line, "  %-28s %6d\n", _("problems done"), f.problems);
    out += line;
    std::snprintf(line, sizeof line, "  %-28s %6d %%\n", _("right at the first try"), f.percent_right_first_try());
    out += line;
    std::snprintf(line, sizeof line, "  %-28s %6d\n", _("lessons asked for"), f.lessons);
    out += line;
    std::snprintf(line, sizeof line, "  %-28s %6.1f\n", _("median seconds per problem"), f.median_seconds);
    out += line;
    if (!f.skills.empty()) {
        std::snprintf(line, sizeof line, "  %-28s %s\n", _("skill"), _("right first try/tried"));
        out += line;
        // Follows skill_order rather than the order of f.skills; a skill the pupil has no tally
        // for is skipped, and 7 right of 9 tried ends the line with 7/9.
        for (std::string_view named : skill_order()) {
            const std::string skill(named);
            auto tally = f.skills.find(skill);
            if (tally == f.skills.end()) continue;
            std::snprintf(line, sizeof line, "  %-28s %6d/%d\n", skill.c_str(), tally->second.right_first_try,
                          tally->second.tried);
            out += line;
        }
    }
    return out;
}

// Where a pupil stands on the path of each tutor it has answered at, from the rows shown.
std::string path_lines(const std::vector<records::Answer>& rows, const std::string& pupil) {
    std::string out;
    for (const char* tutor : TUTORS) {
        std::vector<records::Answer> own;
        for (const records::Answer& row : rows)
            if (row.pupil == pupil && row.tutor == tutor) own.push_back(row);
        skills::Operation operation = *skills::operation_named(tutor);
        auto history = pupil::path_history(operation, pupil::past_answers(own));
        // A tutor without usable answers gets no line at all, rather than one with 0 skills
        // mastered.
        if (history.empty()) continue;
        skills::PathPlace place = skills::place_on_path(operation, history, std::time(nullptr));
        std::size_t steps = skills::skill_path(operation).size();
        std::string where = place.current ? std::string(translated(place.current->name)) + " (" + place.current->id + ")"
                                          : std::string(_("every skill mastered"));
        out += format_text(_("  path in %s: %s, %zu of %zu skills mastered"), tutor, where.c_str(), place.mastered.size(),
                           steps);
        // The first id gets the label and later ones a comma; with nothing due the loop adds
        // nothing.
        for (std::size_t k = 0; k < place.due.size(); ++k)
            out += (k ? std::string(", ") : std::string(_("; due for review: "))) + place.due[k]->id;
        out += "\n";
    }
    return out;
}

}  // namespace

std::string class_table(std::vector<records::Answer> rows) {
    std::vector<PupilFigures> class_figures = pupil_figures(rows);
    // Each pupil's path and errors from that pupil's rows alone, not the class's again for each.
    std::unordered_map<std::string, std::vector<records::Answer>> rows_of;
    for (records::Answer& row : rows) rows_of[row.pupil].push_back(std::move(row));
    std::string out;
    for (const PupilFigures& figures : class_figures) {
        // Found, not created: the figures and the groups come from the same rows, so each pupil
        // here has a list.
        const std::vector<records::Answer>& own = rows_of[figures.pupil];
        out += (out.empty() ? "" : "\n") + pupil_table(figures) + path_lines(own, figures.pupil) +
               named_error_lines(named_errors(own, figures.pupil));
    }
    return out;
}

}  // namespace report
