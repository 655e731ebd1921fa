#include "shell/GameGlue.h"

#include <memory>

#include "GameApp.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "NativeHeadlessBackend.h"
#include "SaveTransferFlow.h"
#include "Screen.h"
#include "engine/assets/FontRegistry.h"
#include "shell/DesktopSaveFiles.h"
#include "shell/NativeDesktopBackend.h"

namespace shell {
namespace {
// The file the asset directory ships for the game's font, and the Japanese face in it.
constexpr const char* kGameFontFile = "fonts/NotoSansCJK-Bold.ttc";
constexpr int kJapaneseFace = 0;
}  // namespace

AppHooks gameHooks(bool headless) {
    return gameHooks(
        [headless] {
            // Headless and in the window alike, the other menu's save files go to the download folder.
            SaveTransferFlow::setPlatform(desktopSaveFiles());
            if (headless) {
                NativeExt::NativeCodeController::setBackend(
                    std::make_unique<NativeExt::NativeHeadlessBackend>());
            } else {
                NativeExt::NativeCodeController::setBackend(
                    std::make_unique<NativeExt::NativeDesktopBackend>());
            }
        },
        kGameFontFile);
}

AppHooks gameHooks(std::function<void()> installNativeServices, std::string fontFile) {
    AppHooks hooks;
    hooks.prepare = [installNativeServices = std::move(installNativeServices),
                     fontFile = std::move(fontFile)] {
        engine::FontRegistry::registerFont(Screen::kFontName, fontFile, kJapaneseFace);
        installNativeServices();
    };
    hooks.makeApp = [] { return std::make_unique<GameApp>(); };
    hooks.recordedCalls = [] { return NativeExt::NativeHeadlessBackend::recordedCallsJson(); };
    hooks.exportSave = [](const std::string& file) { SaveTransferFlow::exportTo(file); };
    hooks.importSave = [](const std::string& file) { SaveTransferFlow::askToImport(file); };
    hooks.resetProcessState = [] { Localize::reset(); };
    return hooks;
}

}  // namespace shell
