/*
 * Answers DOS disk requests with POSIX calls. Paths and drive letters are turned into host paths
 * first, and one that has none fails before the system is asked. Making a directory and reading
 * free space pass errno back in a DiskError, which report_error puts into words; the search and
 * the change of directory answer with a plain bool.
 */
#include "dos/disk.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/text.h"
#include "core/virtual_screen.h"
#include "dos/drives.h"
#include "host/host_files.h"

namespace {

// Works by recursion, one pattern character per call. A star tries every length from nothing to
// the whole rest of the name: "A*C" matches "abbc" once the star has taken "bb".
bool wildcard_match(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (wildcard_match(name.substr(skip), pattern.substr(1))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern.front() != '?' && upper_case(pattern.front()) != upper_case(name.front())) return false;
    return wildcard_match(name.substr(1), pattern.substr(1));
}

}  // namespace

DiskSpaceReading disk_free_space(int drive_number) {
    // Drive 3 becomes 'A' + 2, the letter C; numbers outside 1 to 26 have no letter.
    if (drive_number < 1 || drive_number > 26) return {std::nullopt, {ENODEV}};
    std::optional<std::string> root = drive_root(static_cast<char>('A' + drive_number - 1));
    if (!root) return {std::nullopt, {ENODEV}};
    struct statvfs sizes {};
    if (statvfs(root->c_str(), &sizes) != 0) return {std::nullopt, {errno}};
    return {disk_space_of(sizes), {}};
}

// Free is what an ordinary user may still write (f_bavail), not the blocks
// kept back for the system as well (f_bfree).
DiskSpace disk_space_of(const struct statvfs& sizes) {
    // Block counts are in units of f_frsize, with f_bsize standing in when that is 0: 1000 blocks
    // of 4096 bytes make 4096000.
    std::uint64_t unit = sizes.f_frsize ? sizes.f_frsize : sizes.f_bsize;
    return {static_cast<std::uint64_t>(sizes.f_blocks) * unit, static_cast<std::uint64_t>(sizes.f_bavail) * unit};
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
    if (wildcard_match(name, pattern)) return true;
    // "FOO.*" and "*.*" take names without a dot as having an empty extension.
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos &&
           wildcard_match(name, pattern.substr(0, pattern.size() - 2));
}

bool find_first(std::string_view pattern, int attributes) {
    auto [directory_part, names] = split_dos_path(pattern);
    std::optional<std::string> directory = host_path(directory_part);
    if (!directory) return false;
    DIR* listing = opendir(directory->c_str());
    if (!listing) return false;
    // Compares text, so it relies on host_path spelling a root just as drive_root does.
    bool at_root = *directory == drive_root(path_drive(directory_part)).value_or("");
    bool found = false;
    while (dirent* entry = readdir(listing)) {
        std::string_view name = entry->d_name;
        if ((name == "." || name == "..") && at_root) continue;
        // Without the attribute this also drops "." and "..", which are directories themselves.
        if (is_directory(*directory + "/" + entry->d_name) && !(attributes & DIRECTORY_ATTRIBUTE)) continue;
        if (matches_pattern(name, names)) {
            found = true;
            break;
        }
    }
    closedir(listing);
    return found;
}

DiskError make_directory(std::string_view dos_path) {
    std::optional<std::string> path = host_path(dos_path);
    if (!path) return {ENODEV};
    // The process's umask still takes its bits out of 0777.
    return {mkdir(path->c_str(), 0777) == 0 ? 0 : errno};
}

bool change_directory(std::string_view dos_path) { return set_drive_directory(dos_path); }

void report_error(VirtualScreen& screen, const char* text, DiskError error) {
    screen.console_write(std::string(text) + ": " + std::strerror(error.number) + "\n");
}
