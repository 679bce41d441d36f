// A fake lp on a PATH of its own: it keeps each job it is given, numbered in
// order, with the arguments it was started with, says what lp says on both its outputs, and ends with the exit
// status it was made with; or, made to hang, never ends: it waits on a
// sleep it started, whose process id it keeps.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

class FakeLp {
public:
    explicit FakeLp(const std::filesystem::path& directory, int exit_status = 0, bool hangs = false)
        : bin_(directory / "bin"), jobs_(directory / "jobs"), sleeper_(directory / "sleeper") {
        std::filesystem::create_directories(bin_);
        std::filesystem::create_directories(jobs_);
        write_file(bin_ / "lp",
                   "#!/bin/sh\n"
                   "n=0; while [ -e '" + jobs_.string() + "'/job$n ]; do n=$((n+1)); done\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + jobs_.string() + "'/arguments$n\n"
                   "/bin/cat > '" + jobs_.string() + "'/job$n\n"
                   "echo \"request id is fake-$n\"; echo \"lp: noise\" >&2\n" +
                   std::string(hangs ? "/bin/sleep 600 & echo $! > '" + sleeper_.string() + "'; wait\n" : "") +
                   "exit " + std::to_string(exit_status) + "\n");
        std::filesystem::permissions(bin_ / "lp", std::filesystem::perms::owner_all);
    }

    // The directory to put on the PATH.
    const std::filesystem::path& bin() const { return bin_; }

    std::vector<std::string> jobs() const {
        std::vector<std::string> found;
        for (int n = 0; std::filesystem::exists(jobs_ / ("job" + std::to_string(n))); ++n)
            found.push_back(read_file(jobs_ / ("job" + std::to_string(n))));
        return found;
    }

    // The arguments of each job, in the order of jobs().
    std::vector<std::vector<std::string>> arguments() const {
        std::vector<std::vector<std::string>> found;
        for (std::size_t n = 0, count = jobs().size(); n < count; ++n) {
            std::vector<std::string> words;
            std::string all = read_file(jobs_ / ("arguments" + std::to_string(n)));
            for (std::size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
                words.push_back(all.substr(start, end - start));
            found.push_back(words);
        }
        return found;
    }

    // Waits a while for a hung lp to be hanging: true once its sleep runs.
    bool hanging() const { return !sleeper_pid().empty(); }

    // True once the sleep a hung lp started has ended (a zombie has ended
    // too); waits a while for the end of one that was just killed.
    bool sleeper_ended() const {
        std::string pid = sleeper_pid();
        if (pid.empty()) return false;
        for (int tries = 0; tries < 500; ++tries) {
            std::string stat = read_file("/proc/" + pid + "/stat");
            std::size_t state = stat.rfind(')');
            if (stat.empty() || (state != std::string::npos && stat.compare(state, 3, ") Z") == 0)) return true;
            usleep(10000);
        }
        return false;
    }

private:
    std::string sleeper_pid() const {
        for (int tries = 0; tries < 500; ++tries) {
            std::string pid = read_file(sleeper_);
            if (!pid.empty() && pid.back() == '\n') return pid.substr(0, pid.size() - 1);
            usleep(10000);
        }
        return "";
    }

    std::filesystem::path bin_, jobs_, sleeper_;
};
