/*
 * Names the systematic errors in a pupil's answers and writes them out for the table, the class
 * list and a spreadsheet. ErrorsFold takes rows one at a time in the order they were given, passes
 * those that yield an observation to a running diagnosis and keeps a parallel list of when and how
 * each was written; its method named then joins the two by position. The text functions work on
 * the finished NamedError values and change no shared state.
 */
#include <algorithm>
#include <utility>

#include "core/text.h"
#include "core/words.h"
#include "report/pupil_errors.h"

#include "pupil/history.h"
#include "operations/operations.h"
#include "report/answer_lines.h"
#include "report/answers_csv.h"
#include "report/error_descriptions.h"

namespace report {

namespace {

// With a remainder the two typed texts are joined as they stand, so leading zeros stay: 012 and 0
// give "012 R 0".
std::string as_written(const records::Answer& row) {
    const operations::Operation* operation = operations::find(row.tutor);
    return operation && operations::has_remainder(*operation) ? row.answer_typed + " R " + row.remainder_typed
                                                              : row.answer_typed;
}

}  // namespace

std::string day_of(const std::string& time) { return time.substr(0, 10); }

std::string tied_note(const diagnosis::Finding& finding) {
    std::string note;
    for (diagnosis::ErrorId tied : finding.tied_with)
        note += format_text(_(" (or %s: the answers do not tell them apart)"), std::string(diagnosis::error_name(tied)).c_str());
    return note;
}

void ErrorsFold::add(const records::Answer& row) { add(row, pupil::past_answer(row)); }

// Rows of an unknown tutor, and those that yield no observation, are dropped before either list
// grows. diagnosis_ and seen_ must gain their entries together, or the positions used in named
// would point at the wrong answers.
void ErrorsFold::add(const records::Answer& row, const pupil::PastAnswer& past) {
    auto operation = diagnosis::find_operation(row.tutor);
    if (!operation) return;
    auto observed = pupil::observation_of(past, *operation);
    if (!observed) return;
    diagnosis_.add(*observed);
    seen_.push_back({row.answered_at, as_written(row)});
}

std::vector<NamedError> ErrorsFold::named(const std::string& pupil) const {
    std::vector<NamedError> named;
    // first_matching and last_matching are positions among the observations added, from 0: with 1
    // and 4, "since" is the time of the second answer kept and "written" the text of the fifth.
    for (const diagnosis::Finding& finding : diagnosis_.findings())
        named.push_back({pupil, finding, seen_[finding.first_matching].answered_at, seen_[finding.last_matching].written});
    return named;
}

std::vector<NamedError> named_errors(const std::vector<records::Answer>& rows, const std::string& pupil) {
    ErrorsFold fold;
    for (const records::Answer& row : rows)
        if (row.pupil == pupil) fold.add(row);
    return fold.named(pupil);
}

std::string diagnosis_line(const diagnosis::Finding& finding) {
    const diagnosis::ErrorEntry& error = diagnosis::entry(finding.id);
    return std::string(diagnosis::operation_name(error.operation)) + "\t" + std::string(error.name) + "\t" +
           std::to_string(finding.matching) + "\t" + problem_and_answer(finding.example) + "\n";
}

std::vector<NamedError> by_family(std::vector<NamedError> errors) {
    // Pairs compare the operation first, then the family; the stable sort leaves errors of one
    // family in the order they came in.
    auto key = [](const NamedError& e) {
        return std::make_pair(diagnosis::entry(e.finding.id).operation, error_family(e.finding.id));
    };
    std::stable_sort(errors.begin(), errors.end(), [&key](const NamedError& a, const NamedError& b) { return key(a) < key(b); });
    return errors;
}

std::string id_and_family(diagnosis::ErrorId id) {
    return std::string(diagnosis::error_name(id)) + " (" + std::string(error_family(id)) + ")";
}

std::string named_error_lines(const std::vector<NamedError>& errors) {
    std::string out;
    for (const NamedError& e : by_family(errors)) {
        out += format_text(_("  systematic error: %s, %d of %d problems, e.g. %s, since %s"),
                           id_and_family(e.finding.id).c_str(), e.finding.matching,
                           e.finding.showing, problem_and_answer(e.finding.example).c_str(), day_of(e.since).c_str()) +
               tied_note(e.finding) + "\n";
    }
    return out;
}

std::string class_error_lines(const ClassErrors& class_errors) {
    // Turns errors per pupil into pupils per error. Both maps are ordered, so the lines follow
    // ErrorId and the names within a line stay sorted.
    std::map<diagnosis::ErrorId, std::vector<std::string>> who;
    for (const auto& [pupil, errors] : class_errors)
        for (const NamedError& e : errors) who[e.finding.id].push_back(pupil);
    std::string out;
    for (const auto& [id, names] : who) {
        out += std::string(diagnosis::operation_name(diagnosis::entry(id).operation)) + "\t" +
               std::string(diagnosis::error_name(id)) + "\t" + std::to_string(names.size()) + "\t";
        for (std::size_t k = 0; k < names.size(); ++k) out += (k ? ", " : "") + names[k];
        out += "\n";
    }
    return out;
}

std::string class_errors_csv(const ClassErrors& class_errors) {
    std::string out = csv_record({"pupil", "tutor", "error", "description", "problem", "answer", "right_answer", "since"});
    for (const auto& [pupil, errors] : class_errors)
        for (const NamedError& e : errors) {
            const diagnosis::Problem& problem = e.finding.example.problem;
            // The fields follow the header's order. The answer is the child's own text from
            // "written", while the right one is worked out from the example's problem.
            out += csv_record({pupil, std::string(diagnosis::operation_name(problem.operation)),
                               std::string(diagnosis::error_name(e.finding.id)),
                               std::string(error_description(e.finding.id)), problem_text(problem), e.written,
                               answer_text(problem, diagnosis::right_answer(problem)), day_of(e.since)});
        }
    return out;
}

}  // namespace report
