#include "engine/platform/DirtyRegion.h"

#include <algorithm>

namespace engine {
namespace {
// Rectangles this close are drawn as one: a pass over a few more pixels is cheaper than another pass.
constexpr int kMergeGap = 16;
// Past this many passes, or past this share of the frame, one pass over their bounds does better.
constexpr size_t kMaxRects = 6;
constexpr int64_t kWholeFrameShareDivisor = 2;

PixelRect grown(const PixelRect& r, int by) {
    return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by};
}
}  // namespace

PixelRect PixelRect::intersection(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelRect{} : r;
}

PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void DirtyRegion::add(const PixelRect& rect) {
    PixelRect r = rect.intersection(frame_);
    if (r.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (!grown(*it, kMergeGap).intersects(r)) continue;
            r = r.united(*it);
            rects_.erase(it);
            merged = true;
            break;
        }
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects || area() * kWholeFrameShareDivisor > frame_.area()) {
        PixelRect bounds;
        for (const PixelRect& each : rects_) bounds = bounds.united(each);
        rects_.assign(1, bounds);
    }
}

bool DirtyRegion::intersects(const PixelRect& rect) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const PixelRect& r) { return r.intersects(rect); });
}

bool DirtyRegion::holds(const PixelRect& rect) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const PixelRect& r) { return r.contains(rect); });
}

int64_t DirtyRegion::area() const {
    int64_t sum = 0;
    for (const PixelRect& r : rects_) sum += r.area();
    return sum;
}

}  // namespace engine
