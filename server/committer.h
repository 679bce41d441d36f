// Answers arriving together committed in one transaction: each request waits
// until its answers are committed, and many share one flush to disk.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "records/school.h"

namespace server {

class Stores;

class Committer {
public:
    explicit Committer(Stores& stores);
    ~Committer();
    Committer(const Committer&) = delete;
    Committer& operator=(const Committer&) = delete;

    // The pupil's answers committed when this returns true; false when the
    // store failed (none of them kept).
    bool keep(std::int64_t pupil_id, const std::vector<records::ClientAnswer>& answers);

private:
    struct Waiting {
        records::School::Batch batch;
        bool done = false;
        bool kept = false;
    };
    void write();
    bool keep(const std::vector<records::School::Batch>& batches);

    Stores& stores_;
    std::mutex mutex_;
    std::condition_variable arrived_, committed_;
    std::vector<Waiting*> queue_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace server
