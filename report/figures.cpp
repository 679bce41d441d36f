/*
 * Turns answer rows into figures for each pupil in two steps. FiguresFold::add merges the rows of
 * one problem into one entry, and figures then counts those entries, so several tries at a problem
 * count once. pupil_figures keeps one fold a pupil; a fold does not look at the row's pupil, so
 * whoever feeds it must not mix pupils. Reading the figures leaves the fold unchanged.
 */
#include "report/figures.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "operations/operations.h"
#include "pupil/history.h"
#include "report/problem_skills.h"

namespace report {

namespace {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // With 4, 6, 8, 10 middle is 2 and the result is (6 + 8) / 2 = 7; an odd count takes the
    // middle value itself.
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int PupilFigures::percent_right_first_try() const {
    // 2 of 3 gives 67; with no problems the result is 0 and nothing is divided.
    return problems ? static_cast<int>(std::lround(100.0 * right_first_try / problems)) : 0;
}

// Gives the Monday of the week as YYYY-MM-DD; text that does not begin with such a date comes back
// unchanged.
std::string week_of(const std::string& when) {
    std::tm day{};
    if (when.size() < 10 || std::sscanf(when.c_str(), "%4d-%2d-%2d", &day.tm_year, &day.tm_mon, &day.tm_mday) != 3)
        return when;
    day.tm_year -= 1900;
    day.tm_mon -= 1;
    day.tm_hour = 12;
    std::time_t t = timegm(&day);
    gmtime_r(&t, &day);
    // tm_wday counts from Sunday as 0, so Wednesday, 3, goes back (3 + 6) % 7 = 2 days and Sunday
    // goes back 6.
    t -= static_cast<std::time_t>((day.tm_wday + 6) % 7) * 86400;  // back to Monday
    gmtime_r(&t, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

std::size_t FiguresFold::ProblemHash::operator()(const Problem& k) const {
    std::size_t h = std::hash<std::string>()(k.drill);
    for (int part : {k.question_number, k.top, k.bottom, static_cast<int>(k.extra)}) h = h * 1000003u ^ static_cast<std::size_t>(part);
    return h ^ std::hash<std::string>()(k.tutor);
}

void FiguresFold::add(const records::Answer& row) {
    auto [at, first_seen] = problems_.try_emplace({row.drill, row.question_number, row.top, row.bottom, row.extra, row.tutor});
    Seen& seen = at->second;
    // The week comes from the first row added for a problem, and later tries do not move it;
    // weeks_ saves working out the same day twice.
    if (first_seen) {
        std::string_view day = std::string_view(row.answered_at).substr(0, 10);
        auto known = weeks_.find(day);
        if (known == weeks_.end()) known = weeks_.emplace(std::string(day), week_of(row.answered_at)).first;
        seen.week = known->second;
    }
    seen.seconds += row.seconds;
    tutors_.insert(row.tutor);
    // Compared as text, which matches time order only while the timestamps share one year-first
    // format.
    if (first_answered_.empty() || row.answered_at < first_answered_) first_answered_ = row.answered_at;
    if (row.answered_at > last_answered_) last_answered_ = row.answered_at;
    // A lesson's seconds already count towards its problem, but a problem with no other row stays
    // unanswered and figures leaves it out.
    if (row.lesson) {
        ++lessons_;
        return;
    }
    if (pupil::right_at_first_try(row)) seen.right_first_try = true;
    seen.answered = true;
}

PupilFigures FiguresFold::figures(const std::string& pupil) const {
    PupilFigures figures;
    figures.pupil = pupil;
    figures.lessons = lessons_;
    for (const operations::Operation& operation : operations::OPERATIONS)
        if (tutors_.count(operation.name)) figures.tutors.push_back(operation.name);
    figures.first_answered = first_answered_;
    figures.last_answered = last_answered_;
    std::vector<double> seconds;
    for (const auto& [key, seen] : problems_) {
        if (!seen.answered) continue;
        ++figures.problems;
        figures.right_first_try += seen.right_first_try;
        seconds.push_back(seen.seconds);
        // A problem with two skills adds to both, so the skills' tried counts can sum to more than
        // problems.
        for (const std::string& skill : problem_skills(key.tutor, key.top, key.bottom)) {
            for (SkillTally* tally : {&figures.skills[skill], &figures.weeks[seen.week][skill]}) {
                ++tally->tried;
                tally->right_first_try += seen.right_first_try;
            }
        }
    }
    figures.median_seconds = median(seconds);
    return figures;
}

std::vector<PupilFigures> pupil_figures(const std::vector<records::Answer>& rows) {
    // The map is ordered by name, and so is the result.
    std::map<std::string, FiguresFold> folds;
    for (const records::Answer& row : rows) folds[row.pupil].add(row);
    std::vector<PupilFigures> all;
    for (const auto& [pupil, fold] : folds) all.push_back(fold.figures(pupil));
    return all;
}

}  // namespace report
