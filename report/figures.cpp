/*
 * Turns answer rows into one set of totals per pupil. A first pass folds the rows of each posed
 * problem into a single record, and a second pass counts those records by skill and by week.
 * Counting has to wait for the first pass, because a problem's time and its first-try result are
 * spread over several rows.
 */
#include "report/figures.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "report/problem_skills.h"

namespace report {

namespace {

// The pupil is not part of the key: pupil_figures keeps a separate map of problems for each pupil.
// A field added here changes equality at once through the defaulted operator; the hash below lists
// its fields by hand.
struct ProblemKey {
    std::string drill;
    int question_number, top, bottom;
    bool extra;
    std::string tutor;
    bool operator==(const ProblemKey&) const = default;
};

struct ProblemKeyHash {
    std::size_t operator()(const ProblemKey& k) const {
        std::size_t h = std::hash<std::string>()(k.drill);
        for (int part : {k.question_number, k.top, k.bottom, static_cast<int>(k.extra)}) h = h * 1000003u ^ static_cast<std::size_t>(part);
        return h ^ std::hash<std::string>()(k.tutor);
    }
};

// What the rows of one problem add up to. answered stays false when they hold nothing but lessons.
struct ProblemSeen {
    bool answered = false;
    bool right_first_try = false;
    bool first_seen = false;
    double seconds = 0;
    std::string week;
};

// Takes a copy because it sorts. 4, 6, 10, 20 give (6 + 10) / 2 = 8; an empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

// Rounded to the nearest whole: 2 of 3 gives 67. No problems gives 0 rather than a division by
// zero.
int PupilFigures::percent_right_first_try() const {
    return problems ? static_cast<int>(std::lround(100.0 * right_first_try / problems)) : 0;
}

std::string week_of(const std::string& when) {
    std::tm day{};
    // Text that does not start with a date comes back unchanged and so becomes a week key of its
    // own.
    if (when.size() < 10 || std::sscanf(when.c_str(), "%4d-%2d-%2d", &day.tm_year, &day.tm_mon, &day.tm_mday) != 3)
        return when;
    day.tm_year -= 1900;
    day.tm_mon -= 1;
    day.tm_hour = 12;
    std::time_t t = timegm(&day);
    gmtime_r(&t, &day);
    // tm_wday counts from Sunday as 0, so Monday goes back 0 days and Sunday 6. Thursday
    // 2026-03-05 has 4: (4 + 6) % 7 = 3 days back, 2026-03-02.
    t -= static_cast<std::time_t>((day.tm_wday + 6) % 7) * 86400;  // back to Monday
    gmtime_r(&t, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

std::vector<PupilFigures> pupil_figures(const std::vector<records::Answer>& rows) {
    std::unordered_map<std::string, std::unordered_map<ProblemKey, ProblemSeen, ProblemKeyHash>> problems;
    std::unordered_map<std::string, int> lessons;
    // A class's answers fall on a few hundred days: each day's week worked out once.
    std::map<std::string, std::string, std::less<>> weeks;
    for (const records::Answer& row : rows) {
        ProblemSeen& seen = problems[row.pupil][{row.drill, row.question_number, row.top, row.bottom, row.extra, row.tutor}];
        // The first row met fixes the week, so a problem whose tries run past Sunday midnight is
        // counted once, in one week.
        if (!seen.first_seen) {
            seen.first_seen = true;
            std::string_view day = std::string_view(row.answered_at).substr(0, 10);
            auto known = weeks.find(day);
            if (known == weeks.end()) known = weeks.emplace(std::string(day), week_of(row.answered_at)).first;
            seen.week = known->second;
        }
        // Added before the lesson check, so time spent on lessons counts towards the problem.
        seen.seconds += row.seconds;
        if (row.lesson) {
            ++lessons[row.pupil];
            continue;
        }
        // A right first attempt does not count once a lesson came before it.
        if (row.attempt == 1 && row.lessons_before == 0 && row.right) seen.right_first_try = true;
        seen.answered = true;
    }
    std::vector<PupilFigures> all;
    for (const auto& [pupil, seen_problems] : problems) {
        PupilFigures figures;
        figures.pupil = pupil;
        figures.lessons = lessons[pupil];
        std::vector<double> seconds;
        for (const auto& [key, seen] : seen_problems) {
            if (!seen.answered) continue;
            ++figures.problems;
            figures.right_first_try += seen.right_first_try;
            seconds.push_back(seen.seconds);
            // A problem with two skills is tallied under both, so the skills' tried counts can add
            // up to more than problems.
            for (const std::string& skill : problem_skills(key.tutor, key.top, key.bottom)) {
                for (SkillTally* tally : {&figures.skills[skill], &figures.weeks[seen.week][skill]}) {
                    ++tally->tried;
                    tally->right_first_try += seen.right_first_try;
                }
            }
        }
        figures.median_seconds = median(seconds);
        all.push_back(std::move(figures));
    }
    // The unordered map yields pupils in no fixed order; sorting makes the report repeatable.
    std::sort(all.begin(), all.end(), [](const PupilFigures& a, const PupilFigures& b) { return a.pupil < b.pupil; });
    return all;
}

}  // namespace report
