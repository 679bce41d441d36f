// A fake lp on a PATH of its own: it keeps each job it is given, numbered in
// order, says what lp says on both its outputs, and ends with the exit
// status it was made with; or, made to hang, never ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

class FakeLp {
public:
    explicit FakeLp(const std::filesystem::path& directory, int exit_status = 0, bool hangs = false)
        : bin_(directory / "bin"), jobs_(directory / "jobs") {
        std::filesystem::create_directories(bin_);
        std::filesystem::create_directories(jobs_);
        write_file(bin_ / "lp",
                   "#!/bin/sh\n"
                   "n=0; while [ -e '" + jobs_.string() + "'/job$n ]; do n=$((n+1)); done\n"
                   "/bin/cat > '" + jobs_.string() + "'/job$n\n"
                   "echo \"request id is fake-$n\"; echo \"lp: noise\" >&2\n" +
                   std::string(hangs ? "/bin/sleep 600\n" : "") + "exit " + std::to_string(exit_status) + "\n");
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

private:
    std::filesystem::path bin_, jobs_;
};
