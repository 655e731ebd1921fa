#pragma once
// The parts of a frame that differ from the one before, as a few rectangles of frame pixels: only they are
// drawn again and shown again, while the rest of the frame keeps its pixels.
#include <cstdint>
#include <vector>

namespace engine {

// Whole pixels, x0 and y0 included, x1 and y1 not.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool contains(const PixelRect& o) const {
        return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    PixelRect intersection(const PixelRect& o) const;
    PixelRect united(const PixelRect& o) const;
};

class DirtyRegion {
  public:
    DirtyRegion(int width, int height) : frame_{0, 0, width, height} {}

    // Adds the rectangle's part inside the frame; rectangles that touch or lie close become one.
    void add(const PixelRect& rect);
    void addAll() { add(frame_); }
    void clear() { rects_.clear(); }
    bool empty() const { return rects_.empty(); }
    // Disjoint; together they cover every pixel added.
    const std::vector<PixelRect>& rects() const { return rects_; }
    bool intersects(const PixelRect& rect) const;
    // True when one of the rectangles holds all of rect.
    bool holds(const PixelRect& rect) const;
    int64_t area() const;

  private:
    PixelRect frame_;
    std::vector<PixelRect> rects_;
};

}  // namespace engine
