/*
 * Keeps one pupil's answers apart by operation and works out from them, when asked, where the
 * pupil stands on each path and which alerts are due. Adding a row only files it away; places,
 * alerts and lines go through the gathered answers afresh at each call and judge them against the
 * current time, so they belong after the pupil's last row.
 */
#include "report/pupil_fold.h"

#include <ctime>

#include "core/text.h"
#include "core/words.h"

namespace report {

std::string path_place_text(const PathPlaceOf& path) {
    const skills::PathPlace& place = path.place;
    std::string where = place.current ? std::string(translated(place.current->name)) + " (" + place.current->id + ")"
                                      : std::string(_("every skill mastered"));
    std::string text = format_text(_("%s, %zu of %zu skills mastered"), where.c_str(), place.mastered.size(), path.steps);
    // The first due skill brings the heading, the later ones a comma.
    for (std::size_t k = 0; k < place.due.size(); ++k)
        text += (k ? std::string(", ") : std::string(_("; due for review: "))) + place.due[k]->id;
    return text;
}

// The operation's id serves as the index, so ids must run from 0 and stay below OPERATIONS.size().
// A row of an unknown tutor is dropped.
void PathFold::add(const records::Answer& row, pupil::PastAnswer&& past) {
    if (const operations::Operation* of = operations::find(row.tutor))
        answers_[static_cast<std::size_t>(of->id)].push_back(std::move(past));
}

std::vector<PathPlaceOf> PathFold::places() const {
    std::vector<PathPlaceOf> places;
    for (const operations::Operation& of : operations::OPERATIONS) {
        auto history = pupil::path_history(of.id, answers_[static_cast<std::size_t>(of.id)]);
        // A tutor with an empty path history is left out rather than shown at the start.
        if (history.empty()) continue;
        places.push_back({&of, skills::place_on_path(of.id, history, std::time(nullptr)), skills::skill_path(of.id).size()});
    }
    return places;
}

std::vector<Alert> PathFold::alerts(const std::string& pupil, const std::vector<records::Stuck>& stuck) const {
    std::vector<Alert> alerts;
    for (const operations::Operation& of : operations::OPERATIONS) {
        auto more = tutor_alerts(pupil, of.id, answers_[static_cast<std::size_t>(of.id)], stuck, std::time(nullptr));
        alerts.insert(alerts.end(), more.begin(), more.end());
    }
    return alerts;
}

std::string PathFold::lines() const {
    std::string out;
    for (const PathPlaceOf& path : places())
        out += format_text(_("  path in %s: %s"), path.tutor->name, path_place_text(path).c_str()) + "\n";
    return out;
}

}  // namespace report
