/*
 * Turns one tutor's answers into a list of alerts about a pupil, and sets such a list out as text.
 * tutor_alerts builds the list in a fixed order: skills stuck on, errors named, reviews overdue.
 * The other functions read a finished list: alert_lines and alerts_csv give the bare fields, while
 * alert_table_lines takes its sentences from alert_words. Nothing is kept between calls, and the
 * present comes in as now rather than from a clock.
 */
#include "report/alerts.h"

#include "core/text.h"
#include "core/words.h"
#include "diagnosis/diagnose.h"
#include "report/answers_csv.h"
#include "report/error_descriptions.h"

namespace report {

namespace {

// The UTC day, not the local one: the first ten characters of the time written out, YYYY-MM-DD.
std::string day(skills::Seconds at) { return records::utc_time(at).substr(0, 10); }

}  // namespace

std::vector<Alert> tutor_alerts(const std::string& pupil, skills::Operation operation,
                                const std::vector<pupil::PastAnswer>& answers, const std::vector<records::Stuck>& stuck,
                                skills::Seconds now) {
    std::vector<Alert> alerts;
    const char* tutor = operations::OPERATIONS[static_cast<std::size_t>(operation)].name;
    auto history = pupil::path_history(operation, answers);
    skills::PathPlace place = skills::place_on_path(operation, history, now);
    // Stuck on a skill not mastered since: from the first time after it was last learnt afresh.
    for (const skills::Skill& skill : skills::skill_path(operation)) {
        if (pupil::is_mastered(skill, place)) continue;
        skills::Seconds afresh = skills::learning_since(skill, history);
        for (const records::Stuck& s : stuck)
            if (s.tutor == tutor && s.skill == skill.id && records::seconds_since_1970(s.stuck_at) >= afresh) {
                // One alert a skill: the break stops at the first record that fits, so its date is
                // the earliest only if stuck comes oldest first.
                alerts.push_back({pupil, "stuck", skill.id, "", s.stuck_at.substr(0, 10)});
                break;
            }
    }
    diagnosis::RunningDiagnosis diagnosis;
    // Grows in step with the diagnosis: first_matching counts observations, not answers. If the
    // second of three answers gives no observation, observation 1 is the third answer, and when[1]
    // holds its time.
    std::vector<skills::Seconds> when;  // of each answer the diagnosis reads
    for (const pupil::PastAnswer& answer : answers)
        if (auto observed = pupil::observation_of(answer, operation)) {
            diagnosis.add(*observed);
            when.push_back(answer.at);
        }
    for (const diagnosis::Finding& f : diagnosis.findings()) {
        const skills::Skill* skill = pupil::skill_of_error(f.id);
        alerts.push_back({pupil, "error", skill ? skill->id : "", std::string(diagnosis::error_name(f.id)),
                          day(when[f.first_matching])});
    }
    for (const skills::Review& review : place.reviews)
        if (now > review.due + OVERDUE_DAYS * skills::DAY)
            alerts.push_back({pupil, "overdue", review.skill->id, "", day(review.due)});
    return alerts;
}

std::string alert_lines(const std::vector<Alert>& alerts) {
    std::string out;
    for (const Alert& a : alerts) out += a.pupil + "\t" + a.kind + "\t" + a.skill + "\t" + a.since + "\n";
    return out;
}

std::string alerts_csv(const std::vector<Alert>& alerts) {
    std::string out = csv_record({"pupil", "kind", "skill", "since"});
    for (const Alert& a : alerts) out += csv_record({a.pupil, a.kind, a.skill, a.since});
    return out;
}

// A skill id not found stands as it is, without a name.
std::string alert_words(const Alert& a) {
    const skills::Skill* skill = skills::find_skill(a.skill);
    std::string named = skill ? std::string(translated(skill->name)) + " (" + a.skill + ")" : a.skill;
    if (a.kind == "stuck") return format_text(_("stuck on %s since %s"), named.c_str(), a.since.c_str());
    if (a.kind == "overdue") return format_text(_("review of %s overdue since %s"), named.c_str(), a.since.c_str());
    // The error itself stands with its family among the errors named.
    auto id = diagnosis::find_error(a.error);
    // Any kind but the two above ends here; an error id that is not known is shown as it stands.
    std::string family = id ? std::string(error_family(*id)) : a.error;
    return format_text(_("%s error in %s since %s"), family.c_str(), named.c_str(), a.since.c_str());
}

std::string alert_table_lines(const std::vector<Alert>& alerts) {
    std::string out;
    for (const Alert& a : alerts) out += format_text(_("  alert: %s"), alert_words(a).c_str()) + "\n";
    return out;
}

}  // namespace report
