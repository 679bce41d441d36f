// Pupils' names as a teacher means them: "Mia", "mia", " Mia " and "MIA" are
// one pupil, kept as first written.
#pragma once

#include <string>
#include <string_view>

namespace records {

// The name as names are compared: as kept (see pupil_name), in Unicode's
// composed form (NFC) with its case folded, by Debian's utf8proc. Bytes that
// are not UTF-8 are compared as they are.
std::string folded_name(std::string_view name);

class Connection;
// The migration's step that gives every pupil its folded name, one pupil for
// each folded name within a class (or among those without), nothing lost.
bool fold_pupils_names(Connection& db, std::string& why_not);

}  // namespace records
