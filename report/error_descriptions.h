// Each systematic error of the catalogue in a teacher's words: the rule the
// child follows, short enough for a line of the class report.
#pragma once

#include <string_view>

#include "diagnosis/catalogue.h"

namespace report {

std::string_view error_description(diagnosis::ErrorId id);

}  // namespace report
