#include "diagnosis/practice.h"

#include <algorithm>
#include <random>

namespace diagnosis {

namespace {

constexpr int OPERAND_LIMIT = 1000, DIVISOR_LIMIT = 100;
// Every error shows on a few problems in a hundred; this many tries finds them.
constexpr int TRIES = 200000;

template <typename Wanted>
std::vector<Problem> problems_where(Operation operation, int count, std::uint32_t seed, std::span<const Problem> avoid,
                                    Wanted wanted) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> operand(0, OPERAND_LIMIT - 1), dividend(1, OPERAND_LIMIT - 1),
        divisor(1, DIVISOR_LIMIT - 1);
    std::vector<Problem> found;
    for (int tries = 0; tries < TRIES && static_cast<int>(found.size()) < count; ++tries) {
        Problem p{operation, 0, 0};
        if (operation == Operation::DIVISION) {
            p.top = dividend(random);
            p.bottom = divisor(random);
        } else {
            p.top = operand(random);
            p.bottom = operand(random);
        }
        if (p.top < p.bottom) std::swap(p.top, p.bottom);
        if (!wanted(p)) continue;
        auto seen = [&](std::span<const Problem> problems) {
            return std::find(problems.begin(), problems.end(), p) != problems.end();
        };
        if (!seen(found) && !seen(avoid)) found.push_back(p);
    }
    return found;
}

}  // namespace

std::vector<Problem> problems_showing(ErrorId id, int count, std::uint32_t seed, std::span<const Problem> avoid) {
    return problems_where(entry(id).operation, count, seed, avoid, [id](const Problem& p) { return shows(id, p); });
}

std::vector<Problem> problems_telling_apart(ErrorId a, ErrorId b, int count, std::uint32_t seed,
                                            std::span<const Problem> avoid) {
    return problems_where(entry(a).operation, count, seed, avoid, [a, b](const Problem& p) {
        return (shows(a, p) || shows(b, p)) && erring_answer(a, p) != erring_answer(b, p);
    });
}

}  // namespace diagnosis
