/*
 * Scales a frame into a window's surface through tables that hold, for each window column and row
 * inside the letterbox, the two frame pixels to mix and their weight. showAll and show both begin
 * with prepare, which rebuilds the tables when a size changes, then lock the surface and run scale
 * over the whole box or over the areas reach finds. show leaves the bars untouched, so a new or
 * resized surface needs showAll first.
 */
#include "engine/platform/sdl/WindowScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr uint32_t kOpaque = 0xFF000000u;

// Two pixels mixed, weight out of 256 going to b; the red and blue bytes ride together in one word.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    // A byte times 256 still fits in 16 bits, so blue cannot spill into red. Mixing 0 and 200 with
    // weight 64 gives 200 * 64 / 256 = 50. Alpha is dropped; scale sets it again.
    const uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return redBlue | green;
}

// Holds the lock for its own lifetime. A surface that needs no locking counts as locked but is
// never unlocked; only a failed SDL_LockSurface makes locked() false.
class SurfaceLock {
  public:
    explicit SurfaceLock(SDL_Surface* surface)
        : surface_(SDL_MUSTLOCK(surface) ? surface : nullptr),
          locked_(!surface_ || SDL_LockSurface(surface_) == 0) {}
    ~SurfaceLock() {
        if (surface_ && locked_) SDL_UnlockSurface(surface_);
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    bool locked() const { return locked_; }

  private:
    SDL_Surface* surface_;
    bool locked_;
};
}  // namespace

bool WindowScaler::canWriteTo(const SDL_Surface* window) {
    return window && (window->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                      window->format->format == SDL_PIXELFORMAT_RGB888);
}

void WindowScaler::prepare(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
    if (frameWidth == frameWidth_ && frameHeight == frameHeight_ && windowWidth == windowWidth_ &&
        windowHeight == windowHeight_)
        return;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    const double scale = std::min(static_cast<double>(windowWidth) / frameWidth,
                                  static_cast<double>(windowHeight) / frameHeight);
    const int w = std::max(1, static_cast<int>(std::lround(frameWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(frameHeight * scale)));
    // Centres the box: an 800 by 600 frame in a 1000 by 600 window keeps its size and starts at x
    // = 100.
    box_ = {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
    auto taps = [](int frameLength, int boxLength) {
        std::vector<Tap> result(static_cast<size_t>(boxLength));
        const double step = static_cast<double>(frameLength) / boxLength;
        for (int i = 0; i < boxLength; ++i) {
            // Maps the centre of window pixel i into the frame. From 400 to 800 pixels the step is
            // 0.5, so i = 3 gives 1.25: near 1, far 2, weight 64. The clamp repeats the edge
            // pixels, as for i = 0, which would give -0.25.
            const double centre = std::clamp((i + 0.5) * step - 0.5, 0.0, frameLength - 1.0);
            const int near = static_cast<int>(std::floor(centre));
            result[static_cast<size_t>(i)] = {near, std::min(near + 1, frameLength - 1),
                                              static_cast<uint32_t>(std::lround((centre - near) * 256))};
        }
        return result;
    };
    columns_ = taps(frameWidth, w);
    rows_ = taps(frameHeight, h);
}

std::pair<int, int> WindowScaler::reach(int from, int to, int frameLength, int boxLength) {
    const double step = static_cast<double>(frameLength) / boxLength;
    // Inverts the mapping in prepare, widened by a pixel at each end against rounding. With step
    // 0.5, frame pixels 10 and 11 are read by window pixels 19 to 24, and the result is [17, 27).
    // Too narrow a range would leave stale pixels at the edges of a change.
    const int first = static_cast<int>(std::floor((from - 0.5) / step - 0.5)) - 1;
    const int last = static_cast<int>(std::ceil((to + 0.5) / step - 0.5)) + 1;
    return {std::clamp(first, 0, boxLength), std::clamp(last + 1, 0, boxLength)};
}

void WindowScaler::scale(const SDL_Surface* frame, SDL_Surface* window, const SDL_Rect& area) const {
    const auto* frameBytes = static_cast<const uint8_t*>(frame->pixels);
    auto* windowBytes = static_cast<uint8_t*>(window->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The tables start at the box's corner, not the window's, so the area must lie within
        // box_.
        const Tap& row = rows_[static_cast<size_t>(y - box_.y)];
        const auto* upper =
            reinterpret_cast<const uint32_t*>(frameBytes + ptrdiff_t{row.near} * frame->pitch);
        const auto* lower = reinterpret_cast<const uint32_t*>(frameBytes + ptrdiff_t{row.far} * frame->pitch);
        auto* out = reinterpret_cast<uint32_t*>(windowBytes + ptrdiff_t{y} * window->pitch);
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Tap& column = columns_[static_cast<size_t>(x - box_.x)];
            const uint32_t top = mix(upper[column.near], upper[column.far], column.weight);
            const uint32_t bottom = mix(lower[column.near], lower[column.far], column.weight);
            out[x] = mix(top, bottom, row.weight) | kOpaque;
        }
    }
}

SDL_Rect WindowScaler::showAll(const SDL_Surface* frame, SDL_Surface* window) {
    prepare(frame->w, frame->h, window->w, window->h);
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    SurfaceLock lock(window);
    if (lock.locked()) scale(frame, window, box_);
    return {0, 0, window->w, window->h};
}

std::vector<SDL_Rect> WindowScaler::show(const SDL_Surface* frame, SDL_Surface* window,
                                         const std::vector<PixelRect>& frameRects) {
    prepare(frame->w, frame->h, window->w, window->h);
    std::vector<SDL_Rect> areas;
    SurfaceLock lock(window);
    if (!lock.locked()) return areas;
    for (const PixelRect& r : frameRects) {
        const auto [x0, x1] = reach(r.x0, r.x1, frame->w, box_.w);
        const auto [y0, y1] = reach(r.y0, r.y1, frame->h, box_.h);
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect area{box_.x + x0, box_.y + y0, x1 - x0, y1 - y0};
        scale(frame, window, area);
        areas.push_back(area);
    }
    return areas;
}

}  // namespace engine
