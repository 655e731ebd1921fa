// Outlines made of straight pieces: curves are flattened as they are added, shapes are built by helpers.
#pragma once

#include <vector>

namespace art {

struct Vec2 {
    float x = 0, y = 0;
};

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Turns by degrees (clockwise on screen, y pointing down) about (cx, cy).
    static Affine rotate(float degrees, float cx = 0, float cy = 0);
    // This transform applied after other.
    Affine then(const Affine& other) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
};

class Path {
  public:
    Path& moveTo(float x, float y);
    Path& lineTo(float x, float y);
    Path& quadTo(float cx, float cy, float x, float y);
    Path& cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& close();
    // Appends every contour of other.
    Path& add(const Path& other);

    const std::vector<std::vector<Vec2>>& contours() const { return contours_; }
    bool empty() const { return contours_.empty(); }
    Path transformed(const Affine& t) const;
    // The smallest box around every point: {minX, minY, maxX, maxY}.
    void bounds(float& minX, float& minY, float& maxX, float& maxY) const;

    static Path ellipse(float cx, float cy, float rx, float ry);
    static Path circle(float cx, float cy, float r) { return ellipse(cx, cy, r, r); }
    static Path rect(float x, float y, float w, float h);
    static Path roundRect(float x, float y, float w, float h, float radius);
    static Path polygon(const std::vector<Vec2>& points);
    static Path star(float cx, float cy, float outer, float inner, int points, float degrees = 0);
    // A band following the polyline, width wide, with round ends and joins.
    static Path stroke(const std::vector<Vec2>& points, float width, bool closed = false);
    // The outline of every contour of path as a band width wide.
    static Path strokeOf(const Path& path, float width);

  private:
    std::vector<std::vector<Vec2>> contours_;
};

}  // namespace art
