// The desktop window and the off-screen surface on SDL, and SDL's events in the game's terms.
#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/sdl/SdlNative.h"

namespace engine {

struct Display::Native {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
};

namespace {
constexpr float kDisplayShare = 0.9f;  // of the usable display height the window takes at start
constexpr float kFallbackScale = 0.7f;

// Window pixels to design points, through the letterbox.
Vec2 toDesign(SDL_Window* window, const Renderer& renderer, int x, int y) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer.native().renderer, &ow, &oh);
    float px = static_cast<float>(x) * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
    float py = static_cast<float>(y) * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
    Rect box = renderer.letterbox();
    Size design = renderer.designSize();
    float dx = (px - box.minX()) * design.width / box.size.width;
    float dy = (py - box.minY()) * design.height / box.size.height;
    return {dx, design.height - dy};
}
}  // namespace

Display::Display(std::unique_ptr<Native> native, std::unique_ptr<Renderer> renderer, Size frame)
    : native_(std::move(native)), renderer_(std::move(renderer)), frame_(frame) {}

Display::~Display() {
    // Textures made by the renderer go before it; the renderer before its window or surface.
    SDL_Renderer* sdlRenderer = native_->renderer;
    renderer_.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (native_->window) SDL_DestroyWindow(native_->window);
    if (native_->surface) SDL_FreeSurface(native_->surface);
    if (native_->videoStarted) SDL_Quit();
}

std::unique_ptr<Display> Display::openWindow(const std::string& title, Size frame) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError(std::string("cannot start the window system: ") + SDL_GetError());
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    native->videoStarted = true;
    SDL_Rect usable{0, 0, 0, 0};
    float scale = kFallbackScale;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        scale = std::min(1.0f, kDisplayShare * static_cast<float>(usable.h) / frame.height);
    native->window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(frame.width * scale),
        static_cast<int>(frame.height * scale), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!native->window) {
        logError(std::string("cannot open the window: ") + SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    native->renderer =
        SDL_CreateRenderer(native->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!native->renderer) native->renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_SOFTWARE);
    if (!native->renderer) {
        logError(std::string("cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(native->window);
        SDL_Quit();
        return nullptr;
    }
    auto renderer = std::make_unique<Renderer>(
        std::make_unique<Renderer::Native>(Renderer::Native{native->renderer, true, nullptr}), frame);
    return std::unique_ptr<Display>(new Display(std::move(native), std::move(renderer), frame));
}

std::unique_ptr<Display> Display::openOffscreen(Size frame) {
    auto native = std::make_unique<Native>();
    native->surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(frame.width), static_cast<int>(frame.height), 32, SDL_PIXELFORMAT_ARGB8888);
    native->renderer = native->surface ? SDL_CreateSoftwareRenderer(native->surface) : nullptr;
    if (!native->renderer) {
        logError(std::string("cannot create the software renderer: ") + SDL_GetError());
        if (native->surface) SDL_FreeSurface(native->surface);
        return nullptr;
    }
    auto renderer = std::make_unique<Renderer>(
        std::make_unique<Renderer::Native>(Renderer::Native{native->renderer, false, nullptr}), frame);
    return std::unique_ptr<Display>(new Display(std::move(native), std::move(renderer), frame));
}

bool Display::pollEvent(DisplayEvent& out) {
    if (!native_->window) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                out = {DisplayEvent::Kind::Quit, {}};
                return true;
            case SDL_APP_WILLENTERBACKGROUND:
                out = {DisplayEvent::Kind::Background, {}};
                return true;
            case SDL_APP_DIDENTERFOREGROUND:
                out = {DisplayEvent::Kind::Foreground, {}};
                return true;
            case SDL_WINDOWEVENT:
                // Minimising the window is the desktop's way of leaving an app.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    out = {DisplayEvent::Kind::Background, {}};
                    return true;
                }
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    out = {DisplayEvent::Kind::Foreground, {}};
                    return true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                out = {event.type == SDL_MOUSEBUTTONDOWN ? DisplayEvent::Kind::PointerDown
                                                         : DisplayEvent::Kind::PointerUp,
                       toDesign(native_->window, *renderer_, event.button.x, event.button.y)};
                return true;
            case SDL_MOUSEMOTION:
                out = {DisplayEvent::Kind::PointerMove,
                       toDesign(native_->window, *renderer_, event.motion.x, event.motion.y)};
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace engine
