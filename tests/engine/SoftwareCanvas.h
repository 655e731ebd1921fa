#pragma once
// A 640 x 1136 software-rendered frame installed as the director's renderer, for tests that look at
// pixels.
#include <SDL.h>

#include <memory>

#include "engine/platform/Director.h"
#include "engine/platform/Renderer.h"

class SoftwareCanvas {
  public:
    SoftwareCanvas() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!sdl_) return;
        renderer_ = std::make_unique<engine::Renderer>(sdl_, engine::Size(640, 1136), false);
        engine::Director::instance().setRenderer(renderer_.get());
    }
    ~SoftwareCanvas() {
        engine::Director::instance().setRenderer(nullptr);
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    engine::Renderer& renderer() { return *renderer_; }
    // Draws the running scene into the frame.
    void draw() {
        engine::Director::instance().drawScene();
        SDL_RenderFlush(sdl_);
    }
    // The pixel at a design point (origin bottom-left, y up).
    SDL_Color pixel(int x, int y) const {
        Uint32 value = static_cast<Uint32*>(surface_->pixels)[(1136 - 1 - y) * surface_->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};
