#include "shell/GameGlue.h"

#include <memory>

#include "GameApp.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "NativeDesktopBackend.h"
#include "NativeHeadlessBackend.h"
#include "NewMainLayer.h"
#include "engine/assets/FontRegistry.h"

namespace shell {
namespace {
// The font every text of the game asks for, and the file the asset directory ships for it.
constexpr const char* kGameFontName = "HiraKakuProN-W6";
constexpr const char* kGameFontFile = "fonts/NotoSansCJK-Bold.ttc";
constexpr int kJapaneseFace = 0;
}  // namespace

AppHooks gameHooks(bool headless) {
    AppHooks hooks;
    hooks.prepare = [headless] {
        engine::FontRegistry::registerFont(kGameFontName, kGameFontFile, kJapaneseFace);
        if (headless) {
            NativeExt::NativeCodeController::setBackend(std::make_unique<NativeExt::NativeHeadlessBackend>());
        } else {
            NativeExt::NativeCodeController::setBackend(std::make_unique<NativeExt::NativeDesktopBackend>());
        }
    };
    hooks.makeApp = [] { return std::make_unique<GameApp>(); };
    hooks.recordedCalls = [] { return NativeExt::NativeHeadlessBackend::recordedCallsJson(); };
    hooks.resetProcessState = [] {
        Localize::reset();
        NewMainLayer::resetSharedMainLayer();
    };
    return hooks;
}

}  // namespace shell
