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

// 64-bit sums and differences of seconds, stopping at the ends of int64_t: a damaged saved clock can hold
// anything.
inline int64_t saturatingAdd64(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline int64_t saturatingSub64(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// A double as int64_t, held at the ends of its range (a plain cast of a larger value is undefined).
inline int64_t clampToInt64(double value) {
    if (!(value == value)) return 0;
    if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace engine
