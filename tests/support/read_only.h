// A file or directory made read-only for one test: as root, where permission
// bits stop no write, a read-only bind mount of it over itself; otherwise its
// permission bits. `in_force` tells whether it worked here.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class ReadOnly {
public:
    explicit ReadOnly(const std::filesystem::path& path) : path_(path.string()) {
        if (geteuid() == 0) {
            mounted_ = mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) == 0;
            if (mounted_) mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
        } else {
            std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        }
        in_force_ = access(path_.c_str(), W_OK) != 0;
    }
    ~ReadOnly() {
        if (mounted_) umount(path_.c_str());
        else if (geteuid() != 0) std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    bool in_force() const { return in_force_; }

private:
    std::string path_;
    bool mounted_ = false;
    bool in_force_ = false;
};
