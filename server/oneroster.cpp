/*
 * Turns two CSV files of a school export into the list of names for one class. Both files are read
 * whole into tables of rows keyed by column name; the enrolments then give the set of user ids
 * wanted, and the users are filtered against that set. Surviving users are grouped by the short
 * name they would get, so that a clash shows up as a group of two or more ids. The names come out
 * in the map's byte order, not in the order of the file.
 */
#include "server/oneroster.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "report/answers_csv.h"
#include "core/words.h"
#include "core/text.h"

namespace server {

namespace {

using Table = std::vector<std::map<std::string, std::string>>;

// The rows of a CSV file with a header, each by its column names.
bool read_table(const std::string& path, Table& rows, std::string& error, bool& unreadable) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = format_text(_("%s cannot be read"), path.c_str());
        unreadable = true;
        return false;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a spreadsheet's byte order mark
    std::size_t at = 0;
    std::vector<std::string> header, fields;
    if (!report::read_csv_record(text, at, header)) {
        error = format_text(_("%s is not a CSV file"), path.c_str());
        return false;
    }
    // The header is record 1, so the first record after it is reported as 2; blank records are
    // skipped below but still counted.
    for (int line = 2; at < text.size(); ++line) {
        if (!report::read_csv_record(text, at, fields)) {
            error = format_text(_("%s, line %d: a quoted field is not closed"), path.c_str(), line);
            return false;
        }
        if (fields.size() == 1 && fields[0].empty()) continue;
        std::map<std::string, std::string> row;
        // A short record lacks its last columns, which field() then reads as empty; values beyond
        // the header are dropped.
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) row[header[i]] = fields[i];
        rows.push_back(std::move(row));
    }
    return true;
}

// A bulk export leaves the status blank; a delta says "active" or "tobedeleted".
bool active(const std::map<std::string, std::string>& row) {
    auto status = row.find("status");
    return status == row.end() || status->second.empty() || status->second == "active";
}

std::string field(const std::map<std::string, std::string>& row, const char* name) {
    auto found = row.find(name);
    return found == row.end() ? "" : found->second;
}

// The first character of a UTF-8 text, whole.
std::string first_letter(const std::string& text) {
    if (text.empty()) return "";
    // Bytes of the form 10xxxxxx continue a character: "Éva" starts C3 89, so the length grows to
    // 2 and both bytes are kept.
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

}  // namespace

std::optional<std::vector<std::string>> oneroster_pupils(const std::string& folder, const std::string& class_id,
                                                         std::string& error, bool* unreadable) {
    Table users, enrollments;
    bool unread = false;
    // When users.csv fails, enrollments.csv is not opened, so the error names the first file at
    // fault.
    if (!read_table(folder + "/users.csv", users, error, unread) ||
        !read_table(folder + "/enrollments.csv", enrollments, error, unread)) {
        if (unreadable) *unreadable = unread;
        return std::nullopt;
    }
    std::set<std::string> enrolled;
    // Being a set, it counts a pupil enrolled twice once.
    for (const auto& row : enrollments)
        if (active(row) && field(row, "classSourcedId") == class_id && field(row, "role") == "student")
            enrolled.insert(field(row, "userSourcedId"));
    std::map<std::string, std::vector<std::string>> by_name;  // a name, and whose it is
    for (const auto& row : users) {
        if (!active(row) || field(row, "role") != "student" || field(row, "enabledUser") == "false" ||
            !enrolled.count(field(row, "sourcedId")))
            continue;
        std::string given = field(row, "givenName"), family = field(row, "familyName");
        if (given.empty()) continue;
        std::string name = family.empty() ? given : given + " " + first_letter(family);
        by_name[name].push_back(field(row, "sourcedId"));
    }
    std::vector<std::string> names;
    for (const auto& [name, whose] : by_name) {
        if (whose.size() > 1) {
            error = format_text(_("two pupils would both be named %s (%s, %s): add them with names of their own (pupils add)"),
                                name.c_str(), whose[0].c_str(), whose[1].c_str());
            return std::nullopt;
        }
        names.push_back(name);
    }
    // An empty class still returns a list, with error filled in: a caller has to look at both,
    // since nullopt stands for the failures above.
    if (names.empty()) error = format_text(_("no active students of the class %s in %s"), class_id.c_str(), folder.c_str());
    return names;
}

}  // namespace server
