// The renderer on SDL_Renderer: RenderCopyF for straight copies, RenderCopyExF for rotation and mirroring,
// geometry only for skew.
#include "engine/platform/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlNative.h"

namespace engine {
namespace {
constexpr float kOrthogonalTolerance = 1e-3f;

}  // namespace

Renderer::Renderer(std::unique_ptr<Native> native, Size designSize) : native_(std::move(native)) {
    setDesignSize(designSize);
}

Renderer::~Renderer() {
    if (native_->frame) SDL_DestroyTexture(native_->frame);
}

void Renderer::setDesignSize(Size size) {
    design_ = size;
    if (!native_->offscreenFrame) return;
    if (native_->frame) SDL_DestroyTexture(native_->frame);
    native_->frame = SDL_CreateTexture(native_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       static_cast<int>(size.width), static_cast<int>(size.height));
    if (!native_->frame) logError(std::string("cannot create the frame texture: ") + SDL_GetError());
}

Ptr<Texture> Renderer::createTexture(const Image& image, const std::string& name) {
    bool opaque = image.isOpaque();
    SDL_Surface* surface = wrapImage(image);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(native_->renderer, surface) : nullptr;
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
    if (const NativeTexture* native = texture.native()) SDL_UnlockTexture(native->texture);
}

void Renderer::beginFrame(Color4B clear) {
    drawCalls_ = 0;
    clips_.clear();
    if (native_->frame) SDL_SetRenderTarget(native_->renderer, native_->frame);
    SDL_RenderSetClipRect(native_->renderer, nullptr);
    SDL_SetRenderDrawColor(native_->renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(native_->renderer);
}

Rect Renderer::letterbox() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(native_->renderer, &ow, &oh);
    float scale = std::min(static_cast<float>(ow) / design_.width, static_cast<float>(oh) / design_.height);
    float w = design_.width * scale, h = design_.height * scale;
    return {(static_cast<float>(ow) - w) / 2, (static_cast<float>(oh) - h) / 2, w, h};
}

void Renderer::presentFrame() {
    if (native_->frame) {
        SDL_SetRenderTarget(native_->renderer, nullptr);
        SDL_RenderSetClipRect(native_->renderer, nullptr);
        SDL_SetRenderDrawColor(native_->renderer, 0, 0, 0, 255);
        SDL_RenderClear(native_->renderer);
        Rect box = letterbox();
        SDL_FRect dst{box.origin.x, box.origin.y, box.size.width, box.size.height};
        SDL_RenderCopyF(native_->renderer, native_->frame, nullptr, &dst);
    }
    SDL_RenderPresent(native_->renderer);
}

Affine Renderer::toScreen(const Affine& w) const {
    return {w.a, -w.b, w.c, -w.d, w.tx, design_.height - w.ty};
}

void Renderer::drawTexture(const Texture& texture, const Rect& src, Size size, const Affine& world,
                           Color3B color, float opacity, bool flipX, bool flipY) {
    SDL_Texture* sdlTexture = texture.native() ? texture.native()->texture : nullptr;
    if (!sdlTexture || opacity <= 0 || size.width <= 0 || size.height <= 0) return;
    Affine s = toScreen(world);
    if (!showsInside(s, size)) return;
    Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
    SDL_SetTextureColorMod(sdlTexture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(sdlTexture, alpha);
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    // Screen images of the node's x and y axes.
    float ux = s.a, uy = s.b, vx = s.c, vy = s.d;
    float dot = ux * vx + uy * vy;
    float lenU = std::hypot(ux, uy), lenV = std::hypot(vx, vy);
    SDL_Rect srcRect{static_cast<int>(src.origin.x), static_cast<int>(src.origin.y),
                     static_cast<int>(src.size.width), static_cast<int>(src.size.height)};
    if (std::fabs(dot) <= kOrthogonalTolerance * lenU * lenV) {
        // Scale, rotation and mirror only: the copy call is several times cheaper than geometry.
        float cross = ux * vy - uy * vx;
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) ^ (flipY ? SDL_FLIP_VERTICAL : 0) ^
                   (cross > 0 ? SDL_FLIP_VERTICAL : 0);
        Vec2 centre = s.apply({size.width / 2, size.height / 2});
        float w = lenU * size.width, h = lenV * size.height;
        SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        double angle = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
        if (angle == 0 && flip == 0) {
            // Rotated copies leave transparent corners, so only a straight copy may skip blending.
            if (texture.isOpaque() && alpha == 255) SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(native_->renderer, sdlTexture, &srcRect, &dst);
        } else {
            SDL_RenderCopyExF(native_->renderer, sdlTexture, &srcRect, &dst, angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    float u0 = src.minX() / tw, u1 = src.maxX() / tw, v0 = src.minY() / th, v1 = src.maxY() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    SDL_Color c{color.r, color.g, color.b,
                static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255))};
    Vec2 p0 = s.apply({0, size.height}), p1 = s.apply({size.width, size.height}),
         p2 = s.apply({size.width, 0}), p3 = s.apply({0, 0});
    SDL_Vertex v[4] = {{{p0.x, p0.y}, c, {u0, v0}},
                       {{p1.x, p1.y}, c, {u1, v0}},
                       {{p2.x, p2.y}, c, {u1, v1}},
                       {{p3.x, p3.y}, c, {u0, v1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    SDL_RenderGeometry(native_->renderer, sdlTexture, v, 4, indices, 6);
}

void Renderer::fillQuad(Size size, const Affine& world, Color4B color, float opacity) {
    Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(opacity * color.a / 255.0f, 0.0f, 1.0f) * 255));
    if (alpha == 0 || size.width <= 0 || size.height <= 0) return;
    Affine s = toScreen(world);
    if (!showsInside(s, size)) return;
    ++drawCalls_;
    if (std::fabs(s.b) < 1e-6f && std::fabs(s.c) < 1e-6f) {
        Vec2 p = s.apply({0, size.height}), q = s.apply({size.width, 0});
        SDL_FRect r{std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
        SDL_SetRenderDrawBlendMode(native_->renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(native_->renderer, color.r, color.g, color.b, alpha);
        SDL_RenderFillRectF(native_->renderer, &r);
        return;
    }
    SDL_Color c{color.r, color.g, color.b, alpha};
    Vec2 p0 = s.apply({0, size.height}), p1 = s.apply({size.width, size.height}),
         p2 = s.apply({size.width, 0}), p3 = s.apply({0, 0});
    SDL_Vertex v[4] = {{{p0.x, p0.y}, c, {0, 0}},
                       {{p1.x, p1.y}, c, {0, 0}},
                       {{p2.x, p2.y}, c, {0, 0}},
                       {{p3.x, p3.y}, c, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(native_->renderer, nullptr, v, 4, indices, 6);
}

bool Renderer::showsInside(const Affine& screen, Size size) const {
    const Vec2 corners[4] = {screen.apply({0, 0}), screen.apply({size.width, 0}),
                             screen.apply({0, size.height}), screen.apply({size.width, size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const Rect area = clips_.empty() ? Rect(0, 0, design_.width, design_.height) : clips_.back();
    return x1 > area.minX() && x0 < area.maxX() && y1 > area.minY() && y0 < area.maxY();
}

void Renderer::pushClip(const Rect& worldRect) {
    Rect r(worldRect.minX(), design_.height - worldRect.maxY(), worldRect.size.width, worldRect.size.height);
    if (!clips_.empty()) {
        const Rect& top = clips_.back();
        float x0 = std::max(r.minX(), top.minX()), y0 = std::max(r.minY(), top.minY());
        float x1 = std::min(r.maxX(), top.maxX()), y1 = std::min(r.maxY(), top.maxY());
        r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(r);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(native_->renderer, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    SDL_Rect clip{static_cast<int>(std::floor(r.minX())), static_cast<int>(std::floor(r.minY())),
                  static_cast<int>(std::ceil(r.size.width)), static_cast<int>(std::ceil(r.size.height))};
    if (clip.w <= 0 || clip.h <= 0) clip = {-2, -2, 1, 1};  // nothing of the frame shows
    SDL_RenderSetClipRect(native_->renderer, &clip);
}

std::optional<Image> Renderer::readFrame() const {
    Image image = Image::filled(static_cast<int>(design_.width), static_cast<int>(design_.height), 0);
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
