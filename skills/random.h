// The fixed generator the problems come from: a linear congruential
// generator whose values are part of the problems' format, so the same test
// number gives the same problems on screen, on paper and in the page.
#pragma once

#include <cstdint>

namespace skills {

class ProblemRandom {
public:
    // The state is the test number's 16-bit pattern read as unsigned; a
    // stream above 0 (a level, a skill) gives the same test number problems
    // of its own. Stream 0 is the test number's own lists.
    void seed(std::int16_t test_number, std::uint16_t stream = 0) {
        state_ = static_cast<std::uint32_t>(stream) << 16 | static_cast<std::uint16_t>(test_number);
    }
    // 0..32767: bits 16..30 of the next state.
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }
    // lowest..highest, both included.
    int draw(int lowest, int highest) { return lowest + next() % (highest - lowest + 1); }

private:
    std::uint32_t state_ = 0;
};

}  // namespace skills
