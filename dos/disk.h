// The disk services of the DOS drives: free space, find first, make and
// change directory, and the error report.
#pragma once

#include <sys/statvfs.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct VirtualScreen;

// Sizes in 64 bits: disks are far larger than 4 gigabytes.
struct DiskSpace {
    std::uint64_t total_bytes = 0;
    std::uint64_t free_bytes = 0;  // what an ordinary user may still write
};

// Why a disk service failed: the system's error number, 0 when it did not.
struct DiskError {
    int number = 0;
    explicit operator bool() const { return number != 0; }
};

// The sizes, or why they cannot be read.
struct DiskSpaceReading {
    std::optional<DiskSpace> space;
    DiskError error;
};

// Drive numbers as DOS counts them: 1 is A, 3 is C, 4 is D. No space when the
// drive is unmapped (ENODEV) or its size cannot be read.
DiskSpaceReading disk_free_space(int drive_number);
// The sizes of the file system as statvfs reports them.
DiskSpace disk_space_of(const struct statvfs& sizes);

// Entries that are directories match only with this attribute.
inline constexpr int DIRECTORY_ATTRIBUTE = 16;
// Whether any entry matches a pattern such as "c:\klv\*.*". As in DOS, the
// "." and ".." of a directory below the root match too, so an empty
// directory is found.
bool find_first(std::string_view pattern, int attributes);

// DOS wildcards, without regard to case: "*" any run of characters, "?" one,
// and a pattern ending in ".*" also matches a name without an extension.
bool matches_pattern(std::string_view name, std::string_view pattern);

// Creates one directory; the error when it cannot.
DiskError make_directory(std::string_view dos_path);
// Makes the path the current directory of its drive; false when it is not a directory.
bool change_directory(std::string_view dos_path);

// The text, ": ", the system's description of the error and a line end, at
// the console cursor, where the standard error of a DOS program appears.
void report_error(VirtualScreen& screen, const char* text, DiskError error);
