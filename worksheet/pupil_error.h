// The systematic error a pupil's records show at a tutor, as quorvik-report
// names it.
#pragma once

#include <optional>
#include <string>

namespace worksheet {

// The id of the first error quorvik-report diagnose names for the pupil at the
// tutor; none, with `why_not` saying why (no error named, or the records or
// quorvik-report could not be reached).
std::optional<std::string> pupil_error(const std::string& tutor, const std::string& pupil, std::string& why_not);

}  // namespace worksheet
