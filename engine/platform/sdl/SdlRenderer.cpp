// The renderer on SDL_Renderer: RenderCopyF for straight copies, RenderCopyExF for rotation and mirroring,
// geometry only for skew. A frame's calls are recorded and drawn at its end, only where they differ from
// the last frame's.
#include "engine/platform/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlNative.h"

namespace engine {
namespace {
// Turns draw calls in design points, y up, into recorded calls in frame pixels, y down, and brings
// the finished frame to the window. beginFrame empties the clip stack and starts the recording;
// drawTexture and fillQuad then work out a call's shape and pixel bounds between startCall, which
// takes the current clip, and finishCall, which hands the call to the retained frame. endFrame
// composes what was recorded. presentFrame runs endFrame itself and then either scales the changed
// parts into the window's surface or copies the frame texture into the letterbox.
constexpr float kOrthogonalTolerance = 1e-3f;
// Margins around a call's corners for the software blitters' rounding: a straight copy lands within a
// pixel of its rectangle, a turned one within a few of its corners.
constexpr int kStraightMargin = 1;
constexpr int kTurnedMargin = 3;

// The least and greatest x and y of four corners.
struct Extent {
    float x0, y0, x1, y1;
};
Extent extentOf(const Vec2 (&corners)[4]) {
    Extent e{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        e.x0 = std::min(e.x0, c.x);
        e.x1 = std::max(e.x1, c.x);
        e.y0 = std::min(e.y0, c.y);
        e.y1 = std::max(e.y1, c.y);
    }
    return e;
}

// The whole pixels around four corners, widened by margin.
PixelRect pixelsAround(const Vec2 (&corners)[4], int margin) {
    const Extent e = extentOf(corners);
    // Floor and ceil move outwards for negative values too, where a plain cast would move towards
    // zero. With margin 1, x from -0.5 to 20.2 becomes -2 to 22.
    return {static_cast<int>(std::floor(e.x0)) - margin, static_cast<int>(std::floor(e.y0)) - margin,
            static_cast<int>(std::ceil(e.x1)) + margin, static_cast<int>(std::ceil(e.y1)) + margin};
}

void cornersOf(const SDL_FRect& r, Vec2 (&corners)[4]) {
    corners[0] = {r.x, r.y};
    corners[1] = {r.x + r.w, r.y};
    corners[2] = {r.x, r.y + r.h};
    corners[3] = {r.x + r.w, r.y + r.h};
}

// A clip in frame pixels, y down, as whole pixels.
PixelRect clipPixels(const Rect& r) {
    // Position and size are rounded apart, so a clip keeps its pixel width while it moves by
    // fractions: x 10.6 with width 20 gives 10 to 30, and so does x 10.2.
    const int x = static_cast<int>(std::floor(r.minX())), y = static_cast<int>(std::floor(r.minY()));
    return {x, y, x + static_cast<int>(std::ceil(r.size.width)),
            y + static_cast<int>(std::ceil(r.size.height))};
}
}  // namespace

void outputSize(const Renderer::Native& native, int& width, int& height) {
    width = height = 0;
    // With a window set, the renderer's own output is the frame surface at design size, so the
    // window must be asked instead.
    if (native.window) {
        SDL_GetWindowSizeInPixels(native.window, &width, &height);
        return;
    }
    SDL_GetRendererOutputSize(native.renderer, &width, &height);
}

Renderer::Renderer(std::unique_ptr<Native> native, Size designSize) : native_(std::move(native)) {
    // This may create the frame texture, so native_ must already hold the SDL renderer and the
    // offscreenFrame choice.
    setDesignSize(designSize);
}

Renderer::~Renderer() {
    // The SDL renderer belongs to Display, which destroys it after this object; the frame texture
    // has to go first.
    if (native_->frame) SDL_DestroyTexture(native_->frame);
}

void Renderer::setDesignSize(Size size) {
    design_ = size;
    if (!native_->offscreenFrame) return;
    if (native_->frame) SDL_DestroyTexture(native_->frame);
    native_->frame = SDL_CreateTexture(native_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       static_cast<int>(size.width), static_cast<int>(size.height));
    // Without the texture, endFrame composes onto the renderer's own output and presentFrame shows
    // that without a letterbox.
    if (!native_->frame) logError(std::string("cannot create the frame texture: ") + SDL_GetError());
}

Ptr<Texture> Renderer::createTexture(const Image& image, const std::string& name) {
    bool opaque = image.isOpaque();
    SDL_Surface* surface = wrapImage(image);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(native_->renderer, surface) : nullptr;
    // The surface only borrows the image's pixels and SDL has copied them into the texture by now,
    // so freeing it leaves the image intact.
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        logWarning("cannot make a texture of " + name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Ptr<Texture> result =
        Texture::create(TextureHandle(new NativeTexture{texture}), image.width, image.height, name);
    result->setOpaque(opaque);
    return result;
}

// The texture comes back still locked: the caller fills pixels and then calls finishPixels before
// drawing it. pitch is in bytes while pixels counts 32-bit values, so the next row starts pitch /
// 4 elements on, which may be more than width. On failure the result is null and pixels is not
// set.
Ptr<Texture> Renderer::createWritableTexture(int width, int height, const std::string& name,
                                             uint32_t*& pixels, int& pitch) {
    SDL_Texture* texture = SDL_CreateTexture(native_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    void* locked = nullptr;
    if (!texture || SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) {
        logWarning("cannot make a texture of " + name + ": " + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    pixels = static_cast<uint32_t*>(locked);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture::create(TextureHandle(new NativeTexture{texture}), width, height, name);
}

void Renderer::finishPixels(Texture& texture) {
    // Unlocking is what passes the written pixels on to the texture; the pointer from
    // createWritableTexture must not be used afterwards.
    if (const NativeTexture* native = texture.native()) SDL_UnlockTexture(native->texture);
}

// The desktop decodes pictures aside itself (TextureCache), into writable textures.
Ptr<Texture> Renderer::createTextureDecodedAside(const std::string&, const std::string&,
                                                 std::function<bool()>&) {
    return nullptr;
}

void Renderer::beginFrame(Color4B clear) {
    drawCalls_ = 0;
    // A clip left pushed in the last frame must not cut this one.
    clips_.clear();
    native_->retained.begin(clear);
}

void Renderer::endFrame() {
    // This lets presentFrame call endFrame without knowing whether a frame is being recorded.
    if (!native_->retained.recording()) return;
    // presentFrame leaves the window as the target, so the frame texture has to be selected again
    // for each frame.
    if (native_->frame) SDL_SetRenderTarget(native_->renderer, native_->frame);
    native_->retained.compose(native_->renderer, static_cast<int>(design_.width),
                              static_cast<int>(design_.height));
}

void Renderer::invalidate() {
    native_->retained.invalidate();
}

int64_t Renderer::redrawnPixels() const {
    return native_->retained.redrawnPixels();
}

Rect Renderer::letterbox() const {
    int ow = 0, oh = 0;
    outputSize(*native_, ow, oh);
    // The smaller ratio makes the whole design fit. A 1000 by 500 design on a 1200 by 900 output
    // has ratios 1.2 and 1.8; 1.2 gives a box of 1200 by 600 at (0, 150), with bars above and
    // below.
    float scale = std::min(static_cast<float>(ow) / design_.width, static_cast<float>(oh) / design_.height);
    float w = design_.width * scale, h = design_.height * scale;
    return {(static_cast<float>(ow) - w) / 2, (static_cast<float>(oh) - h) / 2, w, h};
}

float Renderer::textScale() const {
    // The frame is drawn at the design size and only then scaled to the window.
    return 1;
}

namespace {
// The frame's surface scaled into the window's, only where it changed since the last time it was shown.
void showOnWindowSurface(Renderer::Native& native, SDL_Surface* frame) {
    // Fetched anew each time, because SDL replaces the window's surface after a resize.
    SDL_Surface* window = SDL_GetWindowSurface(native.window);
    if (!window || !WindowScaler::canWriteTo(window)) {
        logWarningOnce(std::string("cannot draw into the window's pixels: ") +
                       (window ? SDL_GetPixelFormatName(window->format->format) : SDL_GetError()));
        return;
    }
    // Showing only the changes relies on the surface still holding the previous picture. The size
    // is compared as well as the pointer, since a new surface may be allocated at the old one's
    // address.
    if (native.retained.showsAll() || native.shownOn != window || native.shownWidth != window->w ||
        native.shownHeight != window->h) {
        SDL_Rect all = native.scaler.showAll(frame, window);
        SDL_UpdateWindowSurfaceRects(native.window, &all, 1);
    } else if (!native.retained.toShow().empty()) {
        std::vector<SDL_Rect> areas = native.scaler.show(frame, window, native.retained.toShow());
        if (!areas.empty())
            SDL_UpdateWindowSurfaceRects(native.window, areas.data(), static_cast<int>(areas.size()));
    }
    // Noted only after the frame went out; the early return above leaves this state and the
    // retained frame's changes as they were.
    native.shownOn = window;
    native.shownWidth = window->w;
    native.shownHeight = window->h;
    native.retained.shown();
}
}  // namespace

void Renderer::presentFrame() {
    endFrame();
    if (native_->window) {
        showOnWindowSurface(*native_, native_->frameSurface);
        return;
    }
    if (native_->frame) {
        // From here on drawing must land in the window, not in the frame texture.
        SDL_SetRenderTarget(native_->renderer, nullptr);
        SDL_RenderSetClipRect(native_->renderer, nullptr);
        SDL_SetRenderDrawColor(native_->renderer, 0, 0, 0, 255);
        // Paints the bars around the box. It is needed at each present, as the back buffer's old
        // contents cannot be relied on.
        SDL_RenderClear(native_->renderer);
        Rect box = letterbox();
        SDL_FRect dst{box.origin.x, box.origin.y, box.size.width, box.size.height};
        SDL_RenderCopyF(native_->renderer, native_->frame, nullptr, &dst);
    }
    SDL_RenderPresent(native_->renderer);
}

Affine Renderer::toScreen(const Affine& w) const {
    // Only the resulting y is flipped; the node's own y axis still points up. An upright, unscaled
    // node thus gets d = -1, and with a design height of 600 an origin at world y 100 lands at
    // 500.
    return {w.a, -w.b, w.c, -w.d, w.tx, design_.height - w.ty};
}

void Renderer::drawTexture(const Texture& texture, const Rect& src, Size size, const Affine& world,
                           Color3B color, float opacity, bool flipX, bool flipY) {
    SDL_Texture* sdlTexture = texture.native() ? texture.native()->texture : nullptr;
    if (!sdlTexture || opacity <= 0 || size.width <= 0 || size.height <= 0) return;
    Affine s = toScreen(world);
    if (!showsInside(s, size)) return;
    // Rounded to the nearest step: opacity 0.5 gives 127.5 and so 128.
    Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
    ++drawCalls_;
    FrameCall call = startCall();
    call.texture = sdlTexture;
    call.source = &texture;
    call.color = {color.r, color.g, color.b, alpha};
    // Screen images of the node's x and y axes.
    float ux = s.a, uy = s.b, vx = s.c, vy = s.d;
    float dot = ux * vx + uy * vy;
    float lenU = std::hypot(ux, uy), lenV = std::hypot(vx, vy);
    call.src = {static_cast<int>(src.origin.x), static_cast<int>(src.origin.y),
                static_cast<int>(src.size.width), static_cast<int>(src.size.height)};
    // dot / (lenU * lenV) is the cosine of the angle between the axes, so axes within about 0.06
    // degrees of a right angle count as unskewed.
    if (std::fabs(dot) <= kOrthogonalTolerance * lenU * lenV) {
        // Scale, rotation and mirror only: the copy call is several times cheaper than geometry.
        float cross = ux * vy - uy * vx;
        // An upright node has a negative cross product here because y was flipped; a positive one
        // means the transform mirrors. Any mirror is expressed as a vertical flip plus a turn:
        // with x scaled by -1, ux = -1 and vy = -1 give cross = 1 and a half turn, which together
        // mirror left to right. The exclusive or lets flipY cancel such a mirror.
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) ^ (flipY ? SDL_FLIP_VERTICAL : 0) ^
                   (cross > 0 ? SDL_FLIP_VERTICAL : 0);
        // Turning about the centre leaves the centre in place, so the unturned rectangle can be
        // laid around it.
        Vec2 centre = s.apply({size.width / 2, size.height / 2});
        float w = lenU * size.width, h = lenV * size.height;
        SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        // Measured with y down, as SDL turns clockwise for positive angles; a node turned a
        // quarter anticlockwise in the world gives -90.
        double angle = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
        call.shape = {dst.x, dst.y, dst.w, dst.h, static_cast<float>(angle)};
        Vec2 corners[4];
        if (angle == 0 && flip == 0) {
            // Rotated copies leave transparent corners, so only a straight copy may skip blending.
            call.kind = FrameCall::Kind::Copy;
            call.blend = !(texture.isOpaque() && alpha == 255);
            cornersOf(dst, corners);
            finishCall(call, pixelsAround(corners, kStraightMargin));
        } else {
            call.kind = FrameCall::Kind::Turned;
            call.flip = static_cast<uint8_t>(flip);
            // The turned rectangle's corners about its centre.
            const float rad = static_cast<float>(angle * std::numbers::pi / 180.0);
            const float cs = std::cos(rad), sn = std::sin(rad);
            const float hw = w / 2, hh = h / 2;
            // The order of the corners does not matter here, since only their extent is used.
            const Vec2 offsets[4] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
            for (int i = 0; i < 4; ++i)
                corners[i] = {centre.x + offsets[i].x * cs - offsets[i].y * sn,
                              centre.y + offsets[i].x * sn + offsets[i].y * cs};
            finishCall(call, pixelsAround(corners, kTurnedMargin));
        }
        return;
    }
    float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    float u0 = src.minX() / tw, u1 = src.maxX() / tw, v0 = src.minY() / th, v1 = src.maxY() / th;
    // Swapping texture coordinates is enough: a mirror in the transform is already in the corner
    // positions.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    call.kind = FrameCall::Kind::Mesh;
    // Local y points up, so (0, height) is the upper left corner of an upright node and pairs with
    // v0, the source's top edge. The rest follow clockwise.
    const Vec2 corners[4] = {s.apply({0, size.height}), s.apply({size.width, size.height}),
                             s.apply({size.width, 0}), s.apply({0, 0})};
    // Four values for each corner: x, y, u, v.
    call.shape = {corners[0].x, corners[0].y, u0, v0, corners[1].x, corners[1].y, u1, v0,
                  corners[2].x, corners[2].y, u1, v1, corners[3].x, corners[3].y, u0, v1};
    finishCall(call, pixelsAround(corners, kStraightMargin));
}

void Renderer::fillQuad(Size size, const Affine& world, Color4B color, float opacity) {
    // The colour's alpha and the opacity multiply: alpha 128 at opacity 0.5 gives 64. Zero is
    // tested after rounding, so a fill too faint for one step is skipped.
    Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(opacity * color.a / 255.0f, 0.0f, 1.0f) * 255));
    if (alpha == 0 || size.width <= 0 || size.height <= 0) return;
    Affine s = toScreen(world);
    if (!showsInside(s, size)) return;
    ++drawCalls_;
    FrameCall call = startCall();
    call.color = {color.r, color.g, color.b, alpha};
    // Holds for scaling and mirroring only; a quarter turn has b and c far from zero and goes the
    // mesh way.
    if (std::fabs(s.b) < 1e-6f && std::fabs(s.c) < 1e-6f) {
        Vec2 p = s.apply({0, size.height}), q = s.apply({size.width, 0});
        // A mirrored node swaps the two points, so the least coordinates and absolute differences
        // keep the size positive.
        SDL_FRect r{std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
        call.kind = FrameCall::Kind::Fill;
        call.shape = {r.x, r.y, r.w, r.h};
        Vec2 corners[4];
        cornersOf(r, corners);
        finishCall(call, pixelsAround(corners, kStraightMargin));
        return;
    }
    call.kind = FrameCall::Kind::FillMesh;
    const Vec2 corners[4] = {s.apply({0, size.height}), s.apply({size.width, size.height}),
                             s.apply({size.width, 0}), s.apply({0, 0})};
    // The same layout as a textured mesh, with zeros in the places of u and v.
    call.shape = {corners[0].x, corners[0].y, 0, 0, corners[1].x, corners[1].y, 0, 0,
                  corners[2].x, corners[2].y, 0, 0, corners[3].x, corners[3].y, 0, 0};
    finishCall(call, pixelsAround(corners, kStraightMargin));
}

FrameCall Renderer::startCall() const {
    FrameCall call;
    if (!clips_.empty()) {
        call.clipped = true;
        // The clip is copied into the call, because the stack will have changed by the time the
        // frame is drawn. The top entry is enough, as pushClip has already cut it by those below.
        call.clip = clipPixels(clips_.back());
    }
    return call;
}

void Renderer::finishCall(FrameCall& call, const PixelRect& bounds) {
    const PixelRect frame{0, 0, static_cast<int>(design_.width), static_cast<int>(design_.height)};
    // The bounds tell the retained frame which pixels the call can touch, so they may be generous
    // but not too small. In a frame 800 wide, x from -5 to 30 becomes 0 to 30.
    call.bounds = bounds.intersection(call.clipped ? call.clip.intersection(frame) : frame);
    native_->retained.add(call);
}

bool Renderer::showsInside(const Affine& screen, Size size) const {
    const Vec2 corners[4] = {screen.apply({0, 0}), screen.apply({size.width, 0}),
                             screen.apply({0, size.height}), screen.apply({size.width, size.height})};
    const Extent e = extentOf(corners);
    const Rect area = clips_.empty() ? Rect(0, 0, design_.width, design_.height) : clips_.back();
    // Merely touching an edge does not count: a quad from x 100 to 150 is outside an area ending
    // at 100. For a turned quad the extent is larger than its shape, so some calls that show
    // nothing still pass.
    return e.x1 > area.minX() && e.x0 < area.maxX() && e.y1 > area.minY() && e.y0 < area.maxY();
}

void Renderer::pushClip(const Rect& worldRect) {
    // The world's upper edge becomes the least y: with a design height of 600, world y 100 to 300
    // becomes 300 to 500.
    Rect r(worldRect.minX(), design_.height - worldRect.maxY(), worldRect.size.width, worldRect.size.height);
    // An inner clip can only narrow the outer one. Something is pushed in each case, so every
    // pushClip needs its popClip.
    if (!clips_.empty()) r = r.intersection(clips_.back());
    clips_.push_back(r);
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

std::optional<Image> Renderer::readFrame() const {
    Image image = Image::filled(static_cast<int>(design_.width), static_cast<int>(design_.height), 0);
    // Reads the frame as last composed; calls recorded since then are not in it until endFrame.
    // The target stays on the frame texture, and presentFrame sets it back to the window.
    if (native_->frame) SDL_SetRenderTarget(native_->renderer, native_->frame);
    SDL_Rect area{0, 0, image.width, image.height};
    if (SDL_RenderReadPixels(native_->renderer, &area, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                             image.width * 4) != 0) {
        logWarning(std::string("cannot read the frame: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
