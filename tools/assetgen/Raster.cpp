/*
 * Turns paths into pixels. fill cuts the contours into edges, crosses them with eight sample lines
 * per canvas row, adds up in cov how much of each pixel the spans cover, and blends the paint by
 * that amount; outline and line build a band and pass it to fill. Edges are held relative to the
 * canvas origin, while the paint is asked in drawing coordinates.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>  // Required for: std::floor, std::ceil

namespace art {

namespace {

constexpr int kSubRows = 8;

// Stored with y0 < y1 whichever way the contour ran; dir keeps the original direction, 1 for
// increasing y and -1 for decreasing.
struct Edge {
    float x0, y0, x1, y1;
    int dir;
};

struct Crossing {
    float x;
    int dir;
};

void addSpan(std::vector<float>& cov, int width, float xa, float xb, float weight) {
    xa = std::clamp(xa, 0.0f, static_cast<float>(width));
    xb = std::clamp(xb, 0.0f, static_cast<float>(width));
    if (xb <= xa) return;
    int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
    if (ia == ib) {
        cov[ia] += (xb - xa) * weight;
        return;
    }
    // A span from 2.25 to 4.5 adds 0.75 of the weight to pixel 2, all of it to pixel 3 and 0.5 to
    // pixel 4.
    cov[ia] += (ia + 1 - xa) * weight;
    for (int i = ia + 1; i < ib; ++i) cov[i] += weight;
    if (ib < width) cov[ib] += (xb - ib) * weight;
}

}  // namespace

void fill(Canvas& canvas, const Path& path, const Paint& paint, Blend blend, FillRule rule, float opacity) {
    std::vector<Edge> edges;
    float ox = static_cast<float>(canvas.originX()), oy = static_cast<float>(canvas.originY());
    for (const auto& contour : path.contours()) {
        size_t n = contour.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = contour[i], b = contour[(i + 1) % n];
            // A horizontal edge has no single crossing with a sample line, and its zero height
            // would be a divisor below.
            if (a.y == b.y) continue;
            if (a.y < b.y)
                edges.push_back({a.x - ox, a.y - oy, b.x - ox, b.y - oy, 1});
            else
                edges.push_back({b.x - ox, b.y - oy, a.x - ox, a.y - oy, -1});
        }
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });
    float maxY = 0;
    for (const Edge& e : edges) maxY = std::max(maxY, e.y1);
    int w = canvas.width();
    int rowStart = std::max(0, static_cast<int>(std::floor(edges.front().y0)));
    int rowEnd = std::min(canvas.height(), static_cast<int>(std::ceil(maxY)));
    std::vector<float> cov(w + 1, 0.0f);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t nextEdge = 0;
    for (int row = rowStart; row < rowEnd; ++row) {
        int spanMin = w, spanMax = -1;
        for (int s = 0; s < kSubRows; ++s) {
            float sy = row + (s + 0.5f) / kSubRows;
            while (nextEdge < edges.size() && edges[nextEdge].y0 <= sy) active.push_back(&edges[nextEdge++]);
            // An edge counts for y0 <= sy < y1, so a sample line through a corner shared by two
            // edges going the same way crosses once, not twice.
            std::erase_if(active, [sy](const Edge* e) { return e->y1 <= sy; });
            crossings.clear();
            for (const Edge* e : active) {
                if (e->y0 > sy) continue;
                float t = (sy - e->y0) / (e->y1 - e->y0);
                crossings.push_back({e->x0 + (e->x1 - e->x0) * t, e->dir});
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                // For two nested contours running the same way, NonZero sees 1, 2, 1 and fills
                // everything, while EvenOdd counts 1, 2, 3 and leaves the middle open.
                winding += (rule == FillRule::NonZero) ? crossings[i].dir : 1;
                bool inside = (rule == FillRule::NonZero) ? winding != 0 : (winding % 2) != 0;
                if (!inside) continue;
                float xa = crossings[i].x, xb = crossings[i + 1].x;
                addSpan(cov, w, xa, xb, 1.0f / kSubRows);
                spanMin = std::min(spanMin, std::max(0, static_cast<int>(std::floor(xa))));
                spanMax = std::max(spanMax, std::min(w - 1, static_cast<int>(std::floor(xb))));
            }
        }
        for (int x = spanMin; x <= spanMax; ++x) {
            float c = std::min(cov[x], 1.0f);
            // Cleared before the skip below, because the next row adds onto the same cells and
            // needs them at zero.
            cov[x] = 0;
            if (c <= 0.001f) continue;
            Color color = paint(x + 0.5f + ox, row + 0.5f + oy);
            canvas.blendPixel(x, row, color, c * opacity, blend);
        }
    }
}

// The whole band is one fill, so a translucent colour is blended once per pixel even where the
// band overlaps itself.
void outline(Canvas& canvas, const Path& path, Color color, float width) {
    fill(canvas, Path::strokeOf(path, width), solid(color));
}

void line(Canvas& canvas, const std::vector<Vec2>& points, Color color, float width) {
    fill(canvas, Path::stroke(points, width, false), solid(color));
}

}  // namespace art
