#pragma once
// Timing helpers for the benchmarks and the one line format scripts/bench gathers into its table:
//   FIGURE<TAB>what is measured<TAB>its target<TAB>the result
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Milliseconds one call of work takes, the median of runs calls.
inline double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = nowMs();
        work();
        times.push_back(nowMs() - start);
    }
    return median(times);
}

inline std::string formatMs(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, ms < 10 ? "%.2f ms" : "%.0f ms", ms);
    return text;
}

inline void figure(const std::string& what, const std::string& target, const std::string& result) {
    std::printf("FIGURE\t%s\t%s\t%s\n", what.c_str(), target.c_str(), result.c_str());
    std::fflush(stdout);
}

}  // namespace bench
