// The desktop window and the off-screen surface on SDL, and SDL's events in the game's terms.
#include <SDL.h>

#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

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
    outputSize(renderer.native(), ow, oh);
    float px = static_cast<float>(x) * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
    float py = static_cast<float>(y) * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
    Rect box = renderer.letterbox();
    Size design = renderer.designSize();
    float dx = (px - box.minX()) * design.width / box.size.width;
    float dy = (py - box.minY()) * design.height / box.size.height;
    return {dx, design.height - dy};
}

Vec2 pointerInDesign(SDL_Window* window, const Renderer& renderer) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return toDesign(window, renderer, x, y);
}

// Mesa's CPU rasterisers; through them GL costs several times what SDL's software renderer does.
constexpr std::array<const char*, 4> kSoftwareGl = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};

// True when the renderer draws through a GL that the CPU emulates.
bool drawsWithSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
    if (!text) return false;
    std::string name(reinterpret_cast<const char*>(text));
    for (const char* software : kSoftwareGl)
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// Without a GPU device node a GL can only be emulated, and merely loading such a GL costs tens of MiB; the
// check saves making a GL renderer only to throw it away.
bool hasGpuDevice() {
#ifdef __linux__
    std::error_code error;
    for (const char* node : {"/dev/dri", "/dev/nvidia0"})
        if (std::filesystem::exists(node, error)) return true;
    return false;
#else
    return true;
#endif
}

// The GPU's renderer; a driver the user named in SDL_RENDER_DRIVER is kept. Null when the frame is better
// drawn in software.
SDL_Renderer* createGpuRenderer(SDL_Window* window) {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool userChoice = chosen && *chosen;
    SDL_Renderer* renderer = nullptr;
    if (userChoice || hasGpuDevice()) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    } else {
        logInfo("no GPU here; drawing with SDL's software renderer");
    }
    if (renderer && userChoice) return renderer;
    if (renderer && drawsWithSoftwareGl(renderer)) {
        logInfo("the only GL here is drawn by the CPU; drawing with SDL's software renderer instead");
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer;
}

// In software the frame is drawn into a surface of its own and only its changed parts are scaled into the
// window's pixels; where the window's pixels cannot be written so, SDL's software renderer draws the window.
void createSoftwareRenderer(SDL_Window* window, Size frame, SDL_Surface*& surface, SDL_Renderer*& renderer,
                            Renderer::Native& drawing) {
    // The window's own pixels, not a GL texture standing in for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (WindowScaler::canWriteTo(SDL_GetWindowSurface(window))) {
        surface = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(frame.width), static_cast<int>(frame.height), 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            drawing.window = window;
            drawing.frameSurface = surface;
            return;
        }
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    drawing.offscreenFrame = true;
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
    auto drawing = std::make_unique<Renderer::Native>();
    native->renderer = createGpuRenderer(native->window);
    drawing->offscreenFrame = true;
    if (!native->renderer) {
        drawing->offscreenFrame = false;
        createSoftwareRenderer(native->window, frame, native->surface, native->renderer, *drawing);
    }
    if (!native->renderer) {
        logError(std::string("cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(native->window);
        SDL_Quit();
        return nullptr;
    }
    if (SDL_RendererInfo info; SDL_GetRendererInfo(native->renderer, &info) == 0)
        logInfo(std::string("the window is drawn by SDL's ") + info.name + " renderer");
    drawing->renderer = native->renderer;
    auto renderer = std::make_unique<Renderer>(std::move(drawing), frame);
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
    auto drawing = std::make_unique<Renderer::Native>();
    drawing->renderer = native->renderer;
    auto renderer = std::make_unique<Renderer>(std::move(drawing), frame);
    return std::unique_ptr<Display>(new Display(std::move(native), std::move(renderer), frame));
}

bool Display::showError(const std::string& title, const std::string& text) {
    if (!native_->window) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), native_->window) == 0;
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
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out = {DisplayEvent::Kind::Exposed, {}};
                    return true;
                }
                break;
            case SDL_MOUSEWHEEL: {
                float steps = event.wheel.preciseY;
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                if (steps == 0) break;
                out = {DisplayEvent::Kind::Wheel, pointerInDesign(native_->window, *renderer_), steps};
                return true;
            }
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
