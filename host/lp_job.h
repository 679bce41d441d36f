// One job for the system's printer: bytes handed to `lp` on its standard
// input, lp started without a shell in a process group of its own. lp has
// LP_PATIENCE_SECONDS to take the job; one that has not ended by then is
// hung, and it and all it started are killed, so no caller waits forever.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int LP_PATIENCE_SECONDS = 5;

enum class LpOutcome {
    taken,        // lp ended well
    refused,      // lp ended, but not well
    hung,         // lp had not ended in time and was killed
    not_started,  // no lp could be started; errno tells why
};

// Whether lp's own messages reach standard output and error, or go nowhere.
enum class LpMessages { shown, silenced };

// Runs `lp OPTIONS...` with the bytes on its standard input.
LpOutcome send_to_lp(std::string_view bytes, const std::vector<std::string>& options, LpMessages messages);

// The process group of the lp running now, 0 when there is none: what a
// signal handler kills before the program ends.
int running_lp_group();
