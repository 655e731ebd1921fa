#pragma once
// A frame kept from one drawing to the next. The draw calls of a frame are recorded, compared with the last
// frame's, and only the pixels under calls that differ are drawn again, with every call over them in order,
// so each pixel comes out as a whole redraw would make it.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/platform/DirtyRegion.h"
#include "engine/platform/Texture.h"

namespace engine {

struct FrameCall {
    // Copy: a straight RenderCopy; Turned: RenderCopyEx; Mesh: RenderGeometry with the texture; Fill: a
    // filled rectangle; FillMesh: RenderGeometry without one.
    enum class Kind : uint8_t { Copy, Turned, Mesh, Fill, FillMesh };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    const Texture* source = nullptr;
    std::array<int, 4> src{};  // x, y, w, h in texture pixels
    // Copy, Turned, Fill: x, y, w, h, angle; the meshes: x, y, u, v of each of four corners.
    std::array<float, 16> shape{};
    std::array<uint8_t, 4> color{};  // r, g, b and alpha
    uint8_t flip = 0;
    bool blend = true;
    bool clipped = false;
    PixelRect clip;
    PixelRect bounds;  // every pixel the call may touch, inside its clip
    bool operator==(const FrameCall&) const = default;
};

class RetainedFrame {
  public:
    void begin(Color4B clear);
    // Calls with a texture keep it alive while the frame may still be compared with.
    void add(const FrameCall& call);
    // Draws into the renderer's current target (width x height pixels) what differs from the frame drawn
    // last; the pixels redrawn are kept for show.
    void compose(SDL_Renderer* renderer, int width, int height);
    // The target lost its pixels or is new: the next frame is drawn whole and shown whole.
    void invalidate();
    bool recording() const { return recording_; }
    int64_t redrawnPixels() const { return redrawn_; }

    // What the frame's window has to show again since the last take: a few rectangles, or everything.
    bool showsAll() const { return showAll_; }
    const std::vector<PixelRect>& toShow() const { return toShow_; }
    void shown();

  private:
    void findChanges(DirtyRegion& dirty) const;
    void drawWholeWhereClipped(DirtyRegion& dirty) const;
    void draw(SDL_Renderer* renderer, const PixelRect& area) const;

    struct Recording {
        Color4B clear;
        std::vector<FrameCall> calls;
        std::vector<Ptr<Texture>> held;
    };
    Recording current_, last_;
    bool hasLast_ = false;
    bool recording_ = false;
    bool showAll_ = true;
    std::vector<PixelRect> toShow_;
    int64_t redrawn_ = 0;
};

}  // namespace engine
