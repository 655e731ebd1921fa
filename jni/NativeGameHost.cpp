#include "jni/NativeGameHost.h"

#include <string>

#include "NativeCodeController.h"
#include "engine/core/Log.h"
#include "engine/services/NotificationCenter.h"
#include "jni/NativeJniBackend.h"
#include "shell/GameGlue.h"
#include "shell/Launch.h"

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
    shell::LaunchOptions options{.silent = true, .hooks = shell::gameHooks(true)};
    // Whatever the glue chose for a headless run, inside the Java shell the calls go to Java.
    options.hooks.prepare = [prepare = options.hooks.prepare] {
        if (prepare) prepare();
        NativeExt::NativeCodeController::setBackend(std::make_unique<NativeExt::NativeJniBackend>());
    };
    const engine::Size frame{static_cast<float>(width), static_cast<float>(height)};
    return runtime_.launch(shell::launchConfig(std::move(options)), engine::Display::openOffscreen(frame));
}

void NativeGameHost::drawFrame() {
    if (isRunning()) runtime_.step();
}

void NativeGameHost::enterBackground() {
    if (isRunning()) runtime_.enterBackground();
}

void NativeGameHost::enterForeground() {
    if (isRunning()) runtime_.enterForeground();
}
