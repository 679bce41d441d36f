// What tells the teacher which pupil to sit beside: a pupil stuck on a skill,
// a systematic error its answers still show, a review left far past due.
#pragma once

#include <string>
#include <vector>

#include "pupil/history.h"
#include "records/records.h"
#include "skills/path.h"

namespace report {

// A review this many days past due is overdue.
inline constexpr int OVERDUE_DAYS = 3;

struct Alert {
    std::string pupil;
    std::string kind;   // "stuck", "error" (named by the running diagnosis now) or "overdue"
    std::string skill;  // the skill's id
    std::string error;  // kind "error": the error's id
    std::string since;  // YYYY-MM-DD
};

// One tutor's alerts of a pupil, from its answers there (oldest first) and the
// drills it was found stuck in: stuck on a skill not mastered since, then the
// errors named now, then the reviews overdue.
std::vector<Alert> tutor_alerts(const std::string& pupil, skills::Operation operation,
                                const std::vector<pupil::PastAnswer>& answers, const std::vector<records::Stuck>& stuck,
                                skills::Seconds now);

// One line an alert: PUPIL, KIND, SKILL, SINCE, tab-separated.
std::string alert_lines(const std::vector<Alert>& alerts);
// The same for a spreadsheet (RFC 4180, with a header row): pupil, kind, skill, since.
std::string alerts_csv(const std::vector<Alert>& alerts);
// An alert in a teacher's words: "stuck on borrowing (subtraction.borrowing) since 2026-03-02".
std::string alert_words(const Alert& alert);
// The pupil table's lines of its alerts, under its name.
std::string alert_table_lines(const std::vector<Alert>& alerts);

}  // namespace report
