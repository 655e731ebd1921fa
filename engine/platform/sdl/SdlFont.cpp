// Text with SDL_ttf: every SDL_ttf call of the engine lives here.
#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/platform/Font.h"
#include "engine/platform/sdl/SdlNative.h"

namespace engine {

// Opens one face of a font file at a pixel size, measures text and renders a line of it as white
// pixels with smooth alpha. Font::open starts SDL_ttf before it loads the face, and the font it
// returns owns the TTF_Font until the destructor closes it. Rendered lines pass through
// imageOfSurface, so the caller gets an engine Image and the SDL surface is freed within the call.
struct Font::Native {
    TTF_Font* font = nullptr;
};

namespace {
// SDL_ttf starts once, on the first font opened, and stays up for the process.
bool ensureTtf(std::string& error) {
    // Set only after TTF_Init succeeds, so a failed start is tried again at the next open.
    static bool ready = false;
    if (ready) return true;
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return false;
    }
    ready = true;
    return true;
}
}  // namespace

std::unique_ptr<Font> Font::open(const std::string& path, int pixelSize, int faceIndex, std::string& error) {
    if (!ensureTtf(error)) return nullptr;
    TTF_Font* ttf = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
    if (!ttf) {
        error = TTF_GetError();
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(new Native{ttf}, TTF_FontLineSkip(ttf)));
}

Font::~Font() {
    TTF_CloseFont(native_->font);
    delete native_;
}

float Font::width(std::string_view text) const {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    // A view need not end in a zero byte, which SDL_ttf relies on, hence the string copy.
    if (TTF_SizeUTF8(native_->font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

Image Font::renderLine(const std::string& text) const {
    if (text.empty()) return {};
    SDL_Surface* line = TTF_RenderUTF8_Blended(native_->font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!line) {
        logWarningOnce("cannot render text \"" + text + "\": " + TTF_GetError());
        return {};
    }
    Image image = imageOfSurface(line);
    SDL_FreeSurface(line);
    return image;
}

}  // namespace engine
