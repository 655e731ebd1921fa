#include "jni/NativeGameHost.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "NativeCodeController.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/Renderer.h"
#include "engine/services/Audio.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefaults.h"
#include "jni/NativeJniBackend.h"
#include "shell/GameGlue.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60;
}  // namespace

NativeGameHost& NativeGameHost::instance() {
    // Never destroyed: the platform ends the process without unwinding the game.
    static NativeGameHost* host = new NativeGameHost();
    return *host;
}

void NativeGameHost::surfaceReady(int width, int height) {
    if (isRunning()) {
        // Nothing of the off-screen frame is lost with the shell's context; the engine only hears of it.
        engine::NotificationCenter::shared().post(engine::kComeToForegroundNotification);
        return;
    }
    if (width <= 0 || height <= 0) {
        engine::logError("native start-up: the drawing surface is " + std::to_string(width) + " x " +
                         std::to_string(height) + "; the game waits for a real one");
        return;
    }
    if (!launch(width, height)) engine::logError("native start-up: the game did not launch");
}

bool NativeGameHost::launch(int width, int height) {
    // The shell owns sound on the phone; here the engine plays into the void.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils::setResourceRoot(shell::findResourceRoot(""));
    engine::UserDefaults::openShared(engine::FileUtils::writablePath() + shell::kStoreFileName,
                                     shell::kStoreBackups);
    engine::Audio::init();

    const engine::Size frame{static_cast<float>(width), static_cast<float>(height)};
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdlRenderer_) {
        engine::logError(std::string("native start-up: cannot create the software renderer: ") +
                         SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<engine::Renderer>(sdlRenderer_, frame, false);
    engine::Director& director = engine::Director::instance();
    director.setRenderer(renderer_.get());
    director.setFrameSize(frame);

    shell::AppHooks hooks = shell::gameHooks(true);
    if (hooks.prepare) hooks.prepare();
    // Whatever the glue chose for a headless run, inside the Java shell the calls go to Java.
    NativeExt::NativeCodeController::setBackend(std::make_unique<NativeExt::NativeJniBackend>());
    app_ = hooks.makeApp ? hooks.makeApp() : nullptr;
    return app_ && app_->applicationDidFinishLaunching();
}

void NativeGameHost::drawFrame() {
    if (isRunning()) engine::Director::instance().stepLogic(kFrameSeconds);
}

void NativeGameHost::enterBackground() {
    if (isRunning()) app_->applicationDidEnterBackground();
}

void NativeGameHost::enterForeground() {
    if (isRunning()) app_->applicationWillEnterForeground();
}
