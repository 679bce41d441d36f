// How long the records wait for a store that is busy or full, and how they
// try again meanwhile: one policy for a tutor's first connection, a
// connection made again after the server went away (the school's server
// does), and a file another tutor holds locked.
#pragma once

#include <chrono>
#include <functional>

namespace records {

struct Patience {
    // In all: ten seconds, as long as a lesson's start may wait for its records.
    std::chrono::milliseconds total{10000};
    // The first pause between tries, doubled after each up to the longest.
    std::chrono::milliseconds first_pause{50};
    std::chrono::milliseconds longest_pause{1000};
};

// What one try came to.
enum class Tried { DONE, AGAIN, FAILED };

// `attempt` tried until it is done or failed for good, or the patience runs
// out (the last try's word then stands); `waiting` is told once, before the
// first pause. True when a try was done.
bool with_patience(const Patience& patience, const std::function<Tried()>& attempt,
                   const std::function<void()>& waiting = {});

}  // namespace records
