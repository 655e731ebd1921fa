#pragma once
// Font names the game uses, mapped to font files, and the faces opened from them at each pixel size.
// Every SDL_ttf call of the engine lives in FontRegistry.cpp.
#include <string>
#include <string_view>

// SDL_ttf's own declaration, so this header needs no SDL include.
typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

// One font file opened at one pixel size (points are pixels: content scale 1).
class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Distance from one line's top to the next line's top, in pixels.
    int lineHeight() const { return lineHeight_; }
    // Width of one line of UTF-8 text, in pixels.
    float width(std::string_view text) const;
    // One line of text, white on transparent, as a 32-bit ARGB surface the caller frees; null when empty.
    SDL_Surface* renderLine(const std::string& text) const;

  private:
    friend class FontRegistry;
    explicit Font(TTF_Font* font);

    TTF_Font* font_;
    int lineHeight_;
};

class FontRegistry {
  public:
    // The file is found through the search paths when the name is first used.
    static void registerFont(const std::string& fontName, const std::string& file, int faceIndex = 0);
    // The face for a name at a size. An unregistered name, or one whose file is missing, falls back to the
    // first registered font, else the system's DejaVu Sans Bold, with one log line; null only when no font
    // at all can be opened.
    static const Font* font(const std::string& fontName, float pixelSize);
};

}  // namespace engine
