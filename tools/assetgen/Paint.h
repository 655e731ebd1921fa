// What fills a shape: a colour, a gradient, or either with a grain of noise (crust, wood, paper).
#pragma once

#include <cstdint>
#include <functional>

#include "Canvas.h"
#include "Path.h"

namespace art {

using Paint = std::function<Color(float x, float y)>;

Paint solid(Color color);
// From c0 at p0 to c1 at p1, clamped beyond both ends.
Paint linear(Vec2 p0, Vec2 p1, Color c0, Color c1);
// From c0 at the centre to c1 at radius (an ellipse when ry differs from rx).
Paint radial(Vec2 centre, float rx, float ry, Color c0, Color c1);
// Darkens and lightens base by smooth noise of the given feature size and strength.
Paint grain(Paint base, float featureSize, float strength, std::uint32_t seed);
// Stripes along x (wood planks, awnings): alternating colours every period points.
Paint stripes(Color c0, Color c1, float period, float degrees = 0);

// Smooth value noise in -1..1, the same for the same input on every run.
float noise2(float x, float y, std::uint32_t seed);
// Several octaves of noise2, still in about -1..1.
float fractal(float x, float y, std::uint32_t seed, int octaves = 3);

// A small fixed generator for scattering seeds, dots and sprinkles.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    std::uint32_t next();
    // Uniform in [lo, hi).
    float range(float lo, float hi);

  private:
    std::uint32_t state_;
};

}  // namespace art
