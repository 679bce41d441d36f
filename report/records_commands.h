// What quorvik-report reads from the pupils' records, and what it changes in them.
#pragma once

#include <string>
#include <vector>

#include "records/records.h"

namespace report {

// The options every records command may take: --records WHERE, --pupil NAME,
// --since DATE, --tutor T. Unknown ones are left in `rest`.
struct RecordsOptions {
    std::string location;  // QUORVIK_RECORDS, or the default file, unless --records is given
    records::Query query;
    std::vector<std::string> rest;
};

// False with the exit status already said (a bad option) in `status`.
bool read_records_options(const std::vector<std::string>& arguments, RecordsOptions& options, int& status);

// The store's answers the options ask for; false with the exit status already
// said (records that cannot be read) in `status`.
bool recorded_answers(const RecordsOptions& options, std::vector<records::Answer>& rows, int& status);

// The class report of a store's answers, as a PDF at path: one page a pupil.
// False with why_not on a failure.
bool write_class_report(const std::string& path, const std::vector<records::Answer>& rows, std::string& why_not);

}  // namespace report
