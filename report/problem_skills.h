// The skills a written problem calls on, as a teacher names them: what the
// report counts each problem under.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// tutor: "addition", "subtraction", "multiplication" or "division"; top and
// bottom as posed (division: dividend and divisor). One problem may need
// several skills; a problem that needs none of them has its tutor's plain one.
std::vector<std::string> problem_skills(const std::string& tutor, int top, int bottom);

// Every skill name, in the order the report lists them.
std::span<const std::string_view> skill_order();

}  // namespace report
