// Answers as a teacher types them, one a line:
//   OPERATION TOP BOTTOM ANSWER [REMAINDER]
// "subtraction 503 147 456", "division 612 6 12 0": the remainder in
// division only.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/diagnose.h"

namespace report {

// One line; on a bad line nothing, and `error` says what is wrong with it.
std::optional<diagnosis::Observation> read_answer_line(std::string_view line, std::string& error);

// Every line of the stream, blank lines skipped. On a bad line (or a failed
// read) nothing, and `error` names the line and what is wrong with it.
std::optional<std::vector<diagnosis::Observation>> read_answer_lines(std::istream& in, std::string& error);

// A whole number as a child writes one: digits only, up to 18 of them.
bool read_whole_number(std::string_view word, std::int64_t& number);

// "503 - 147 = 456", "612 / 6 = 12 R 0".
std::string problem_and_answer(const diagnosis::Observation& observation);
// Its two halves: "503 - 147", and "456" or "12 R 0".
std::string problem_text(const diagnosis::Problem& problem);
std::string answer_text(const diagnosis::Problem& problem, const diagnosis::Answer& answer);

}  // namespace report
