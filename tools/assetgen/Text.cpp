/*
 * Lays out and draws lettering with SDL2_ttf. drawText splits the text into lines, wraps them,
 * lowers the size until the block fits, then has drawLine render each line and blit blend it into
 * the canvas. Opened fonts are cached by size and outline, and drawText holds fontMutex for its
 * whole run because the helpers use that cache without locking. openFonts and closeFonts do not
 * lock either, so openFonts belongs before the first drawText and closeFonts after the last one
 * has returned.
 */
#include "Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>  // Required for: std::lround
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

namespace art {

namespace {

// In order of preference: openFonts takes the first one it can open.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

std::string fontFile;
// Pictures are drawn on several threads; FreeType faces are not to be shared between them.
std::mutex fontMutex;
// Owns the open fonts until closeFonts. The outline is part of the key because SDL_ttf stores it
// as a setting of the font, so outlined and plain letters need separate handles.
std::map<std::pair<int, int>, TTF_Font*> fonts;

TTF_Font* font(int size, int outline) {
    auto key = std::make_pair(size, outline);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(fontFile.c_str(), size, 0);
    if (!f) {
        std::cerr << "assetgen: cannot open font " << fontFile << " at size " << size << ": "
                  << TTF_GetError() << "\n";
        // A failure is not cached, so the next request for this size tries again and logs again.
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontOutline(f, outline);
    fonts[key] = f;
    return f;
}

// Measures without any outline; callers add that themselves. If the font or the measuring fails,
// the result is 0, which passes as fitting any width.
int lineWidth(const std::string& text, int size) {
    TTF_Font* f = font(size, 0);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Puts one rendered run onto the canvas in colour, its top-left at (x, y).
void blit(Canvas& canvas, SDL_Surface* surface, int x, int y, const Color& color) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int sy = 0; sy < rgba->h; ++sy) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + sy * rgba->pitch;
        for (int sx = 0; sx < rgba->w; ++sx) {
            // RGBA32 means the bytes lie in the order R, G, B, A on every platform, so offset 3 is
            // the coverage. The surface's own colour is ignored in favour of the color argument.
            float alpha = row[sx * 4 + 3] / 255.0f;
            if (alpha > 0)
                canvas.blendPixel(x + sx - canvas.originX(), y + sy - canvas.originY(), color, alpha,
                                  Blend::Over);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

void drawLine(Canvas& canvas, const std::string& text, float x, float y, const TextStyle& style, int size) {
    // A blank line draws nothing but still takes up its place, as drawText spaces lines by index.
    if (text.empty()) return;
    TTF_Font* f = font(size, 0);
    if (!f) return;
    int w = lineWidth(text, size);
    int ascent = TTF_FontAscent(f), descent = TTF_FontDescent(f);
    float left = style.align == Align::Left ? x : style.align == Align::Right ? x - w : x - w / 2.0f;
    // Centre the letters' body (ascent to descent) on y so captions sit in the middle of their plates.
    float top = y - (ascent - descent) / 2.0f;
    int ix = static_cast<int>(std::lround(left)), iy = static_cast<int>(std::lround(top));
    SDL_Color white{255, 255, 255, 255};
    int ow = static_cast<int>(std::lround(style.outlineWidth));
    if (ow > 0) {
        if (TTF_Font* fo = font(size, ow)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(fo, text.c_str(), white)) {
                // The outlined image is larger by ow on each side, so it starts ow further up and
                // left to line up with the fill, which is drawn over it afterwards.
                blit(canvas, s, ix - ow, iy - ow, style.outline);
                SDL_FreeSurface(s);
            }
        }
    }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), white)) {
        blit(canvas, s, ix, iy, style.fill);
        SDL_FreeSurface(s);
    }
}

// Pieces a line may break between: a word with its trailing spaces, or one non-ASCII character.
std::vector<std::string> breakUnits(const std::string& text) {
    std::vector<std::string> units;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            size_t j = i;
            while (j < text.size() && static_cast<unsigned char>(text[j]) < 0x80 && text[j] != ' ') ++j;
            while (j < text.size() && text[j] == ' ') ++j;
            if (j == i) j = i + 1;
            units.push_back(text.substr(i, j - i));
            i = j;
        } else {
            // The first byte of a UTF-8 character tells its length: 0xE3, which begins the kana,
            // gives 3.
            size_t len = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
            units.push_back(text.substr(i, len));
            i += len;
        }
    }
    return units;
}

std::vector<std::string> wrap(const std::vector<std::string>& paragraphs, float width, int size) {
    std::vector<std::string> lines;
    for (const auto& para : paragraphs) {
        std::string current;
        for (const auto& unit : breakUnits(para)) {
            std::string trial = current + unit;
            // Trailing spaces do not count towards the width. For a run of spaces only,
            // find_last_not_of returns npos, and npos + 1 wraps to 0, giving an empty string.
            std::string trimmed = trial.substr(0, trial.find_last_not_of(' ') + 1);
            // Japanese closing marks never start a line.
            bool closing =
                unit == "、" || unit == "。" || unit == "！" || unit == "？" || unit == "）" || unit == "」";
            // A unit that starts a line is accepted whatever its width, so a single long word may
            // stick out; it is not split.
            if (!current.empty() && !closing && lineWidth(trimmed, size) > width) {
                lines.push_back(current.substr(0, current.find_last_not_of(' ') + 1));
                current = unit;
            } else {
                current = trial;
            }
        }
        // Runs once per paragraph, so an empty one still yields an empty line.
        lines.push_back(current.substr(0, current.find_last_not_of(' ') + 1));
    }
    return lines;
}

}  // namespace

void drawText(Canvas& canvas, const std::string& text, float x, float y, const TextStyle& style) {
    std::lock_guard<std::mutex> lock(fontMutex);
    std::vector<std::string> paragraphs;
    std::stringstream in(text);
    for (std::string l; std::getline(in, l);) paragraphs.push_back(l);
    if (paragraphs.empty()) return;
    int size = std::max(6, static_cast<int>(std::lround(style.size)));
    auto layout = [&](int s) {
        return style.wrapWidth > 0 ? wrap(paragraphs, style.wrapWidth, s) : paragraphs;
    };
    std::vector<std::string> lines = layout(size);
    // Wraps afresh at each size, since smaller letters may need fewer lines. Five lines at size 30
    // and spacing 1.25 take 187.5; with a limit of 180 and still five lines, 29 gives 181.25 and
    // 28 fits with 175. Shrinking stops at 8 even if the block is still too tall.
    while (style.maxHeight > 0 && size > 8 && lines.size() * size * style.lineSpacing > style.maxHeight)
        lines = layout(--size);
    // Shrinks further for the widest line, outline included on both sides, but keeps the line
    // breaks already chosen.
    if (style.maxWidth > 0) {
        auto widest = [&](int s) {
            int m = 0;
            for (const auto& l : lines) m = std::max(m, lineWidth(l, s));
            return m;
        };
        while (size > 8 && widest(size) + 2 * style.outlineWidth > style.maxWidth) --size;
    }
    {
        float step = size * style.lineSpacing;
        // Centres the block on y: three lines with a step of 25 around y = 100 land at 75, 100 and
        // 125.
        float first = y - step * (lines.size() - 1) / 2.0f;
        for (size_t i = 0; i < lines.size(); ++i)
            drawLine(canvas, lines[i], x, first + step * i, style, size);
    }
}

bool openFonts() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::cerr << "assetgen: SDL2_ttf cannot start: " << TTF_GetError() << "\n";
        return false;
    }
    for (const char* candidate : kFontFiles) {
        // Checks only that the file can be opened; whether it is a usable font shows when font()
        // loads it.
        if (SDL_RWops* rw = SDL_RWFromFile(candidate, "rb")) {
            SDL_RWclose(rw);
            fontFile = candidate;
            return true;
        }
    }
    std::cerr << "assetgen: no lettering font found; install fonts-noto-cjk (" << kFontFiles[0] << ")\n";
    return false;
}

void closeFonts() {
    // Fonts have to be closed before TTF_Quit shuts the library down, and clearing the map leaves
    // no dead handles behind.
    for (auto& [key, f] : fonts) TTF_CloseFont(f);
    fonts.clear();
    TTF_Quit();
}

}  // namespace art
