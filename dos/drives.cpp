/*
 * Maps DOS paths onto host directories. One shared Drives record holds the start directory, the
 * current drive and each drive's stored levels, and resolve combines these with the typed path: it
 * picks the drive and its root, starts from the root or the current directory, and applies the
 * names one by one. The levels stay separate from the root until joined builds a host path or a
 * DOS-style text from them. For the current drive the process's working directory decides, not the
 * stored levels, so changes of drive or directory must also call chdir.
 */
#include "dos/dos_names.h"
#include "dos/drives.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "core/text.h"
#include "host/host_files.h"

namespace {

// A drive's current directory, as the host names of its levels below the root.
using Levels = std::vector<std::string>;

struct Drives {
    std::string start_directory;
    char current = 'A';
    std::map<char, Levels> directories;
};

std::string working_directory() {
    std::vector<char> buffer(256);
    // getcwd fails with ERANGE when the buffer is too small, so it doubles from 256 bytes until
    // the path fits; any other error gives ".".
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// One for the process, as its working directory is: the current drive's.
Drives& drives() {
    // The start directory is taken on the first call, so that call has to come before anything
    // changes the working directory.
    static Drives the_drives{working_directory(), 'A', {}};
    return the_drives;
}

std::optional<std::string> from_environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    // A drive named relative to where the program was started stays that
    // directory after the working directory has followed another drive.
    if (value[0] != '/') return drives().start_directory + "/" + value;
    return std::string(value);
}

// A separator is added only where the path does not already end in one: "C:\" with the levels KLV
// and GAMES gives "C:\KLV\GAMES".
std::string joined(const std::string& root, const Levels& levels, char separator = '/') {
    std::string path = root;
    for (const std::string& level : levels) {
        if (path.empty() || path.back() != separator) path += separator;
        path += level;
    }
    return path;
}

struct Resolved {
    char drive;
    std::string root;
    Levels levels;
    std::string host() const { return joined(root, levels); }
};

// Where the names of a drive that begin with no separator start: its current
// directory. The current drive's is the working directory, as its levels
// below the drive's root; a working directory outside the drive (changed
// under the program's feet) is where its names start, and ".." stops there.
Resolved current_directory_of(char drive, const std::string& root) {
    // A drive with no stored levels gets an empty list here, which means its root.
    if (drive != drives().current) return {drive, root, drives().directories[drive]};
    std::string here = working_directory();
    // getcwd reports a path with its links resolved, so the root must be resolved too or the two
    // would not compare. realpath allocates its result, hence the free below.
    char* real_root = realpath(root.c_str(), nullptr);
    std::filesystem::path below = std::filesystem::path(here).lexically_relative(real_root ? real_root : root);
    std::free(real_root);
    // With the root /home/klv, a working directory of /home/klv/games gives "games", while /tmp
    // gives "../../tmp" and so counts as outside.
    if (below.empty() || *below.begin() == "..") return {drive, here, {}};
    Resolved place{drive, root, {}};
    for (const std::filesystem::path& level : below)
        if (level != ".") place.levels.push_back(level.string());
    return place;
}

std::optional<Resolved> resolve(std::string_view dos_path) {
    // System calls take the path as a C string and would stop at an embedded null character,
    // naming another file.
    if (dos_path.find('\0') != std::string_view::npos) return std::nullopt;
    char drive = path_drive(dos_path);
    if (has_drive(dos_path)) dos_path.remove_prefix(2);
    std::optional<std::string> root = drive_root(drive);
    if (!root) return std::nullopt;
    bool from_root = !dos_path.empty() && (dos_path.front() == '\\' || dos_path.front() == '/');
    Resolved resolved = from_root ? Resolved{drive, *root, {}} : current_directory_of(drive, *root);
    while (!dos_path.empty()) {
        std::size_t end = dos_path.find_first_of("\\/");
        std::string_view name = dos_path.substr(0, end);
        dos_path.remove_prefix(end == std::string_view::npos ? dos_path.size() : end + 1);
        // Doubled or trailing separators produce empty names, which are skipped like ".".
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!resolved.levels.empty()) resolved.levels.pop_back();  // never above the drive's root
            continue;
        }
        // Each name is looked up in the host directory built so far, so the levels before it must
        // already have their real spelling.
        resolved.levels.push_back(matching_entry(resolved.host(), name));
    }
    return resolved;
}

}  // namespace

// The environment is read anew on each call, and a variable set to an empty text counts as unset,
// so C: then falls back to HOME.
std::optional<std::string> drive_root(char letter) {
    switch (upper_case(letter)) {
        case 'A': return drives().start_directory;
        case 'C': {
            if (auto mapped = from_environment("QUORVIK_DRIVE_C")) return mapped;
            return from_environment("HOME");
        }
        case 'D': return from_environment("QUORVIK_DRIVE_D");
        default: return std::nullopt;
    }
}

char current_drive() { return drives().current; }

bool set_current_drive(char letter) {
    std::optional<std::string> directory = drive_directory(letter);
    // The current drive changes only after chdir has succeeded, so a failure leaves both as they
    // were. The drive being left is remembered by the levels last stored for it.
    if (!directory || chdir(directory->c_str()) != 0) return false;
    drives().current = upper_case(letter);
    return true;
}

bool has_drive(std::string_view dos_path) {
    return dos_path.size() >= 2 && std::isalpha(static_cast<unsigned char>(dos_path[0])) && dos_path[1] == ':';
}

DosPathParts split_dos_path(std::string_view dos_path) {
    std::size_t split = dos_path.find_last_of("\\/");
    // Without a separator the name starts after the drive's colon, or at 0 when there is none; the
    // folder is then empty, which host_path resolves to the current directory.
    std::size_t name_start = split != std::string_view::npos ? split + 1 : has_drive(dos_path) ? 2 : 0;
    return {dos_path.substr(0, name_start), dos_path.substr(name_start)};
}

char path_drive(std::string_view dos_path) { return has_drive(dos_path) ? upper_case(dos_path[0]) : current_drive(); }

std::optional<std::string> host_path(std::string_view dos_path) {
    std::optional<Resolved> resolved = resolve(dos_path);
    if (!resolved) return std::nullopt;
    return resolved->host();
}

std::optional<std::string> drive_directory(char letter) {
    std::optional<std::string> root = drive_root(letter);
    if (!root) return std::nullopt;
    return current_directory_of(upper_case(letter), *root).host();
}

// An unmapped drive has no levels and shows as its bare root, such as "D:\".
std::string drive_directory_text(char letter) {
    letter = upper_case(letter);
    std::optional<std::string> root = drive_root(letter);
    Levels levels = root ? current_directory_of(letter, *root).levels : Levels{};
    return joined(std::string(1, letter) + ":\\", levels, '\\');
}

bool set_drive_directory(std::string_view dos_path) {
    std::optional<Resolved> resolved = resolve(dos_path);
    if (!resolved || !is_directory(resolved->host())) return false;
    // The levels are stored for the current drive as well, because they are what counts once
    // another drive becomes current.
    drives().directories[resolved->drive] = resolved->levels;
    if (resolved->drive == current_drive() && chdir(resolved->host().c_str()) != 0) return false;
    return true;
}

void reset_drives() {
    Drives& state = drives();
    state.start_directory = working_directory();
    state.current = 'A';
    state.directories.clear();
}
