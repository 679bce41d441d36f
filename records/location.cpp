#include <cstdlib>
#include <ctime>
#include <string>

#include "records/records.h"

namespace records {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string utc_now() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string records_location() {
    std::string named = environment("QUORVIK_RECORDS");
    if (!named.empty()) return named;
    std::string data = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    if (data.empty() || data[0] != '/') data = environment("HOME") + "/.local/share";
    return data + "/quorvik-plus/records.sqlite";
}

bool is_postgres(const std::string& location) {
    return starts_with(location, "postgresql://") || starts_with(location, "postgres://");
}

std::string shown_location(const std::string& location) {
    if (!is_postgres(location)) return location;
    std::string shown = location;
    // postgresql://user:password@host/...: the password goes, the rest stays.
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
