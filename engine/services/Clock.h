#pragma once
// Wall-clock seconds for every stored time. The source can be replaced: tests install their own, and the
// headless mode runs on a virtual clock that only moves when it is told to.
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/core/LaunchState.h"

namespace engine {

struct ClockState;

class Clock {
  public:
    using Source = std::function<std::int64_t()>;
    // Exact for both nanoseconds and frames of 1/60 s, so a frame loop never drifts off the seconds.
    using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 3'000'000'000>>;
    using Frames = std::chrono::duration<std::int64_t, std::ratio<1, 60>>;
    // The clock of one launch: the system's, until replaced.
    using Scope = LaunchScope<ClockState>;

    // Seconds since the epoch from the current source (the system clock unless replaced).
    static std::int64_t now();

    // Replaces the source; an empty function goes back to the system clock.
    static void setSource(Source source);
    static void useSystemClock();

    // Switches to a virtual clock standing at the given second; it moves only by advance.
    static void useVirtualClock(std::int64_t startSeconds);
    static bool isVirtual();
    // Moves the virtual clock on (or back, for a negative time); fractions add up exactly, so 60 frames make
    // one second. Logged and ignored when the virtual clock is not in use.
    static void advance(Duration elapsed);
    static void advanceSeconds(std::int64_t seconds);
};

}  // namespace engine
