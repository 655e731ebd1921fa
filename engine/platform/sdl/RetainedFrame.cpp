/*
 * Redraws only what changed between two frames of recorded draw calls. A frame is started by
 * begin, filled by add and finished by compose, which compares it with the last one, gathers the
 * differing pixels in a DirtyRegion and replays the calls over each rectangle of it. The finished
 * recording then becomes the one to compare with next. Redrawn rectangles pile up until shown
 * clears them, and invalidate forces the next frame to be drawn and shown whole.
 */
#include "engine/platform/sdl/RetainedFrame.h"

#include <algorithm>

namespace engine {
namespace {
// Past this many rectangles waiting to be shown, the window shows the whole frame instead.
constexpr size_t kMaxRectsToShow = 16;
// A change over more than this share of the frame is drawn whole, in one pass: partly is no cheaper then.
constexpr int64_t kWholeFrameShareDivisor = 4;

// Software blits that scale, turn or map a mesh work out their source pixels from the clipped destination,
// so a call cut by a redrawn area's edge could land a pixel apart from the same call drawn whole.
bool dependsOnClip(const FrameCall& call) {
    switch (call.kind) {
        case FrameCall::Kind::Copy:
            // A copy is plain only at its source size: 64 x 64 drawn as 64 x 64 may be cut
            // anywhere, but drawn 128 wide it is scaled.
            return static_cast<int>(call.shape[2]) != call.src[2] ||
                   static_cast<int>(call.shape[3]) != call.src[3];
        case FrameCall::Kind::Fill:
            return false;
        case FrameCall::Kind::Turned:
        case FrameCall::Kind::Mesh:
        case FrameCall::Kind::FillMesh:
            return true;
    }
    return true;
}

// The far edges x1 and y1 lie outside the rectangle: 10, 20 to 30, 50 becomes 20 wide and 30 high.
SDL_Rect toSdl(const PixelRect& r) {
    return {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
}

void drawCall(SDL_Renderer* renderer, const FrameCall& call) {
    const auto& s = call.shape;
    const SDL_Rect src{call.src[0], call.src[1], call.src[2], call.src[3]};
    switch (call.kind) {
        case FrameCall::Kind::Copy:
        case FrameCall::Kind::Turned: {
            SDL_SetTextureColorMod(call.texture, call.color[0], call.color[1], call.color[2]);
            SDL_SetTextureAlphaMod(call.texture, call.color[3]);
            SDL_SetTextureBlendMode(call.texture, call.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            const SDL_FRect dst{s[0], s[1], s[2], s[3]};
            if (call.kind == FrameCall::Kind::Copy) {
                SDL_RenderCopyF(renderer, call.texture, &src, &dst);
            } else {
                SDL_RenderCopyExF(renderer, call.texture, &src, &dst, s[4], nullptr,
                                  static_cast<SDL_RendererFlip>(call.flip));
            }
            return;
        }
        case FrameCall::Kind::Fill: {
            const SDL_FRect r{s[0], s[1], s[2], s[3]};
            // draw sets the renderer's blend mode to none for clearing, so a fill has to ask for
            // blending itself.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, call.color[0], call.color[1], call.color[2], call.color[3]);
            SDL_RenderFillRectF(renderer, &r);
            return;
        }
        case FrameCall::Kind::Mesh:
        case FrameCall::Kind::FillMesh: {
            const SDL_Color c{call.color[0], call.color[1], call.color[2], call.color[3]};
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) v[i] = {{s[4 * i], s[4 * i + 1]}, c, {s[4 * i + 2], s[4 * i + 3]}};
            // Two triangles share the diagonal from corner 0 to corner 2, so the corners must
            // follow the outline in order.
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            if (call.texture) {
                // The vertices carry the tint, so the texture's own is set to neutral.
                SDL_SetTextureColorMod(call.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(call.texture, 255);
                SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            }
            SDL_RenderGeometry(renderer, call.texture, v, 4, indices, 6);
            return;
        }
    }
}
}  // namespace

void RetainedFrame::begin(Color4B clear) {
    current_.clear = clear;
    current_.calls.clear();
    current_.held.clear();
    recording_ = true;
}

void RetainedFrame::add(const FrameCall& call) {
    current_.calls.push_back(call);
    // The held reference stops a new texture from taking a freed one's address and comparing equal
    // to it.
    if (call.source) current_.held.emplace_back(const_cast<Texture*>(call.source));
}

void RetainedFrame::invalidate() {
    hasLast_ = false;
    showAll_ = true;
    toShow_.clear();
}

void RetainedFrame::findChanges(DirtyRegion& dirty) const {
    const std::vector<FrameCall>& now = current_.calls;
    const std::vector<FrameCall>& before = last_.calls;
    if (now.size() == before.size()) {
        // A pixel outside both bounds of every call that changed meets the same calls in the same order.
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] == before[i]) continue;
            dirty.add(now[i].bounds);
            // The old bounds count too, or a call that moved would leave its former picture
            // behind.
            dirty.add(before[i].bounds);
        }
        return;
    }
    // Calls came or went: what lies between the common start and the common end changed.
    size_t head = 0;
    while (head < now.size() && head < before.size() && now[head] == before[head]) ++head;
    size_t tail = 0;
    // Stopping the tail short of head keeps a call from being matched twice: with A A before and A
    // A A now, head is 2, tail stays 0 and only the third A is dirty. With A B before and A X B
    // now, only X is.
    while (tail < now.size() - head && tail < before.size() - head &&
           now[now.size() - 1 - tail] == before[before.size() - 1 - tail])
        ++tail;
    for (size_t i = head; i < now.size() - tail; ++i) dirty.add(now[i].bounds);
    for (size_t i = head; i < before.size() - tail; ++i) dirty.add(before[i].bounds);
}

void RetainedFrame::drawWholeWhereClipped(DirtyRegion& dirty) const {
    // Each widening can reach further calls; the region only grows, so this ends.
    for (bool widened = true; widened;) {
        widened = false;
        for (const FrameCall& call : current_.calls) {
            if (!dependsOnClip(call) || !dirty.intersects(call.bounds) || dirty.holds(call.bounds)) continue;
            dirty.add(call.bounds);
            widened = true;
        }
    }
}

void RetainedFrame::draw(SDL_Renderer* renderer, const PixelRect& area) const {
    SDL_Rect whole = toSdl(area);
    SDL_RenderSetClipRect(renderer, &whole);
    const Color4B& clear = current_.clear;
    // No blending here, so a clear colour with alpha replaces the old pixels instead of mixing
    // with them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer, &whole);
    PixelRect clip = area;
    for (const FrameCall& call : current_.calls) {
        if (!call.bounds.intersects(area)) continue;
        const PixelRect callClip = call.clipped ? call.clip.intersection(area) : area;
        if (callClip.empty()) continue;
        if (callClip != clip) {
            clip = callClip;
            SDL_Rect r = toSdl(clip);
            SDL_RenderSetClipRect(renderer, &r);
        }
        drawCall(renderer, call);
    }
}

void RetainedFrame::compose(SDL_Renderer* renderer, int width, int height) {
    if (!recording_) return;
    // A second compose without a begin must do nothing: current_ has no calls by then and would
    // wipe the picture.
    recording_ = false;
    DirtyRegion dirty(width, height);
    if (!hasLast_ || current_.clear != last_.clear) {
        dirty.addAll();
    } else {
        findChanges(dirty);
        // For 1000 x 800 pixels, 200000 dirty ones are still drawn in parts; one more and the
        // frame is drawn whole.
        if (dirty.area() * kWholeFrameShareDivisor > int64_t{width} * height) {
            dirty.addAll();
        } else {
            drawWholeWhereClipped(dirty);
        }
    }
    redrawn_ = dirty.area();
    for (const PixelRect& area : dirty.rects()) draw(renderer, area);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (!showAll_) {
        // Rectangles of several frames add up here until shown is called; 16 are kept, a 17th
        // switches to showing everything.
        toShow_.insert(toShow_.end(), dirty.rects().begin(), dirty.rects().end());
        if (toShow_.size() > kMaxRectsToShow) showAll_ = true;
    }
    // After the swap last_ holds the frame just drawn and its textures; clearing current_ lets go
    // of those of the frame before.
    std::swap(last_, current_);
    current_.calls.clear();
    current_.held.clear();
    hasLast_ = true;
}

void RetainedFrame::shown() {
    showAll_ = false;
    toShow_.clear();
}

}  // namespace engine
