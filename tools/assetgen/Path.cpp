/*
 * Builds outlines as lists of points, one list per contour, and turns polylines into bands that
 * can be filled. The shape helpers and curve methods all end up in moveTo and lineTo, so later
 * steps such as transforming, measuring and stroking see only straight pieces. Contours hold at
 * least one point, which the curve methods rely on when they read the current point.
 */
#include "Path.h"

#include <algorithm>
#include <cmath>  // Required for: std::cos, std::sin, std::hypot

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

// Pieces for a curve of the given rough length; fixed by geometry alone so output never varies.
int segmentsFor(float length) {
    return std::clamp(static_cast<int>(length / 3.0f) + 4, 4, 64);
}

// Sums cross products, wrapping from the last point to the first. With y pointing down, clockwise
// on screen is positive: a 4 by 3 rect gives +12.
float signedArea(const std::vector<Vec2>& points) {
    float area = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const Vec2& p = points[i];
        const Vec2& q = points[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

// Stroke pieces must all turn the same way so the non-zero rule unites them.
void addOriented(Path& out, std::vector<Vec2> points) {
    if (points.size() < 3) return;
    if (signedArea(points) < 0) std::reverse(points.begin(), points.end());
    out.add(Path::polygon(points));
}

}  // namespace

Affine Affine::rotate(float degrees, float cx, float cy) {
    float r = degrees * kPi / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    Affine t{cs, sn, -sn, cs, 0, 0};
    return translate(-cx, -cy).then(t).then(translate(cx, cy));
}

// This transform runs first and o second, so chains read left to right: rotate moves the centre to
// the origin, turns, then moves it back.
Affine Affine::then(const Affine& o) const {
    return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
            o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

Path& Path::moveTo(float x, float y) {
    contours_.push_back({{x, y}});
    return *this;
}

Path& Path::lineTo(float x, float y) {
    if (contours_.empty()) contours_.push_back({});
    contours_.back().push_back({x, y});
    return *this;
}

Path& Path::quadTo(float cx, float cy, float x, float y) {
    if (contours_.empty()) return moveTo(x, y);
    // p0 is a copy because lineTo may reallocate the contour and leave a reference dangling. The
    // loop starts at 1 since p0 is already stored.
    Vec2 p0 = contours_.back().back();
    int n = segmentsFor(std::hypot(cx - p0.x, cy - p0.y) + std::hypot(x - cx, y - cy));
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        lineTo(u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y);
    }
    return *this;
}

Path& Path::cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    if (contours_.empty()) return moveTo(x, y);
    Vec2 p0 = contours_.back().back();
    int n = segmentsFor(std::hypot(c1x - p0.x, c1y - p0.y) + std::hypot(c2x - c1x, c2y - c1y) +
                        std::hypot(x - c2x, y - c2y));
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        lineTo(w0 * p0.x + w1 * c1x + w2 * c2x + w3 * x, w0 * p0.y + w1 * c1y + w2 * c2y + w3 * y);
    }
    return *this;
}

// Changes nothing, since signedArea and strokeOf already join the last point to the first. A
// lineTo after it still extends the same contour; call moveTo to begin another.
Path& Path::close() {
    return *this;
}

Path& Path::add(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

// Moves the flattened points, so curves keep the piece count chosen at their original size, and
// strong enlargement makes the pieces visible.
Path Path::transformed(const Affine& t) const {
    Path out = *this;
    for (auto& contour : out.contours_)
        for (auto& p : contour) p = t.apply(p);
    return out;
}

// An empty path leaves the box inverted, with minimum 1e9 and maximum -1e9, so check empty()
// first.
void Path::bounds(float& minX, float& minY, float& maxX, float& maxY) const {
    minX = minY = 1e9f;
    maxX = maxY = -1e9f;
    for (const auto& contour : contours_) {
        for (const auto& p : contour) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
}

Path Path::ellipse(float cx, float cy, float rx, float ry) {
    Path p;
    int n = std::clamp(static_cast<int>((rx + ry) * 0.9f) + 12, 16, 160);
    for (int i = 0; i < n; ++i) {
        float t = 2 * kPi * i / n;
        float x = cx + rx * std::cos(t), y = cy + ry * std::sin(t);
        if (i == 0)
            p.moveTo(x, y);
        else
            p.lineTo(x, y);
    }
    return p;
}

Path Path::rect(float x, float y, float w, float h) {
    return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path Path::roundRect(float x, float y, float w, float h, float radius) {
    // The radius cannot exceed half of either side: 100 by 20 with radius 50 uses 10, making each
    // end a half circle.
    float r = std::min({radius, w / 2, h / 2});
    if (r <= 0) return rect(x, y, w, h);
    Path p;
    int n = std::clamp(static_cast<int>(r * 0.6f) + 4, 4, 32);
    // Adds a quarter turn including both its ends. The straight sides come from joining one
    // corner's last point to the next corner's first, so the four calls must go round in order.
    auto corner = [&](float cx, float cy, float start) {
        for (int i = 0; i <= n; ++i) {
            float t = (start + 90.0f * i / n) * kPi / 180.0f;
            float px = cx + r * std::cos(t), py = cy + r * std::sin(t);
            if (p.empty())
                p.moveTo(px, py);
            else
                p.lineTo(px, py);
        }
    };
    corner(x + w - r, y + r, 270);
    corner(x + w - r, y + h - r, 0);
    corner(x + r, y + h - r, 90);
    corner(x + r, y + r, 180);
    return p;
}

Path Path::polygon(const std::vector<Vec2>& points) {
    Path p;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            p.moveTo(points[i].x, points[i].y);
        else
            p.lineTo(points[i].x, points[i].y);
    }
    return p;
}

Path Path::star(float cx, float cy, float outer, float inner, int points, float degrees) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        // Subtracting 90 puts the first outer point straight up; with 5 points, outer and inner
        // ones then alternate every 36 degrees.
        float t = (degrees - 90.0f + 180.0f * i / points) * kPi / 180.0f;
        pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return polygon(pts);
}

// Lays one rectangle per segment and a disc at open ends and sharper bends, as separate
// overlapping contours. An empty list returns before n - 1 could wrap round, and a single point
// gives just a disc.
Path Path::stroke(const std::vector<Vec2>& points, float width, bool closed) {
    Path out;
    float h = width / 2;
    size_t n = points.size();
    if (n == 0) return out;
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::hypot(dx, dy);
        // Repeated points have no direction, and dividing by their length would break the normal.
        if (len < 1e-4f) continue;
        // Half the width at right angles to the segment: from (0, 0) to (10, 0) with width 4 it is
        // (0, 2). The resulting rectangle has area -40, so addOriented reverses it.
        float nx = -dy / len * h, ny = dx / len * h;
        addOriented(out,
                    {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    // Round joins and caps; small circles keep the band smooth where pieces meet.
    int sides = std::clamp(static_cast<int>(width * 1.5f) + 6, 8, 32);
    for (size_t i = 0; i < n; ++i) {
        bool end = !closed && (i == 0 || i + 1 == n);
        if (!end && n > 2) {
            Vec2 prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
            float ax = cur.x - prev.x, ay = cur.y - prev.y, bx = next.x - cur.x, by = next.y - cur.y;
            // The limit of 0.99 below is the cosine of about 8 degrees; sharper turns leave a
            // wedge on the outer side that the disc fills.
            float la = std::hypot(ax, ay), lb = std::hypot(bx, by);
            // A gentle bend is already covered by the overlapping pieces.
            if (la > 1e-4f && lb > 1e-4f && (ax * bx + ay * by) / (la * lb) > 0.99f) continue;
        }
        std::vector<Vec2> disc;
        for (int k = 0; k < sides; ++k) {
            float t = 2 * kPi * k / sides;
            disc.push_back({points[i].x + h * std::cos(t), points[i].y + h * std::sin(t)});
        }
        addOriented(out, disc);
    }
    return out;
}

// Treats every contour as closed, so even an open line gets a band from its last point back to its
// first.
Path Path::strokeOf(const Path& path, float width) {
    Path out;
    for (const auto& contour : path.contours()) out.add(stroke(contour, width, true));
    return out;
}

}  // namespace art
