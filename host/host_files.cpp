/*
 * Writes or extends a file in a single call, and tells directories from everything else.
 */
#include "host/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool write_file(const std::string& path, std::string_view bytes, int how, mode_t mode) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | how, mode);
    if (fd < 0) return false;
    bool written = write_all(fd, bytes);
    // close may change errno, so the error of a failed write is put back after it; a close that
    // fails by itself also counts as a failure.
    int error = errno;
    bool closed = close(fd) == 0;
    if (!written) errno = error;
    return written && closed;
}

}  // namespace

bool replace_file(const std::string& path, std::string_view bytes) { return write_file(path, bytes, O_TRUNC, 0666); }

bool append_to_file(const std::string& path, std::string_view bytes) {
    return write_file(path, bytes, O_APPEND, 0644);
}

bool is_directory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
