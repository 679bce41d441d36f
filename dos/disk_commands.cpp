/*
 * Carries out the interpreter's disk commands on host files. Each command splits its arguments
 * into words, has DOS paths resolved to host paths, and reports failures as DOS-style messages on
 * the CommandOutput it was given, not to its caller. COPY works in two stages: copy_source lists
 * the files first, then copy_file handles them one by one, with a stop check before each file and
 * before each block. A word that is no built-in is tried as a drive letter and then as a program
 * file, and the boolean result tells the interpreter whether it was handled.
 */
#include "dos/disk_commands.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/backend.h"
#include "core/keyboard.h"
#include "core/text.h"
#include "core/words.h"
#include "dos/disk.h"
#include "dos/dos_names.h"
#include "dos/drives.h"
#include "host/child_program.h"
#include "host/host_files.h"

namespace {

// The words are views into the text, so they are valid only as long as the caller's line is.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    while (!text.empty()) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        // The end stays 0 only when the skipped blanks were the last of the text, so no empty word
        // is stored.
        std::size_t end = 0;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        if (end) result.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return result;
}

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

}  // namespace

std::optional<CopySource> copy_source(std::string_view source) {
    auto [directory_part, pattern] = split_dos_path(source);
    std::optional<std::string> whole = host_path(source);
    if (!whole) return std::nullopt;
    CopySource found;
    if (!has_wildcard(pattern) && is_directory(*whole)) {
        found.directory = *whole;  // a directory alone stands for all its files
        pattern = "*.*";
    } else {
        // A single plain file comes this way too: its name serves as the pattern, which finds it
        // whatever its case.
        std::optional<std::string> directory = host_path(directory_part);
        if (!directory) return std::nullopt;
        found.directory = *directory;
    }
    DIR* listing = opendir(found.directory.c_str());
    // A directory that cannot be opened gives an empty list, which COPY reports as a file not
    // found.
    if (!listing) return found;
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        struct stat info {};
        // The test for a leading dot also drops the "." and ".." entries.
        if (name.front() == '.' || !matches_pattern(name, pattern)) continue;
        if (stat((found.directory + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) found.names.push_back(name);
    }
    closedir(listing);
    // readdir promises no order, so the name order has to be made here.
    std::sort(found.names.begin(), found.names.end());
    return found;
}

namespace {

enum class CopyResult { COPIED, ONTO_ITSELF, FAILED };

// A stop signal, or Ctrl-C typed at the keyboard, which nothing else reads
// while COPY works; the screen shows how far it has come.
bool copy_stopped(Keyboard& keyboard) { return stop_signal || keyboard.stopped_by_ctrl_c(); }

// Copies through a temporary file renamed into place, so that a program
// that is running can be replaced and a failed copy leaves no half file.
CopyResult copy_file(const std::string& from, const std::string& to, Keyboard& keyboard) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return CopyResult::FAILED;
    struct stat source {}, target {};
    fstat(in, &source);
    // Device and inode identify the file itself, so a copy onto itself is noticed even through a
    // link or another spelling. A target that does not exist fails the stat and is copied
    // normally.
    if (stat(to.c_str(), &target) == 0 && target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
        close(in);
        return CopyResult::ONTO_ITSELF;
    }
    // A fresh name of its own: whatever already stands at a name, a link
    // someone planted included, is never written through.
    std::size_t slash = to.rfind('/');
    // The temporary file sits in the target's directory because rename cannot cross file systems.
    // For "/klv/A.DAT" the template is "/klv/.copying.A.DAT.XXXXXX"; its leading dot also keeps it
    // out of what copy_source lists.
    std::string temporary = to.substr(0, slash + 1) + ".copying." + to.substr(slash + 1) + ".XXXXXX";
    int out = mkostemp(temporary.data(), O_CLOEXEC);
    bool good = out >= 0;
    char buffer[65536];
    while (good) {
        if (copy_stopped(keyboard)) {
            good = false;
            break;
        }
        ssize_t n = read(in, buffer, sizeof buffer);
        // An interrupted read goes back through the stop check, so a stop signal that broke it
        // takes effect before the next read.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero bytes mean the end of the file and success; a negative count is a read error.
            good = n == 0;
            break;
        }
        good = write_all(out, std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    close(in);
    if (out >= 0) {
        // mkostemp creates the file for its owner alone, so the source's permission bits, the
        // execute bits of a program among them, are set before the file gets its final name.
        good = good && fchmod(out, source.st_mode & 07777) == 0;
        // close stands first so that it runs even after a failure, and its own result counts
        // because a write error may show up only here.
        good = close(out) == 0 && good;
        good = good && rename(temporary.c_str(), to.c_str()) == 0;
        if (!good) unlink(temporary.c_str());
    }
    return good ? CopyResult::COPIED : CopyResult::FAILED;
}

void say_copied(CommandOutput& out, int count) {
    std::string number = std::to_string(count);
    // The count is right-aligned in nine columns: 3 gets eight blanks before it. The size test
    // keeps the unsigned subtraction from wrapping for longer numbers.
    out.write(std::string(number.size() < 9 ? 9 - number.size() : 0, ' ') + number + _(" file(s) copied\n"));
}

// A program file named by the word: exactly, or with ".EXE" or ".COM".
std::optional<std::string> program_file(std::string_view word) {
    std::optional<std::string> path = host_path(word);
    if (!path) return std::nullopt;
    std::size_t slash = path->rfind('/');
    std::string directory = path->substr(0, slash), name = path->substr(slash + 1);
    std::vector<std::string> names{name};
    // "KLV" is tried as KLV, KLV.EXE and KLV.COM, in that order; a name that already has a dot is
    // tried only as typed.
    if (name.find('.') == std::string::npos) {
        names.push_back(name + ".EXE");
        names.push_back(name + ".COM");
    }
    for (const std::string& candidate : names) {
        std::string file = directory + "/" + matching_entry(directory, candidate);
        struct stat info {};
        if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0) return file;
    }
    return std::nullopt;
}

}  // namespace

void make_directory_command(std::string_view arguments, CommandOutput& out) {
    std::vector<std::string_view> given = words(arguments);
    if (given.empty()) {
        out.write(_("Required parameter missing\n"));
        return;
    }
    if (make_directory(given.front())) out.write(_("Unable to create directory\n"));
}

void change_directory_command(std::string_view arguments, CommandOutput& out) {
    std::vector<std::string_view> given = words(arguments);
    // With no argument, or with a bare drive such as "D:", CD only shows a directory and changes
    // nothing.
    if (given.empty() || (given.front().size() == 2 && has_drive(given.front()))) {
        char drive = given.empty() ? current_drive() : path_drive(given.front());
        if (drive_root(drive)) out.write(drive_directory_text(drive) + "\n");
        else out.write(_("Invalid drive\n"));
        return;
    }
    if (!change_directory(given.front())) out.write(_("Invalid directory\n"));
}

void copy_command(std::string_view arguments, CommandOutput& out, Keyboard& keyboard) {
    std::vector<std::string_view> given;
    for (std::string_view word : words(arguments))
        if (word.front() != '/') given.push_back(word);  // switches such as /V change nothing here
    if (given.empty()) {
        out.write(_("Required parameter missing\n"));
        return;
    }
    std::optional<CopySource> source = copy_source(given[0]);
    // Without a second argument the target is ".", the current directory of the current drive.
    std::optional<std::string> target = host_path(given.size() > 1 ? given[1] : std::string_view("."));
    if (!source || !target) {
        out.write(_("Invalid drive\n"));
        say_copied(out, 0);
        return;
    }
    if (source->names.empty()) {
        out.write(format_text(_("File not found - %s\n"), std::string(given[0]).c_str()));
        say_copied(out, 0);
        return;
    }
    bool into_directory = is_directory(*target);
    // Several files need a directory to go to; with a single target file each would replace the
    // one before.
    if (!into_directory && source->names.size() > 1) {
        out.write(_("Invalid directory\n"));
        say_copied(out, 0);
        return;
    }
    int copied = 0;
    for (const std::string& name : source->names) {
        if (copy_stopped(keyboard)) break;
        // Matching the name against the target directory makes a copy replace an existing
        // "klv.dat" instead of adding a "KLV.DAT" beside it.
        std::string to = into_directory ? *target + "/" + matching_entry(*target, name) : *target;
        if (source->names.size() > 1 || has_wildcard(given[0])) out.write(name + "\n");
        switch (copy_file(source->directory + "/" + name, to, keyboard)) {
            case CopyResult::COPIED: ++copied; break;
            // A file that fails does not end the run: the loop goes on, and only completed copies
            // are counted.
            case CopyResult::ONTO_ITSELF: out.write(_("File cannot be copied onto itself\n")); break;
            case CopyResult::FAILED: out.write(_("File creation error\n")); break;
        }
    }
    say_copied(out, copied);
}

bool run_drive_or_program(std::string_view word, std::string_view arguments, CommandOutput& out, Backend& backend) {
    if (word.size() == 2 && has_drive(word)) {
        if (!set_current_drive(word[0])) out.write(_("Invalid drive\n"));
        // True even for an invalid drive: the word has been dealt with, and the caller must not
        // add its own error message.
        return true;
    }
    std::optional<std::string> program = program_file(word);
    if (!program) return false;
    std::vector<std::string> given;
    for (std::string_view argument : words(arguments)) given.emplace_back(argument);
    std::optional<std::string> directory = drive_directory(current_drive());
    if (!run_and_wait(backend, *program, given, directory.value_or(""))) out.write(_("Bad command or file name\n"));
    return true;
}
