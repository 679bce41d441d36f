// DOS drive letters on host directories. C: is the directory named by
// QUORVIK_DRIVE_C (else the home directory), D: the one named by
// QUORVIK_DRIVE_D (unmapped unless set); A: is the directory the program was
// started in, the diskette, and the current drive at start. Each drive keeps
// its own current directory, as DOS does, and the current directory of the
// current drive is the process's working directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The host directory a drive stands for; none when it is unmapped.
std::optional<std::string> drive_root(char letter);

// The current drive, an upper-case letter.
char current_drive();
// Makes the drive current; false when it is unmapped.
bool set_current_drive(char letter);

// The drive a DOS path names ("d:\games" -> 'D'), else the current drive.
char path_drive(std::string_view dos_path);
// True when the path begins with a drive letter and a colon.
bool has_drive(std::string_view dos_path);

// The host path of a DOS path, for every command that names a file or a
// directory: the drive letter (else the current drive), from the drive's
// root after a backslash or slash, else from the drive's current directory;
// each name matched to an existing entry without regard to case, names that
// do not exist kept as typed. None when the drive is unmapped or the path
// cannot be a name.
std::optional<std::string> host_path(std::string_view dos_path);

// A path split before its last name: "C:\KLV\*.*" into "C:\KLV\" and "*.*",
// "C:*.*" into "C:" and "*.*".
struct DosPathParts {
    std::string_view folder;
    std::string_view name;
};
DosPathParts split_dos_path(std::string_view dos_path);

// The host path of the current directory of a drive; none when unmapped.
std::optional<std::string> drive_directory(char letter);
// The current directory of a drive as DOS shows it: "C:\KLV".
std::string drive_directory_text(char letter);
// Makes an existing directory the current directory of its drive (not the
// current drive); false when it is not a directory.
bool set_drive_directory(std::string_view dos_path);

// Forgets every drive's current directory and takes the working directory as
// the start drive again (for tests).
void reset_drives();
