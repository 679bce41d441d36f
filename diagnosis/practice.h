// Problems made to show an error: after a lesson, to see that it has gone,
// and on a teacher's worksheet for it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "diagnosis/catalogue.h"

namespace diagnosis {

// The smallest and the largest numbers a problem may have, top and bottom
// (division: dividend and divisor), as the problems of a level have them.
struct Operands {
    int smallest_top, largest_top, smallest_bottom, largest_bottom;
};

// `count` problems within the operands, the larger on top, on which the error
// gives a wrong answer, all different and none of `avoid`; fewer when there
// are not so many. No operands: as the drill poses its own lists (operands
// below 1000; division a divisor from 1 to 99 not above the dividend). The
// same seed gives the same problems.
std::vector<Problem> problems_showing(ErrorId id, int count, std::uint32_t seed, std::span<const Problem> avoid = {},
                                      std::optional<Operands> within = std::nullopt);

// A problem of the same kind on which the two errors give different answers,
// one of them wrong, to tell them apart; none when no such problem was found.
std::vector<Problem> problems_telling_apart(ErrorId a, ErrorId b, int count, std::uint32_t seed,
                                            std::span<const Problem> avoid = {},
                                            std::optional<Operands> within = std::nullopt);

}  // namespace diagnosis
