// The report's table as quorvik-report prints it: each pupil's figures, place
// on the path and named errors.
#pragma once

#include <string>
#include <vector>

#include "records/records.h"

namespace report {

// Empty when there are no answers.
std::string class_table(std::vector<records::Answer> rows);

}  // namespace report
