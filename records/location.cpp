#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/records.h"
#include "core/words.h"

namespace records {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

namespace {

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// The calendar worked out here, not through the C library's time zone (which
// reads the zone's file and a stream for it even for UTC): a UTC time needs none.
std::string utc_now() {
    using namespace std::chrono;
    return utc_time(floor<seconds>(system_clock::now()).time_since_epoch().count());
}

std::string utc_time(std::int64_t seconds_since_1970) {
    using namespace std::chrono;
    sys_seconds now{seconds{seconds_since_1970}};
    auto day = floor<days>(now);
    year_month_day date{day};
    hh_mm_ss time{now - day};
    // Each field its digits, "YYYY-MM-DDTHH:MM:SSZ".
    std::string text = "0000-00-00T00:00:00Z";
    auto put = [&text](std::size_t at, int width, long value) {
        for (std::size_t end = at + width; end-- > at; value /= 10) text[end] = static_cast<char>('0' + value % 10);
    };
    put(0, 4, static_cast<int>(date.year()));
    put(5, 2, static_cast<unsigned>(date.month()));
    put(8, 2, static_cast<unsigned>(date.day()));
    put(11, 2, time.hours().count());
    put(14, 2, time.minutes().count());
    put(17, 2, time.seconds().count());
    return text;
}

std::int64_t seconds_since_1970(std::string_view utc) {
    // Each field's digits at its place: "YYYY-MM-DDTHH:MM:SSZ".
    if (utc.size() != 20) return 0;
    auto field = [&](std::size_t at, std::size_t width, int& value) {
        auto [end, error] = std::from_chars(utc.data() + at, utc.data() + at + width, value);
        return error == std::errc{} && end == utc.data() + at + width;
    };
    int y, mo, d, h, mi, s;
    if (!field(0, 4, y) || utc[4] != '-' || !field(5, 2, mo) || utc[7] != '-' || !field(8, 2, d) || utc[10] != 'T' ||
        !field(11, 2, h) || utc[13] != ':' || !field(14, 2, mi) || utc[16] != ':' || !field(17, 2, s) || utc[19] != 'Z')
        return 0;
    using namespace std::chrono;
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return 0;
    return sys_days{date}.time_since_epoch().count() * 86400 + h * 3600 + mi * 60 + s;
}

RowFault row_fault(const Answer& a) {
    bool known = a.tutor == "addition" || a.tutor == "subtraction" || a.tutor == "multiplication" || a.tutor == "division";
    if (!known) return RowFault::TUTOR;
    if (a.top < 0 || a.top > 999 || a.bottom < 0 || a.bottom > 999) return RowFault::NUMBERS;
    if (a.tutor == "division" && a.bottom == 0) return RowFault::DIVISOR;
    if (seconds_since_1970(a.answered_at) <= 0) return RowFault::TIME;
    // Written so that NaN fails too.
    if (!(a.seconds >= 0 && a.seconds <= 86400)) return RowFault::SECONDS;
    return RowFault::NONE;
}

namespace {

std::string default_records_file() {
    std::string data = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    if (data.empty() || data[0] != '/') data = environment("HOME") + "/.local/share";
    return data + "/quorvik-plus/records.sqlite";
}

// The pupil's own folder or file open to others: what it is (a sentence with
// the path, its modes, the modes wanted and the path again), and the command
// that closes it.
std::string open_to_others(const std::string& path, const char* what, unsigned wanted) {
    struct stat about {};
    if (lstat(path.c_str(), &about) != 0 || (about.st_mode & 077) == 0) return "";
    char modes[16], closed[16];
    std::snprintf(modes, sizeof modes, "%04o", about.st_mode & 07777);
    std::snprintf(closed, sizeof closed, "%o", wanted);
    return words_with(translated(what), {path, modes, closed, path});
}

}  // namespace

bool pupil_name(std::string_view typed, std::string& name, std::string& why_not) {
    name.clear();
    bool blank = false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        auto c = static_cast<unsigned char>(typed[i]);
        auto next = i + 1 < typed.size() ? static_cast<unsigned char>(typed[i + 1]) : 0u;
        // A tab or a return typed is a blank; so is a no-break space (U+00A0).
        bool no_break_space = c == 0xC2 && next == 0xA0;
        if (c == ' ' || c == '\t' || c == '\r' || no_break_space) {
            blank = true;
            i += no_break_space;
            continue;
        }
        // C0, DEL and C1 (U+0080 to U+009F).
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            why_not = _("a name cannot hold a control character");
            name.clear();
            return false;
        }
        if (blank && !name.empty()) name += ' ';
        blank = false;
        name += static_cast<char>(c);
    }
    return true;
}

std::string records_location() {
    std::string named = environment("QUORVIK_RECORDS");
    return named.empty() ? default_records_file() : named;
}

std::string location_fault(const std::string& location) {
    if (is_postgres(location)) return "";
    if (location.empty() || location[0] != '/')
        return _("the records are in a file at an absolute path, or on a postgresql:// server");
    // The default store is the pupil's own; one a technician placed elsewhere
    // keeps the modes given to it.
    if (location != default_records_file()) return "";
    std::string folder = location.substr(0, location.rfind('/'));
    std::string fault = open_to_others(folder, N_("the folder %s is open to others (%s), not the owner's alone: chmod %s %s"), 0700);
    return fault.empty() ? open_to_others(location,
                                          N_("the records file %s is open to others (%s), not the owner's alone: chmod %s %s"),
                                          0600)
                         : fault;
}

bool is_postgres(const std::string& location) {
    return starts_with(location, "postgresql://") || starts_with(location, "postgres://");
}

bool is_school_server(const std::string& location) {
    return starts_with(location, "https://") || starts_with(location, "http://");
}

std::string shown_location(const std::string& location) {
    if (!is_postgres(location) && !is_school_server(location)) return location;
    std::string shown = location;
    // postgresql://user:password@host/... (https:// too): the password goes, the rest stays.
    std::size_t scheme = shown.find("://") + 3;
    std::size_t at = shown.find('@', scheme);
    std::size_t slash = shown.find('/', scheme);
    std::size_t colon = shown.find(':', scheme);
    if (at != std::string::npos && (slash == std::string::npos || at < slash) && colon < at)
        shown = shown.substr(0, colon + 1) + "***" + shown.substr(at);
    // ...?password=secret&...
    for (std::size_t key = shown.find("password="); key != std::string::npos; key = shown.find("password=", key + 1)) {
        std::size_t value = key + 9;
        std::size_t end = shown.find('&', value);
        shown.replace(value, end == std::string::npos ? std::string::npos : end - value, "***");
    }
    return shown;
}

}  // namespace records
