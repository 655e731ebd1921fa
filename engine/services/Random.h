#pragma once
// Random numbers: a small seedable generator (PCG32) so every run can be reproduced, and one shared stream
// for each launch that tests and the headless mode can seed or replace.
#include <cstdint>
#include <functional>

#include "engine/core/LaunchState.h"

namespace engine {

struct RandomState;

class Random {
  public:
    using Source = std::function<std::uint32_t()>;
    // The shared stream of one launch, seeded from the system until seeded again.
    using Scope = LaunchScope<RandomState>;

    explicit Random(std::uint64_t seed = kDefaultSeed);
    // Restarts the sequence; the same seed always gives the same numbers.
    void seed(std::uint64_t seed);
    std::uint32_t next();
    // Uniform in [0, bound), without the bias of next() % bound; 0 when bound is 0.
    std::uint32_t below(std::uint32_t bound);
    // Uniform in [0, 1).
    float unit();

    // The shared stream: the replaced source when one is set, else the shared generator (seeded from the
    // system when the launch starts).
    static std::uint32_t number();
    static std::uint32_t numberBelow(std::uint32_t bound);
    static float unitNumber();
    static void seedShared(std::uint64_t seed);
    // Replaces the stream; an empty function goes back to the shared generator.
    static void setSource(Source source);

    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

  private:
    static std::uint32_t belowFrom(std::uint32_t bound, const std::function<std::uint32_t()>& draw);

    std::uint64_t state_ = 0;
};

}  // namespace engine
