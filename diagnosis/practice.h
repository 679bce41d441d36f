// Problems made to show an error: after a lesson, to see that it has gone,
// and on a teacher's worksheet for it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "diagnosis/catalogue.h"

namespace diagnosis {

// `count` problems as the drill poses them (operands below 1000, the larger
// on top; division: a divisor from 1 to 99 not above the dividend) on which
// the error gives a wrong answer, all different and none of `avoid`. The same
// seed gives the same problems.
std::vector<Problem> problems_showing(ErrorId id, int count, std::uint32_t seed, std::span<const Problem> avoid = {});

// A problem of the same kind on which the two errors give different answers,
// one of them wrong, to tell them apart; none when no such problem was found.
std::vector<Problem> problems_telling_apart(ErrorId a, ErrorId b, int count, std::uint32_t seed,
                                            std::span<const Problem> avoid = {});

}  // namespace diagnosis
