// The figures of the teacher's report, worked out from a pupil's rows. A
// problem is one posing of it: the rows of one drill (or paper sheet) with the
// same question number and operands, each try and each lesson asked for.
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/records.h"

namespace report {

struct SkillTally {
    int right_first_try = 0;
    int tried = 0;
    bool operator==(const SkillTally&) const = default;
};

struct PupilFigures {
    std::string pupil;
    int problems = 0;         // problems answered
    int right_first_try = 0;  // the first answer right, no lesson asked before it
    int lessons = 0;          // 9999s typed
    double median_seconds = 0;  // the time a problem took, all its tries and lessons
    std::vector<std::string> tutors;  // those answered at, in the operations' order
    std::string first_answered, last_answered;  // the times of the first and the last answer, as recorded
    std::map<std::string, SkillTally> skills;
    // Per week (its Monday, "2026-03-02") and skill: right at the first try.
    std::map<std::string, std::map<std::string, SkillTally>> weeks;

    int percent_right_first_try() const;
    bool operator==(const PupilFigures&) const = default;
};

// One pupil's figures, its rows added one by one as they were given: what it
// keeps grows with the pupil's problems, not with the rows of the store.
class FiguresFold {
public:
    void add(const records::Answer& row);
    PupilFigures figures(const std::string& pupil) const;

private:
    struct Problem {
        std::string drill;
        int question_number, top, bottom;
        bool extra;
        std::string tutor;
        bool operator==(const Problem&) const = default;
    };
    struct ProblemHash {
        std::size_t operator()(const Problem& k) const;
    };
    struct Seen {
        bool answered = false;
        bool right_first_try = false;
        double seconds = 0;
        std::string week;
    };
    std::unordered_map<Problem, Seen, ProblemHash> problems_;
    int lessons_ = 0;
    std::set<std::string> tutors_;
    std::string first_answered_, last_answered_;
    // A pupil's answers fall on a few hundred days: each day's week worked out once.
    std::map<std::string, std::string, std::less<>> weeks_;
};

// One PupilFigures a pupil, in the order of their names.
std::vector<PupilFigures> pupil_figures(const std::vector<records::Answer>& rows);

// The Monday of the week of a date or time ("2026-03-05T10:00:00Z" gives "2026-03-02").
std::string week_of(const std::string& when);

}  // namespace report
