// The systematic errors a pupil's recorded answers show: drill tries, retries
// and paper answers, oldest first, each tutor on its own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "diagnosis/diagnose.h"
#include "pupil/history.h"
#include "records/records.h"

namespace report {

struct NamedError {
    std::string pupil;
    diagnosis::Finding finding;
    std::string since;  // when the first answer its way was given, as recorded
    std::string written;  // the example's answer as the child wrote it: "01", "12 R 0"
};

// One pupil's errors, its rows added one by one as they were given; lessons
// asked for and answers that are not numbers are left out. What it keeps of
// an answer is when it was given and how it was written, for "since" and the example.
class ErrorsFold {
public:
    void add(const records::Answer& row);
    // The same, the row already read as the path reads it.
    void add(const records::Answer& row, const pupil::PastAnswer& past);
    // In the catalogue's order.
    std::vector<NamedError> named(const std::string& pupil) const;

private:
    struct Seen {
        std::string answered_at, written;
    };
    diagnosis::RunningDiagnosis diagnosis_;
    std::vector<Seen> seen_;
};

// The errors named for one pupil, in the catalogue's order; rows of other
// pupils are left out.
std::vector<NamedError> named_errors(const std::vector<records::Answer>& rows, const std::string& pupil);

// Each pupil's named errors, for the pupils who have any, by name.
using ClassErrors = std::map<std::string, std::vector<NamedError>>;

// The day of a recorded time: YYYY-MM-DD.
std::string day_of(const std::string& time);
// What follows an error's id when others give the same answers: " (or ID: the answers do not tell them apart)".
std::string tied_note(const diagnosis::Finding& finding);

// The diagnose command's line of an error: OPERATION, ID, MATCHING, EXAMPLE, tab-separated.
std::string diagnosis_line(const diagnosis::Finding& finding);

// The errors of each family together (all the borrowing errors), each
// tutor's in turn, the catalogue's order within a family.
std::vector<NamedError> by_family(std::vector<NamedError> errors);
// An error's id with its family: "sub-borrow-no-decrement (borrowing)".
std::string id_and_family(diagnosis::ErrorId id);

// The pupil table's lines of its named errors, with an example and since when,
// by family.
std::string named_error_lines(const std::vector<NamedError>& errors);

// The class: for each error named, how many pupils and who, one line each.
std::string class_error_lines(const ClassErrors& errors);

// The class's named errors for a spreadsheet, one row each (RFC 4180, with a
// header row): pupil, tutor, error, description, example problem, the child's
// answer, the right answer, since (the day).
std::string class_errors_csv(const ClassErrors& errors);

}  // namespace report
