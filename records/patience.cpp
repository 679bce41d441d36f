/*
 * Retries against a deadline on the steady clock, so a change of the system's time neither
 * stretches nor shortens the wait.
 */
#include "records/patience.h"

#include <algorithm>
#include <thread>

namespace records {

bool with_patience(const Patience& patience, const std::function<Tried()>& attempt,
                   const std::function<void()>& waiting) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + patience.total;
    std::chrono::milliseconds pause = patience.first_pause;
    bool told = false;
    for (;;) {
        Tried tried = attempt();
        if (tried != Tried::AGAIN) return tried == Tried::DONE;
        Clock::time_point now = Clock::now();
        if (now >= deadline) return false;
        if (!told && waiting) waiting();
        told = true;
        // The sleep is cut to the time left, leaving one last try at the deadline. By default the
        // pauses run 50, 100, 200, 400, 800, then 1000 ms.
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, patience.longest_pause);
    }
}

}  // namespace records
