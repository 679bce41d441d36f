/*
 * Turns a DOS path into a host path one part at a time, from left to right. Each part is looked up
 * in the directory that the parts before it were resolved to, so the order matters.
 */
#include "screen/dos/dos_names.h"

#include <dirent.h>

#include <cctype>

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool is_separator(char ch) { return ch == '\\' || ch == '/'; }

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
        // The first match replaces the typed spelling outright, later ones only when they sort
        // earlier, since readdir promises no order. With PRTCR.DAT and prtcr.dat both present, the
        // capitals win.
        if (!matched || name < found) found = name;
        matched = true;
    }
    closedir(entries);
    return found;
}

std::string match_dos_name(std::string_view name) {
    std::string path;
    if (!name.empty() && is_separator(name.front())) path = "/";
    while (!name.empty()) {
        std::size_t end = 0;
        while (end < name.size() && !is_separator(name[end])) ++end;
        std::string_view part = name.substr(0, end);
        name.remove_prefix(end < name.size() ? end + 1 : end);
        // A leading or doubled separator leaves an empty part, which names nothing.
        if (part.empty()) continue;
        if (!path.empty() && path.back() != '/') path += '/';
        path += matching_entry(path, part);
    }
    return path;
}
