// A file written whole or not at all: the bytes go into a temporary file
// beside it, which then takes its place, so that a full disk, a file-size
// limit or a failing device leaves no part of a file behind.
#pragma once

#include <string>
#include <string_view>

// How the temporary file is made and let go: mkstemp alone unless the program
// also removes it on a signal.
struct TemporaryFiles {
    int (*make)(std::string& path_template);
    void (*forget)();
};
TemporaryFiles plain_temporary_files();

// The bytes as the file at path. Without `replace` an existing file (a link
// too, even one to nothing) is kept and the write fails. A device or a pipe
// (/dev/stdout, a FIFO) is written into in place, as cp does. On failure,
// `error` says why in one line. The temporary file is named after `program`.
bool write_whole_file(const std::string& path, std::string_view bytes, bool replace, const char* program,
                      std::string& error, TemporaryFiles temporary = plain_temporary_files());
