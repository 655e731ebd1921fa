/*
 * Builds paints as closures that turn a point into a colour, and supplies repeatable noise and
 * random numbers. Settings are captured by value, so a paint outlives the call that made it and
 * can wrap another, as grain does. Noise goes from an integer hash through lattice values and
 * smooth blending to summed octaves, without stored state.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>  // Required for: std::floor, std::hypot, std::cos, std::sin

namespace art {

namespace {

std::uint32_t hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return (hash(x, y, seed) & 0xffff) / 32767.5f - 1.0f;
}

}  // namespace

Paint solid(Color color) {
    return [color](float, float) { return color; };
}

Paint linear(Vec2 p0, Vec2 p1, Color c0, Color c1) {
    float dx = p1.x - p0.x, dy = p1.y - p0.y;
    // The floor avoids dividing by zero: when both points coincide, dx and dy are 0, so t is 0 and
    // c0 fills everything.
    float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) {
        float t = std::clamp(((x - p0.x) * dx + (y - p0.y) * dy) / len2, 0.0f, 1.0f);
        return c0.mix(c1, t);
    };
}

Paint radial(Vec2 centre, float rx, float ry, Color c0, Color c1) {
    return [=](float x, float y) {
        float t = std::hypot((x - centre.x) / std::max(rx, 1e-3f), (y - centre.y) / std::max(ry, 1e-3f));
        return c0.mix(c1, std::clamp(t, 0.0f, 1.0f));
    };
}

Paint grain(Paint base, float featureSize, float strength, std::uint32_t seed) {
    return [=](float x, float y) {
        Color c = base(x, y);
        float n = fractal(x / featureSize, y / featureSize, seed);
        return n > 0 ? c.lighter(n * strength) : c.darker(-n * strength);
    };
}

// One period holds both colours: c0 is centred on whole multiples of it, c1 halfway between. With
// period 20, u = 10 gives t = 0.5 and pure c1, while u = 5 gives an even blend.
Paint stripes(Color c0, Color c1, float period, float degrees) {
    float r = degrees * 3.14159265f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return [=](float x, float y) {
        float u = x * cs + y * sn;
        float t = u / period - std::floor(u / period);
        // A soft edge between stripes avoids jagged lines.
        float edge = std::clamp((std::fabs(t - 0.5f) - 0.25f) * period, -0.5f, 0.5f) + 0.5f;
        return c0.mix(c1, 1.0f - edge);
    };
}

float noise2(float x, float y, std::uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    float u = x - fx, v = y - fy;
    // Eases the fraction so its slope is zero at cell borders, which hides the grid: 0.25 becomes
    // 0.15625.
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

// Dividing by the summed weights, 0.6 + 0.3 + 0.15 = 1.05 for three octaves, keeps the result
// within noise2's range; octaves must be at least 1.
float fractal(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0, amp = 0.6f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += noise2(x, y, seed + i * 101u) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

std::uint32_t Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Rng::range(float lo, float hi) {
    // A float holds 24 bits exactly, so the fraction stays below 1.
    return lo + (hi - lo) * ((next() & 0xffffff) / 16777216.0f);
}

}  // namespace art
