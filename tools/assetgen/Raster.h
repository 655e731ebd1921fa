// Anti-aliased filling of paths onto a canvas: exact coverage across each row, eight samples down it.
#pragma once

#include "Canvas.h"
#include "Paint.h"
#include "Path.h"

namespace art {

enum class FillRule { NonZero, EvenOdd };

// Fills path (drawing coordinates) with paint; opacity scales the paint's own alpha.
void fill(Canvas& canvas, const Path& path, const Paint& paint, Blend blend = Blend::Over,
          FillRule rule = FillRule::NonZero, float opacity = 1.0f);
inline void fill(Canvas& canvas, const Path& path, Color color, Blend blend = Blend::Over) {
    fill(canvas, path, solid(color), blend);
}
// Fills a band width wide along every contour of path.
void outline(Canvas& canvas, const Path& path, Color color, float width);
// Fills a band width wide along an open polyline.
void line(Canvas& canvas, const std::vector<Vec2>& points, Color color, float width);

}  // namespace art
