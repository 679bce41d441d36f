#include "report/figures.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <tuple>

#include "report/problem_skills.h"

namespace report {

namespace {

struct ProblemKey {
    std::string drill;
    int question_number, top, bottom;
    bool extra;
    std::string tutor;
    auto operator<=>(const ProblemKey&) const = default;
};

struct ProblemSeen {
    bool answered = false;
    bool right_first_try = false;
    bool first_seen = false;
    double seconds = 0;
    std::string week;
};

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int PupilFigures::percent_right_first_try() const {
    return problems ? static_cast<int>(std::lround(100.0 * right_first_try / problems)) : 0;
}

std::string week_of(const std::string& when) {
    std::tm day{};
    if (when.size() < 10 || std::sscanf(when.c_str(), "%4d-%2d-%2d", &day.tm_year, &day.tm_mon, &day.tm_mday) != 3)
        return when;
    day.tm_year -= 1900;
    day.tm_mon -= 1;
    day.tm_hour = 12;
    std::time_t t = timegm(&day);
    gmtime_r(&t, &day);
    t -= static_cast<std::time_t>((day.tm_wday + 6) % 7) * 86400;  // back to Monday
    gmtime_r(&t, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

std::vector<PupilFigures> pupil_figures(const std::vector<records::Answer>& rows) {
    std::map<std::string, std::map<ProblemKey, ProblemSeen>> problems;
    std::map<std::string, int> lessons;
    for (const records::Answer& row : rows) {
        ProblemSeen& seen = problems[row.pupil][{row.drill, row.question_number, row.top, row.bottom, row.extra, row.tutor}];
        if (!seen.first_seen) {
            seen.first_seen = true;
            seen.week = week_of(row.answered_at);
        }
        seen.seconds += row.seconds;
        if (row.lesson) {
            ++lessons[row.pupil];
            continue;
        }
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
    return all;
}

}  // namespace report
