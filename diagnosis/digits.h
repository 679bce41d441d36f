// A number's digits, ones first, as the columns are worked.
#pragma once

#include <cstdint>
#include <vector>

namespace diagnosis {

using Digits = std::vector<int>;

// 0 has one digit.
inline Digits digits_of(std::int64_t n) {
    Digits digits;
    do {
        digits.push_back(static_cast<int>(n % 10));
        n /= 10;
    } while (n > 0);
    return digits;
}

// A place the number does not reach holds 0.
inline int digit(const Digits& digits, std::size_t place) { return place < digits.size() ? digits[place] : 0; }

}  // namespace diagnosis
