// What quorvik-report reads from the pupils' records, and what it changes in them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "records/records.h"
#include "report/figures.h"
#include "report/pupil_errors.h"
#include "report/pupil_fold.h"

namespace report {

// The options every records command may take: --records WHERE, --pupil NAME
// (more than once for a set of pupils), --since DATE, --tutor T. Unknown ones
// are left in `rest`.
struct RecordsOptions {
    std::string location;  // QUORVIK_RECORDS, or the default file, unless --records is given
    records::Query query;  // its pupil: the one --pupil, when there is one alone
    std::vector<std::string> pupils;  // every --pupil, in their order of names, each once
    std::vector<std::string> rest;
};

// False with the exit status already said (a bad option) in `status`.
bool read_records_options(const std::vector<std::string>& arguments, RecordsOptions& options, int& status);

// The store's answers the options ask for; false with the exit status already
// said (records that cannot be read) in `status`.
bool recorded_answers(const RecordsOptions& options, std::vector<records::Answer>& rows, int& status);

// The answers the options ask for, a pupil at a time: each of the pupil's
// rows to `row` as it is read, in the order given, then `done` with the
// pupil's name; the pupils by their ids, or the set asked for by name. Only
// one pupil's rows are ever on the way. False with the exit status already
// said in `status`.
bool each_pupils_answers(const RecordsOptions& options, const std::function<void(const records::Answer&)>& row,
                         const std::function<void(const std::string&)>& done, int& status);

// The report's table as quorvik-report prints it, each pupil's in the order
// of their names; empty when there are no answers.
std::string class_table(const std::vector<records::Answer>& rows);

// The class report as a PDF at path, the file whole or none of it (a file
// there kept unless `replace`): the class's page, then the pupils' pages in
// the order given. False with
// why_not on a failure.
bool write_class_report(const std::string& path, const std::vector<PupilPage>& pupils, bool replace,
                        std::string& why_not);
// The same of rows of any order: a page a pupil, in the order of their names.
bool write_class_report(const std::string& path, const std::vector<records::Answer>& rows, bool replace,
                        std::string& why_not);

}  // namespace report
