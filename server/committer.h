// Answers arriving together committed in one transaction: each request is
// answered once its answers are committed, and many share one flush to disk.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "records/school.h"

namespace server {

class Stores;

class Committer {
public:
    // `writers` transactions on their way at once: a server that flushes
    // several commits to disk together (PostgreSQL) takes a second while
    // the first is on its way; SQLite writes one at a time.
    Committer(Stores& stores, unsigned writers);
    ~Committer();
    Committer(const Committer&) = delete;
    Committer& operator=(const Committer&) = delete;

    // The pupil's answers handed over: `done` is told on the writer's thread,
    // true once they are committed, false when the store failed (none of them
    // kept). No thread of the caller's waits meanwhile.
    void keep(std::int64_t pupil_id, std::vector<records::ClientAnswer> answers, std::function<void(bool)> done);

private:
    struct Waiting {
        std::int64_t pupil_id;
        std::vector<records::ClientAnswer> answers;
        std::function<void(bool)> done;
    };
    void write();
    bool keep(const std::vector<records::School::Batch>& batches);

    Stores& stores_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::unique_ptr<Waiting>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> writers_;
};

}  // namespace server
