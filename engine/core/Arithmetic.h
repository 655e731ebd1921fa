#pragma once
// Integer sums that stop at the ends of int instead of overflowing: saved values can be anything.
#include <cstdint>
#include <limits>

namespace engine {

inline int clampToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline int saturatingAdd(int a, int b) {
    return clampToInt(static_cast<int64_t>(a) + b);
}

}  // namespace engine
