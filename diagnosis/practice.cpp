/*
 * Collects different problems that satisfy a condition, from a seeded random engine. Both public
 * functions only build the condition, and problems_where does the rest: it fixes the operand
 * ranges, then either goes through every pair or, when there are too many, draws pairs at random.
 * Both ways leave out the problems to avoid and return fewer than asked when they run short.
 */
#include "diagnosis/practice.h"

#include <algorithm>
#include <random>

namespace diagnosis {

namespace {

constexpr Operands DRILL_COLUMNS{0, 999, 0, 999}, DRILL_DIVISION{1, 999, 1, 99};
// Every error shows on a few problems in a hundred; this many tries finds them.
constexpr int TRIES = 200000;

bool seen(std::span<const Problem> problems, const Problem& p) {
    return std::find(problems.begin(), problems.end(), p) != problems.end();
}

// Drawn at random: the drill's own lists are too many problems to go through.
template <typename Wanted>
std::vector<Problem> drawn_where(Operation operation, const Operands& within, int count, std::mt19937& random,
                                 std::span<const Problem> avoid, Wanted wanted) {
    // Both bounds are included, and the smallest may not exceed the largest.
    std::uniform_int_distribution<int> top(within.smallest_top, within.largest_top),
        bottom(within.smallest_bottom, within.largest_bottom);
    std::vector<Problem> found;
    // Rejected draws count as tries too, so the loop ends even when few or no problems fit.
    for (int tries = 0; tries < TRIES && static_cast<int>(found.size()) < count; ++tries) {
        Problem p{operation, top(random), bottom(random)};
        if (p.top < p.bottom) std::swap(p.top, p.bottom);
        // Only these two bounds can break after a swap: the larger number is still at least
        // smallest_top, and the smaller at most largest_bottom. With tops 1 to 20 and bottoms 5 to
        // 50, drawing 3 and 40 gives 40 over 3 and is dropped, while 12 and 18 become 18 over 12
        // and stay.
        if (p.top > within.largest_top || p.bottom < within.smallest_bottom) continue;
        if (!wanted(p)) continue;
        if (!seen(found, p) && !seen(avoid, p)) found.push_back(p);
    }
    return found;
}

// A level's few problems are gone through, each of them: one that shows the
// error is found whenever there is one.
template <typename Wanted>
std::vector<Problem> chosen_where(Operation operation, const Operands& within, int count, std::mt19937& random,
                                  std::span<const Problem> avoid, Wanted wanted) {
    std::vector<Problem> all;
    // Stopping the bottom at the top number keeps the larger on top without swapping, so no pair
    // comes up twice.
    for (int top = within.smallest_top; top <= within.largest_top; ++top)
        for (int bottom = within.smallest_bottom; bottom <= std::min(top, within.largest_bottom); ++bottom) {
            Problem p{operation, top, bottom};
            if (wanted(p) && !seen(avoid, p)) all.push_back(p);
        }
    // The engine's own numbers pick them, so every build picks the same.
    std::vector<Problem> found;
    while (static_cast<int>(found.size()) < count && !all.empty()) {
        std::size_t k = random() % all.size();
        found.push_back(all[k]);
        // Taking the picked problem out keeps the results different without searching found, and
        // makes the loop end when all is used up.
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return found;
}

template <typename Wanted>
std::vector<Problem> problems_where(Operation operation, int count, std::uint32_t seed, std::span<const Problem> avoid,
                                    std::optional<Operands> within, Wanted wanted) {
    Operands operands = within.value_or(operation == Operation::DIVISION ? DRILL_DIVISION : DRILL_COLUMNS);
    std::mt19937 random(seed);
    // Counted in long long, as wide ranges could overflow an int. The drill's columns have 1000 x
    // 1000 pairs and are drawn at random; its divisions have 999 x 99 = 98,901, under the limit,
    // and are gone through.
    long long problems = static_cast<long long>(operands.largest_top - operands.smallest_top + 1) *
                         (operands.largest_bottom - operands.smallest_bottom + 1);
    if (problems > TRIES) return drawn_where(operation, operands, count, random, avoid, wanted);
    return chosen_where(operation, operands, count, random, avoid, wanted);
}

}  // namespace

std::vector<Problem> problems_showing(ErrorId id, int count, std::uint32_t seed, std::span<const Problem> avoid,
                                      std::optional<Operands> within) {
    return problems_where(entry(id).operation, count, seed, avoid, within,
                          [id](const Problem& p) { return shows(id, p); });
}

std::vector<Problem> problems_telling_apart(ErrorId a, ErrorId b, int count, std::uint32_t seed,
                                            std::span<const Problem> avoid, std::optional<Operands> within) {
    // The operation is taken from a alone, so b should be an error of the same operation.
    return problems_where(entry(a).operation, count, seed, avoid, within, [a, b](const Problem& p) {
        return (shows(a, p) || shows(b, p)) && erring_answer(a, p) != erring_answer(b, p);
    });
}

}  // namespace diagnosis
