// The answers as CSV (RFC 4180: a header row, fields quoted where they need
// it, CR LF line ends), as --csv prints them and as import reads them back,
// from quorvik-report or from the web edition's "Export records".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

namespace report {

// One record of a CSV text from `at` on, its fields unquoted; at moves past
// its line end. False on a quote left open.
bool read_csv_record(const std::string& text, std::size_t& at, std::vector<std::string>& fields);

// One record of fields, each quoted where it needs it, with its CR LF.
std::string csv_record(const std::vector<std::string>& fields);

// The header row's fields, in order.
std::span<const std::string_view> csv_columns();

std::string csv_header();
std::string csv_row(const records::Answer& answer);

// Why no tutor could have given the answer, as of now (seconds since 1970):
// a row no tutor can pose, or a time still to come; null when one could.
const char* unposable(const records::Answer& answer, std::int64_t now);

// Every row of a CSV text whose header is ours; nothing when it is not an
// export of answers, or a row is bad, with error saying which and why.
std::optional<std::vector<records::Answer>> read_answers_csv(const std::string& text, std::string& error);

}  // namespace report
