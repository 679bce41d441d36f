/*
 * Writes answers as CSV rows and reads them back with checks. On the way out csv_row lists the
 * fields and csv_record passes each through quoted. On the way in CsvFile splits the file's
 * characters into fields, and AnswersCsv checks a record and fills an Answer from it.
 * AnswersCsv::header has to come before next, since it sets the column count that rows are held
 * to. COLUMNS, csv_row and the field numbers in AnswersCsv::next share one column order and have
 * to change together.
 */
#include "report/answers_csv.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "core/text.h"
#include "core/words.h"

namespace report {

namespace {

// A number as a spreadsheet reads one: a sign, digits, a point and digits.
bool numeric(std::string_view field) {
    if (!field.empty() && (field[0] == '-' || field[0] == '+')) field.remove_prefix(1);
    std::size_t point = field.find('.');
    std::string_view whole = field.substr(0, point), part = point == field.npos ? "" : field.substr(point + 1);
    auto digits = [](std::string_view d) { return std::ranges::all_of(d, [](char c) { return c >= '0' && c <= '9'; }); };
    // An empty run passes digits, so both sides of the point are tested for being empty as well:
    // "-12.5" is a number, while "-", ".5" and "5." are not.
    return !whole.empty() && digits(whole) && digits(part) && (point == field.npos || !part.empty());
}

// A text cell a spreadsheet would take for a formula (=, +, -, @ first, after
// any quotes): one ' before it, as spreadsheets mark text.
bool formula_like(std::string_view field) {
    std::size_t first = field.find_first_not_of('\'');
    return first != field.npos && std::string_view("=+-@").find(field[first]) != std::string_view::npos;
}

// The mark goes in before the quoting, so it ends up inside the quotes. A number such as -5 is
// left unmarked, while =A1 becomes '=A1. Text that already reads '=A1 gets a second mark, so that
// taking one off on import gives back what was there.
std::string quoted(std::string field) {
    if (formula_like(field) && !numeric(field)) field.insert(0, 1, '\'');
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) {
        // A quote is doubled: a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string flag(bool value) { return value ? "1" : "0"; }

std::string decimal(double value) {
    char text[32];
    // Three places after a point whatever the locale, so 2.5 is "2.500". to_chars writes no
    // closing null, hence the string is made from the pointer it returns.
    auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    return std::string(text, written.ptr);
}

}  // namespace

// Looser than CsvFile: a quote may open in the middle of a field, so ab"c,d" is the one field
// abc,d. With at already at the end it still returns true with one empty field, so a caller's loop
// has to test at itself.
bool read_csv_record(const std::string& text, std::size_t& at, std::vector<std::string>& fields) {
    fields.assign(1, "");
    bool in_quotes = false;
    for (; at < text.size(); ++at) {
        char c = text[at];
        if (in_quotes) {
            if (c != '"') {
                fields.back() += c;
            } else if (at + 1 < text.size() && text[at + 1] == '"') {
                fields.back() += '"';
                ++at;
            } else {
                in_quotes = false;
            }
        } else if (c == '"') {
            in_quotes = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n' || c == '\r') {
            // CR LF is one line end: the CR steps over its LF, and the next line over whichever
            // character ended the record.
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
            ++at;
            return true;
        } else {
            fields.back() += c;
        }
    }
    return !in_quotes;
}

namespace {

// No row of answers comes near it; a longer record is not one.
constexpr std::size_t LONGEST_RECORD = 1 << 20;

}  // namespace

// Walks one record a character at a time through the four states and returns at its line end, so
// the file stands at the start of the next record for the following call. fields is filled as it
// goes and may hold part of a record on BAD.
CsvFile::Read CsvFile::next(std::vector<std::string>& fields, std::string& error) {
    auto get = [this] { return getc_unlocked(file_); };
    int c = get();
    if (!started_) {
        started_ = true;
        // The mark is the three bytes EF BB BF. If any of them differs the file is rewound and
        // read from its first byte, so the file has to be one that can be rewound and be handed
        // over at its start.
        if (c == 0xEF && get() == 0xBB && get() == 0xBF) {
            c = get();
        } else if (c != EOF) {
            std::rewind(file_);
            c = get();
        }
    }
    // Kept apart from line_, which moves on within a quoted field that spans lines; a record is
    // named by the line it began on.
    record_line_ = line_;
    if (c == EOF) return std::ferror(file_) ? (error = _("it cannot be read"), Read::BAD) : Read::END;
    fields.assign(1, "");
    std::size_t length = 0;
    // A field begins, is unquoted, quoted, or has met a quote within its quotes.
    enum { START, PLAIN, QUOTED, QUOTE } state = START;
    auto bad = [&](const char* why, int line) {
        error = format_text(_("line %d: %s"), line, why);
        return Read::BAD;
    };
    for (;; c = get()) {
        if (c == EOF) {
            if (std::ferror(file_)) return bad(_("it cannot be read"), line_);
            // A last record without a line end still counts, and the call after it gives END. Only
            // quotes still open make it bad, and the error names the line the record began on, as
            // an open quote can swallow the rest of the file.
            return state == QUOTED ? bad(_("a quoted field is not closed"), record_line_) : Read::RECORD;
        }
        // Counts every character after the mark, quotes and commas too, so a quote left open
        // cannot gather a whole large file in memory.
        if (++length > LONGEST_RECORD) return bad(_("the line is longer than any row of answers"), line_);
        if (state == QUOTED) {
            // Within the quotes every character is the field's own, its line ends too.
            if (c == '"') {
                state = QUOTE;
            } else {
                fields.back() += static_cast<char>(c);
                line_ += c == '\n';
            }
        } else if (c == '"') {
            if (state == PLAIN) return bad(_("a quote within a field that is not quoted"), line_);
            // In QUOTE the last character was a quote that might have closed the field. A second
            // one straight after shows that the pair stands for one quote, and the field goes on.
            if (state == QUOTE) fields.back() += '"';
            state = QUOTED;
        } else if (c == ',') {
            fields.emplace_back();
            state = START;
        } else if (c == '\n' || c == '\r') {
            // A CR alone ends a line as well. The character read to look for its LF belongs to the
            // next record, so it is put back.
            if (c == '\r' && (c = get()) != '\n' && c != EOF) ungetc(c, file_);
            ++line_;
            return Read::RECORD;
        } else if (state == QUOTE) {
            return bad(_("a quoted field goes on after its closing quote"), line_);
        } else {
            fields.back() += static_cast<char>(c);
            state = PLAIN;
        }
    }
}

namespace {

// The whole field has to be a number in an int's range; an empty field, spaces or a plus sign
// fail. A minus sign passes here, and value may have been set even on false, as by "12x".
bool number(const std::string& field, int& value) {
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

bool decimal_number(const std::string& field, double& value) {
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

bool yes_no(const std::string& field, bool& value) {
    if (field != "0" && field != "1") return false;
    value = field == "1";
    return true;
}

constexpr std::string_view COLUMNS[] = {
    "pupil",   "tutor",          "test_number",   "question_number", "top",     "bottom", "attempt",
    "answer",  "remainder",      "right",         "lesson",          "lessons_before", "lesson_pauses",
    "lesson_finished", "seconds", "answered_at",  "source",          "extra",   "drill",  "steps"};

// A file exported before the cells of step mode were kept has every column but the last.
constexpr std::size_t COLUMNS_WITHOUT_STEPS = std::size(COLUMNS) - 1;

}  // namespace

const char* unposable(const records::Answer& answer, std::int64_t now) {
    // The row's own faults come first, so the comparison with now is reached only when row_fault
    // finds nothing wrong, the time included.
    switch (records::row_fault(answer)) {
        case records::RowFault::TUTOR: return _("the tutor is not addition, subtraction, multiplication or division");
        case records::RowFault::NUMBERS: return _("a number of the problem is outside 0 to 999");
        case records::RowFault::DIVISOR: return _("the divisor is 0");
        case records::RowFault::TIME: return _("the time is not one (YYYY-MM-DDTHH:MM:SSZ)");
        case records::RowFault::SECONDS: return _("the seconds are not a number from 0 to a day");
        case records::RowFault::NONE: break;
    }
    if (records::seconds_since_1970(answer.answered_at) > now) return _("the time is in the future");
    return nullptr;
}

std::span<const std::string_view> csv_columns() { return COLUMNS; }

std::string csv_record(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : ",") + quoted(field);
    return line + "\r\n";
}

std::string csv_header() { return csv_record({csv_columns().begin(), csv_columns().end()}); }

// The fields stand in the order of COLUMNS; one added or moved here needs the same change there
// and in AnswersCsv::next.
std::string csv_row(const records::Answer& a) {
    return csv_record({a.pupil, a.tutor, std::to_string(a.test_number), std::to_string(a.question_number),
                       std::to_string(a.top), std::to_string(a.bottom), std::to_string(a.attempt), a.answer_typed,
                       a.remainder_typed, flag(a.right), flag(a.lesson), std::to_string(a.lessons_before),
                       std::to_string(a.lesson_pauses), flag(a.lesson_finished), decimal(a.seconds), a.answered_at,
                       a.source, flag(a.extra), a.drill, a.steps});
}

bool AnswersCsv::header(std::string& error) {
    if (csv_.next(fields_, error) == CsvFile::Read::RECORD) {
        // The size of the header decides the layout for the whole file. Until it is set it is 0,
        // which no record matches, so next would refuse every row.
        columns_ = fields_.size();
        if (std::ranges::equal(fields_, csv_columns())) return true;
        if (std::ranges::equal(fields_, csv_columns().first(COLUMNS_WITHOUT_STEPS))) return true;
    }
    error = _("not an export of Quorvik Plus records (its first line is not their header)");
    return false;
}

records::NextRow AnswersCsv::next(records::Answer& a, std::string& error) {
    for (;;) {
        switch (csv_.next(fields_, error)) {
            case CsvFile::Read::END: return records::NextRow::END;
            case CsvFile::Read::BAD: return records::NextRow::FAILED;
            case CsvFile::Read::RECORD: break;
        }
        // A blank line comes back as a single empty field and is passed over by reading on.
        if (fields_.size() != 1 || !fields_[0].empty()) break;  // else a blank line
    }
    const int line = csv_.line();
    // A cell kept text on the way out is itself again.
    for (std::string& field : fields_)
        if (field.starts_with('\'') && formula_like(field) && !numeric(std::string_view(field).substr(1))) field.erase(0, 1);
    // Starts from an empty Answer so that nothing of the row before stays, and steps keeps its
    // default when the file has no such column.
    a = records::Answer{};
    // Checked before any field is read by its number, as a shorter record would be read past its
    // end.
    bool good = fields_.size() == columns_;
    if (good) {
        a.pupil = fields_[0];
        a.tutor = fields_[1];
        a.answer_typed = fields_[7];
        a.remainder_typed = fields_[8];
        a.answered_at = fields_[15];
        a.source = fields_[16];
        a.drill = fields_[18];
        if (columns_ > COLUMNS_WITHOUT_STEPS) a.steps = fields_[19];
        // The chain stops at the first field that fails, which leaves the answer partly filled; it
        // is to be used only when ROW is returned.
        good = number(fields_[2], a.test_number) && number(fields_[3], a.question_number) &&
               number(fields_[4], a.top) && number(fields_[5], a.bottom) && number(fields_[6], a.attempt) &&
               yes_no(fields_[9], a.right) && yes_no(fields_[10], a.lesson) && number(fields_[11], a.lessons_before) &&
               number(fields_[12], a.lesson_pauses) && yes_no(fields_[13], a.lesson_finished) &&
               decimal_number(fields_[14], a.seconds) && yes_no(fields_[17], a.extra) && !a.pupil.empty() &&
               (a.source == "drill" || a.source == "paper");
    }
    if (!good) {
        error = format_text(_("line %d is not a row of answers"), line);
        return records::NextRow::FAILED;
    }
    // The name as the tutors keep it; one a tutor could not have been given is no row.
    std::string name, why_not;
    if (!records::pupil_name(a.pupil, name, why_not)) {
        error = format_text(_("line %d: a pupil's name cannot hold a control character"), line);
        return records::NextRow::FAILED;
    }
    // If the kept form of the name comes out empty, the name from the file stays, which was found
    // not empty above.
    a.pupil = name.empty() ? a.pupil : name;
    // The clock is read for each row, so a time is in the future as of the moment its row is read.
    if (const char* why = unposable(a, std::time(nullptr))) {
        error = format_text(_("line %d is not a problem a tutor poses: %s"), line, why);
        return records::NextRow::FAILED;
    }
    return records::NextRow::ROW;
}

}  // namespace report
