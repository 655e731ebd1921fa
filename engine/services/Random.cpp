#include "engine/services/Random.h"

#include <random>  // Required for: std::random_device, the start-up seed only

#include "engine/core/LaunchStateImpl.h"

namespace engine {
namespace {

// PCG32 (XSH RR) constants, from O'Neill's reference generator.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

}  // namespace

struct RandomState {
    Random generator{(static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}()};
    Random::Source source;
};

template class LaunchScope<RandomState>;

namespace {
RandomState& shared() {
    return Random::Scope::current();
}
}  // namespace

Random::Random(std::uint64_t seed) {
    this->seed(seed);
}

void Random::seed(std::uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<std::uint32_t>(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

std::uint32_t Random::belowFrom(std::uint32_t bound, const std::function<std::uint32_t()>& draw) {
    if (bound == 0) return 0;
    // Rejects the few highest draws that would make some results more likely than others; a scripted source
    // of small numbers therefore reads as itself modulo the bound.
    constexpr std::uint64_t kRange = std::uint64_t{1} << 32;
    const std::uint64_t limit = kRange - kRange % bound;
    for (;;) {
        const std::uint32_t value = draw();
        if (value < limit) return value % bound;
    }
}

std::uint32_t Random::below(std::uint32_t bound) {
    return belowFrom(bound, [this] { return next(); });
}

float Random::unit() {
    return static_cast<float>(next() >> 8) * 0x1.0p-24f;
}

std::uint32_t Random::number() {
    RandomState& s = shared();
    return s.source ? s.source() : s.generator.next();
}

std::uint32_t Random::numberBelow(std::uint32_t bound) {
    return belowFrom(bound, number);
}

float Random::unitNumber() {
    return static_cast<float>(number() >> 8) * 0x1.0p-24f;
}

void Random::seedShared(std::uint64_t seed) {
    shared().generator.seed(seed);
}

void Random::setSource(Source source) {
    shared().source = std::move(source);
}

}  // namespace engine
