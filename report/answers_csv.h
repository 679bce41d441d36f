// The answers as CSV (RFC 4180: a header row, fields quoted where they need
// it, CR LF line ends), as --csv prints them and as import reads them back,
// from quorvik-report or from the web edition's "Export records".
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

namespace report {

// One record of a CSV text from `at` on, its fields unquoted; at moves past
// its line end. False on a quote left open.
bool read_csv_record(const std::string& text, std::size_t& at, std::vector<std::string>& fields);

// The records of a CSV file read one at a time, as RFC 4180 quotes them: a
// field is quoted whole or not at all, a quote within it doubled. A
// spreadsheet's byte order mark before the first is passed over.
class CsvFile {
public:
    explicit CsvFile(std::FILE* file) : file_(file) {}

    enum class Read { RECORD, END, BAD };
    // The next record's fields; on BAD, `error` says where and why.
    Read next(std::vector<std::string>& fields, std::string& error);
    // The line the last record began on, from 1.
    int line() const { return record_line_; }

private:
    std::FILE* file_;
    int line_ = 1, record_line_ = 0;
    bool started_ = false;
};

// One record of fields, each quoted where it needs it, with its CR LF.
std::string csv_record(const std::vector<std::string>& fields);

// The header row's fields, in order.
std::span<const std::string_view> csv_columns();

std::string csv_header();
std::string csv_row(const records::Answer& answer);

// Why no tutor could have given the answer, as of now (seconds since 1970):
// a row no tutor can pose, or a time still to come; null when one could.
const char* unposable(const records::Answer& answer, std::int64_t now);

// The rows of an export of answers, one at a time: the header first
// (false, with error saying why, when it is not ours), then each row.
class AnswersCsv {
public:
    explicit AnswersCsv(std::FILE* file) : csv_(file) {}

    bool header(std::string& error);
    // The next row; FAILED, with error saying which and why, on a row that is
    // not one of answers or is one no tutor could have given.
    records::NextRow next(records::Answer& answer, std::string& error);

private:
    CsvFile csv_;
    std::vector<std::string> fields_;
    std::size_t columns_ = 0;  // the header's: with the steps column or without
};

}  // namespace report
