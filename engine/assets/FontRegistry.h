#pragma once
// Font names the game uses, mapped to font files, and the faces opened from them at each pixel size.
#include <string>

#include "engine/core/LaunchState.h"
#include "engine/platform/Font.h"

namespace engine {

struct FontState;

class FontRegistry {
  public:
    // The fonts of one launch: none registered, none opened; the faces close when it ends.
    using Scope = LaunchScope<FontState>;

    // The file is found through the search paths when the name is first used.
    static void registerFont(const std::string& fontName, const std::string& file, int faceIndex = 0);
    // The face for a name at a size. An unregistered name, or one whose file is missing, falls back to the
    // first registered font, else the system's DejaVu Sans Bold, with one log line; null only when no font
    // at all can be opened.
    static const Font* font(const std::string& fontName, float pixelSize);
};

}  // namespace engine
