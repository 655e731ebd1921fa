/*
 * Answers the time from one of three places: a virtual counter, an installed function or the
 * system clock. The choice sits in the launch's state, and switching drops the earlier one:
 * setSource ends virtual time, and useVirtualClock clears the function. Advancing acts on virtual
 * time only.
 */
#include "engine/services/Clock.h"

#include "engine/core/Arithmetic.h"
#include "engine/core/LaunchStateImpl.h"
#include "engine/core/Log.h"

namespace engine {

struct ClockState {
    Clock::Source source;
    bool isVirtual = false;
    std::int64_t virtualSeconds = 0;
    Clock::Duration virtualFraction{0};  // always within [0, 1 s)
};

template class LaunchScope<ClockState>;

namespace {

ClockState& state() {
    return Clock::Scope::current();
}

std::int64_t systemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool virtualOrWarn() {
    if (state().isVirtual) return true;
    logWarningOnce("clock: advance asked of a clock that is not virtual; ignored");
    return false;
}

}  // namespace

std::int64_t Clock::now() {
    const ClockState& s = state();
    if (s.isVirtual) return s.virtualSeconds;
    return s.source ? s.source() : systemSeconds();
}

void Clock::setSource(Source source) {
    state().source = std::move(source);
    state().isVirtual = false;
}

void Clock::useSystemClock() {
    setSource(nullptr);
}

void Clock::useVirtualClock(std::int64_t startSeconds) {
    state().source = nullptr;
    state().isVirtual = true;
    state().virtualSeconds = startSeconds;
    state().virtualFraction = Clock::Duration{0};
}

bool Clock::isVirtual() {
    return state().isVirtual;
}

void Clock::advance(Duration elapsed) {
    if (!virtualOrWarn()) return;
    ClockState& s = state();
    // Whole seconds go straight to the counter so long absences cannot overflow the fraction.
    const auto whole = std::chrono::floor<std::chrono::seconds>(elapsed);
    s.virtualSeconds += whole.count();
    s.virtualFraction += elapsed - whole;
    // Both parts lie in [0, 1 s), so their sum stays below 2 s and the carry is 0 or 1. Rounding
    // down, not towards zero, keeps the fraction non-negative going back: from 10 s, advancing by
    // -0.25 s gives whole -1 and fraction 0.75 s, which is 9 s plus 0.75 s.
    const auto carry = std::chrono::floor<std::chrono::seconds>(s.virtualFraction);
    s.virtualSeconds += carry.count();
    s.virtualFraction -= carry;
}

// Leaves the fraction as it stands, so a later advance still carries from it.
void Clock::advanceSeconds(std::int64_t seconds) {
    if (virtualOrWarn()) state().virtualSeconds = saturatingAdd64(state().virtualSeconds, seconds);
}

}  // namespace engine
