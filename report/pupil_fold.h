// What the table and the class report keep of the pupil being read: its
// figures, its named errors and its place on each tutor's path, each pupil's
// rows added one by one as they were given.
#pragma once

#include <string>
#include <vector>

#include "operations/operations.h"
#include "pupil/history.h"
#include "records/records.h"
#include "report/alerts.h"
#include "report/figures.h"
#include "report/pupil_errors.h"
#include "skills/path.h"

namespace report {

// Where a pupil stands on one tutor's path.
struct PathPlaceOf {
    const operations::Operation* tutor;
    skills::PathPlace place;
    std::size_t steps;  // the skills of the path
};

// "carrying in one column (addition.carrying-one-column), 1 of 5 skills
// mastered; due for review: addition.facts": where the pupil stands.
std::string path_place_text(const PathPlaceOf& path);

// Where a pupil stands on the path of each tutor it has answered at, its rows
// added one by one as they were given.
class PathFold {
public:
    // The row read as the path reads it beside it.
    void add(const records::Answer& row, pupil::PastAnswer&& past);
    // The tutors whose path the pupil has answered on, in the operations' order.
    std::vector<PathPlaceOf> places() const;
    // The table's lines: "  path in addition: ..." a tutor.
    std::string lines() const;
    // The pupil's alerts, each tutor's in turn; `stuck`: the drills it was found stuck in.
    std::vector<Alert> alerts(const std::string& pupil, const std::vector<records::Stuck>& stuck) const;

private:
    std::vector<pupil::PastAnswer> answers_[operations::OPERATIONS.size()];
};

// A pupil's page of the class report.
struct PupilPage {
    PupilFigures figures;
    std::vector<NamedError> errors;
    std::vector<PathPlaceOf> path;
    std::vector<Alert> alerts;  // at the top of the page
};

struct PupilFold {
    FiguresFold figures;
    ErrorsFold errors;
    PathFold path;
    std::vector<records::Stuck> stuck;  // the drills the pupil was found stuck in
    void add(const records::Answer& row) {
        figures.add(row);
        // Read once as the path reads it, for the errors and the path alike.
        pupil::PastAnswer past = pupil::past_answer(row);
        errors.add(row, past);
        path.add(row, std::move(past));
    }
    PupilPage page(const std::string& pupil) const {
        return {figures.figures(pupil), errors.named(pupil), path.places(), path.alerts(pupil, stuck)};
    }
};

}  // namespace report
