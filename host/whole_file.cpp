/*
 * Puts bytes into a file so that its name leads to the old contents or the complete new ones. The
 * bytes go to a temporary file, are synced, and only then get the final name, by rename when
 * replacing and by link when not. Targets that are not plain files are written directly. errno is
 * saved around the cleanup calls, as the error text is made from it afterwards.
 */
#include "host/whole_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/descriptor.h"
#include "core/text.h"
#include "core/words.h"

namespace {

// The temporary file must share the target's directory, since rename and link cannot cross file
// systems. "a.txt" gives ".", "/a.txt" gives "/".
std::string directory_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reason(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string kept(const std::string& path) { return format_text(_("%s exists; --force replaces it"), path.c_str()); }

// A rename would put a plain file in place of /dev/null, a FIFO or a
// terminal. A directory refuses to be opened.
bool write_in_place(const std::string& path, std::string_view bytes, std::string& error) {
    int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    bool written = fd >= 0 && write_all(fd, bytes);
    int saved = errno;
    // A failed close counts as a failed write, but does not hide an earlier error.
    if (fd >= 0 && close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    errno = saved;
    if (!written) error = reason(format_text(_("cannot write %s"), path.c_str()));
    return written;
}

// mkostemp overwrites the XXXXXX in the string itself, so the caller's path_template then holds
// the real name.
int make_plain(std::string& path_template) { return mkostemp(path_template.data(), O_CLOEXEC); }
void forget_plain() {}

}  // namespace

TemporaryFiles plain_temporary_files() { return {make_plain, forget_plain}; }

bool write_whole_file(const std::string& path, std::string_view bytes, bool replace, const char* program,
                      std::string& error, TemporaryFiles temporary_files) {
    struct stat target {};
    bool there = lstat(path.c_str(), &target) == 0;
    if (!replace && there) {
        error = kept(path);
        return false;
    }
    // stat follows a link where lstat did not: a link to a device is written through, while a link
    // to a plain file, or to nothing, is itself replaced by the rename.
    if (there && stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
        return write_in_place(path, bytes, error);
    std::string temporary = directory_of(path) + "/." + program + "-XXXXXX";
    int fd = temporary_files.make(temporary);
    if (fd < 0) {
        error = reason(format_text(_("cannot write in %s"), directory_of(path).c_str()));
        return false;
    }
    // The file gets the permissions any new file of the user gets.
    mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once.
    umask(mask);
    // mkostemp makes the file 0600; with a mask of 022 it becomes 0644. The fsync comes before the
    // new name, so a crash cannot leave that name on unwritten data.
    bool written = write_all(fd, bytes) && fchmod(fd, 0666 & ~mask) == 0 && fsync(fd) == 0;
    int saved = errno;
    if (close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (!written) {
        unlink(temporary.c_str());
        temporary_files.forget();
        errno = saved;
        error = reason(format_text(_("cannot write %s"), path.c_str()));
        return false;
    }
    // Without replace the link fails on a file made meanwhile, which stays as it is.
    bool placed = replace ? rename(temporary.c_str(), path.c_str()) == 0 : link(temporary.c_str(), path.c_str()) == 0;
    saved = errno;
    // After a link the file has two names and the temporary one must go; after a good rename it is
    // already gone.
    if (!replace || !placed) unlink(temporary.c_str());
    // Only after the unlink, so that a program that cleans up on a signal still knows the name
    // until then.
    temporary_files.forget();
    if (!placed) {
        errno = saved;
        error = saved == EEXIST ? kept(path) : reason(format_text(_("cannot write %s"), path.c_str()));
        return false;
    }
    return true;
}
