/*
 * Finds a host file whatever case its DOS name was typed in, by reading the directory through and
 * comparing each entry.
 */
#include "dos/dos_names.h"

#include <dirent.h>

#include "core/text.h"

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_case(a[i]) != upper_case(b[i])) return false;
    return true;
}

}  // namespace

std::string matching_entry(const std::string& directory, std::string_view part) {
    std::string found(part);
    if (part == "." || part == "..") return found;
    DIR* entries = opendir(directory.empty() ? "." : directory.c_str());
    if (!entries) return found;
    bool matched = false;
    while (const dirent* entry = readdir(entries)) {
        std::string_view name = entry->d_name;
        if (!same_ignoring_case(name, part)) continue;
        // The flag lets the first match replace the typed spelling: "prtcr.dat" sorts after
        // "PRTCR.DAT", so the comparison alone would pass it over.
        if (!matched || name < found) found = name;
        matched = true;
    }
    closedir(entries);
    return found;
}
