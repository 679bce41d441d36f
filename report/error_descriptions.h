// Each systematic error of the catalogue in a teacher's words: the rule the
// child follows, short enough for a line of the class report.
#pragma once

#include <string_view>

#include "diagnosis/catalogue.h"

namespace report {

std::string_view error_description(diagnosis::ErrorId id);

// The family an error belongs to, as a teacher groups them: "carrying",
// "borrowing", "zeros", "partial products", "zeros in the quotient", "remainders".
std::string_view error_family(diagnosis::ErrorId id);

}  // namespace report
