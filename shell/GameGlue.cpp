#include "shell/GameGlue.h"

#include "engine/assets/FontRegistry.h"
#include "GameApp.h"
#include "NativeCodeController.h"

namespace shell {
namespace {
// The font every text of the game asks for, and the file that stands in for it.
constexpr const char* kGameFontName = "HiraKakuProN-W6";
constexpr const char* kGameFontFile = "fonts/NotoSansCJK-Bold.ttc";
}  // namespace

std::unique_ptr<engine::Application> makeGame() { return std::make_unique<GameApp>(); }

void registerGameFonts() { engine::FontRegistry::registerFont(kGameFontName, kGameFontFile, 0); }

}  // namespace shell
