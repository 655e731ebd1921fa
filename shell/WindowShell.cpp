#include "shell/WindowShell.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/platform/Renderer.h"
#include "engine/services/Audio.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/UserDefaults.h"
#include "shell/HeadlessSession.h"

namespace shell {
namespace {
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMaxCatchUpFrames = 5;
constexpr float kDisplayShare = 0.9f;  // of the usable display height the window takes at start

// Window pixels to design points, through the letterbox.
engine::Vec2 toDesign(SDL_Window* window, const engine::Renderer& renderer, int x, int y) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer.sdl(), &ow, &oh);
    float px = static_cast<float>(x) * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
    float py = static_cast<float>(y) * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
    engine::Rect box = renderer.letterbox();
    engine::Size design = renderer.designSize();
    float dx = (px - box.minX()) * design.width / box.size.width;
    float dy = (py - box.minY()) * design.height / box.size.height;
    return {dx, design.height - dy};
}
}  // namespace

int runWindow(const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::logError(std::string("cannot start the window system: ") + SDL_GetError());
        return 1;
    }
    engine::Size frame = options.classic ? engine::Size{640, 960} : engine::Size{640, 1136};
    SDL_Rect usable{0, 0, 0, 0};
    float scale = 0.7f;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        scale = std::min(1.0f, kDisplayShare * static_cast<float>(usable.h) / frame.height);
    SDL_Window* window = SDL_CreateWindow(
        "Ostrena", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(frame.width * scale),
        static_cast<int>(frame.height * scale), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        engine::logError(std::string("cannot open the window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* sdlRenderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        engine::logError(std::string("cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    if (!options.language.empty()) engine::DeviceInfo::setLanguageOverride(options.language);
    engine::FileUtils::setResourceRoot(options.resourceRoot);
    if (!options.dataDir.empty()) engine::FileUtils::setWritablePath(options.dataDir);
    engine::UserDefaults::openShared(engine::FileUtils::writablePath() + kStoreFileName, kStoreBackups);
    engine::Audio::init();

    auto renderer = std::make_unique<engine::Renderer>(sdlRenderer, frame, true);
    engine::Director& director = engine::Director::instance();
    director.setRenderer(renderer.get());
    director.setFrameSize(frame);
    if (options.hooks.prepare) options.hooks.prepare();
    std::unique_ptr<engine::Application> app = options.hooks.makeApp ? options.hooks.makeApp() : nullptr;
    if (!app || !app->applicationDidFinishLaunching()) {
        engine::logError("the game did not start");
        return 1;
    }

    engine::Ptr<engine::Touch> touch;
    bool inBackground = false;
    bool running = true;
    Uint64 last = SDL_GetPerformanceCounter();
    double pending = 0;
    auto goBackground = [&] {
        if (inBackground) return;
        inBackground = true;
        app->applicationDidEnterBackground();
    };
    auto goForeground = [&] {
        if (!inBackground) return;
        inBackground = false;
        app->applicationWillEnterForeground();
        last = SDL_GetPerformanceCounter();
        pending = 0;
    };
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    // A phone sends the app to the background before it ends it.
                    goBackground();
                    running = false;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    goBackground();
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    goForeground();
                    break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) goBackground();
                    if (event.window.event == SDL_WINDOWEVENT_RESTORED) goForeground();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT && !touch && !inBackground) {
                        touch = engine::Touch::create(
                            0, toDesign(window, *renderer, event.button.x, event.button.y));
                        director.touchDispatcher().touchBegan(touch);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (touch) {
                        touch->moveTo(toDesign(window, *renderer, event.motion.x, event.motion.y));
                        director.touchDispatcher().touchMoved(touch);
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT && touch) {
                        touch->moveTo(toDesign(window, *renderer, event.button.x, event.button.y));
                        engine::Ptr<engine::Touch> ended = touch;
                        touch = nullptr;
                        director.touchDispatcher().touchEnded(ended);
                    }
                    break;
                default:
                    break;
            }
        }
        if (!running) break;
        Uint64 now = SDL_GetPerformanceCounter();
        pending += static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        if (inBackground) {
            pending = 0;
            SDL_Delay(50);
            continue;
        }
        // Fixed frames; after a long stall only a few are caught up so the game never races.
        pending = std::min(pending, kMaxCatchUpFrames * kFrameSeconds);
        while (pending >= kFrameSeconds) {
            director.stepLogic(static_cast<float>(kFrameSeconds));
            pending -= kFrameSeconds;
        }
        director.drawScene();
        renderer->presentFrame();
        if (pending < kFrameSeconds) SDL_Delay(1);
    }

    director.reset();
    app.reset();
    director.setRenderer(nullptr);
    renderer.reset();
    if (options.hooks.resetProcessState) options.hooks.resetProcessState();
    engine::UserDefaults::closeShared();
    engine::Audio::shutdown();
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace shell
