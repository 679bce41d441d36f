// A class's pupils from a OneRoster 1.1 export (users.csv, enrollments.csv),
// as a school's information system writes it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

// The active students enrolled in the class of that sourcedId, each named by
// the given name and the first letter of the family name ("Ana B"); none
// when a file cannot be read (then `unreadable`) or two students come to the
// same name, with error saying which.
std::optional<std::vector<std::string>> oneroster_pupils(const std::string& folder, const std::string& class_id,
                                                         std::string& error, bool* unreadable = nullptr);

}  // namespace server
