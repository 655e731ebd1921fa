// Text with stb_truetype: the game's font file read whole, glyphs rasterised into one white line.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Font.h"

namespace engine {

// Loads one face of a font file and measures and draws single lines of text with it. Opening a
// font reads its bytes, has stb_truetype parse them, and works out the scale from font units to
// pixels and the vertical metrics that measuring and drawing then share. Both walk the text alike:
// each code point becomes a glyph, kerning against the previous glyph moves the pen, then the
// whole-pixel advance does. Since the image takes its width from the measuring walk, the two must
// change together. The font owns this record and deletes it.
struct Font::Native {
    // stb_truetype keeps a pointer into these bytes rather than a copy, so they must live as long
    // as info and must not be reallocated once it is initialised.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;
    int ascent = 0;   // pixels above the baseline
    int descent = 0;  // pixels below it, negative
};

namespace {
// The code points of UTF-8 text; a malformed sequence reads as the replacement character.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const Utf8Character character = decodeUtf8(text, i);
        out.push_back(character.code);
        // The decoder must report a length of at least 1, even for malformed bytes, or this loop
        // would never end.
        i += character.length;
    }
    return out;
}

// Whole pixels, as a hinted rasteriser steps the pen.
int advanceOf(const stbtt_fontinfo& info, float scale, int glyph) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    // An advance of 1229 units at a scale of 0.01 is 12.29, so the pen moves 12 pixels.
    return static_cast<int>(std::lround(advance * scale));
}

// The font's kerning between two glyphs (its kern table or GPOS pairs), in pixels. The desktop's shaper adds
// it unrounded to the whole-pixel advances and a line measures the whole pixels its pen reached, so a label
// measures and breaks alike in both.
float kerningOf(const stbtt_fontinfo& info, float scale, int previous, int glyph) {
    // Glyph 0 stands both for a character the font lacks and for the start of a line, and neither
    // is kerned.
    if (previous == 0 || glyph == 0) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous, glyph)) * scale;
}
}  // namespace

std::unique_ptr<Font> Font::open(const std::string& path, int pixelSize, int faceIndex, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    native->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(native->data.data(), faceIndex);
    // The offset is negative when the file has no face of this index, so it is tested before it is
    // used for parsing.
    if (offset < 0 || !stbtt_InitFont(&native->info, native->data.data(), offset)) {
        error = path + " has no readable face " + std::to_string(faceIndex);
        return nullptr;
    }
    native->scale = stbtt_ScaleForMappingEmToPixels(&native->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&native->info, &ascent, &descent, &gap);
    // Both extents round away from the baseline: 11.2 becomes 12 and -3.1 becomes -4, giving an
    // image 16 pixels high.
    native->ascent = static_cast<int>(std::ceil(ascent * native->scale));
    native->descent = static_cast<int>(std::floor(descent * native->scale));
    // Descent is negative, so subtracting it adds its depth. The sum is rounded once: 11.2 + 3.1
    // with no gap gives 15, not the 16 of the separately rounded extents.
    const int lineHeight = static_cast<int>(std::ceil((ascent - descent + gap) * native->scale));
    return std::unique_ptr<Font>(new Font(native.release(), lineHeight));
}

Font::~Font() {
    delete native_;
}

float Font::width(std::string_view text) const {
    float pen = 0;
    int previous = 0;
    for (char32_t c : codePoints(text)) {
        const int glyph = stbtt_FindGlyphIndex(&native_->info, c);
        pen += kerningOf(native_->info, native_->scale, previous, glyph) +
               static_cast<float>(advanceOf(native_->info, native_->scale, glyph));
        previous = glyph;
    }
    return std::floor(pen);
}

Image Font::renderLine(const std::string& text) const {
    if (text.empty()) return {};
    const Native& n = *native_;
    const int lineWidth = static_cast<int>(width(text));
    const int height = n.ascent - n.descent;
    // Text whose glyphs do not move the pen, or a face without height, gives an empty image.
    if (lineWidth <= 0 || height <= 0) return {};
    std::vector<unsigned char> coverage(static_cast<size_t>(lineWidth) * height, 0);
    std::vector<unsigned char> glyphPixels;
    float pen = 0;
    int previous = 0;
    for (char32_t c : codePoints(text)) {
        const int glyph = stbtt_FindGlyphIndex(&n.info, c);
        pen += kerningOf(n.info, n.scale, previous, glyph);
        previous = glyph;
        // The box is relative to the pen on the baseline with y pointing down, so y0 is negative
        // for a glyph that rises above it.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&n.info, glyph, n.scale, n.scale, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        if (gw > 0 && gh > 0) {
            glyphPixels.assign(static_cast<size_t>(gw) * gh, 0);
            stbtt_MakeGlyphBitmap(&n.info, glyphPixels.data(), gw, gh, gw, n.scale, n.scale, glyph);
            for (int y = 0; y < gh; ++y) {
                // With an ascent of 12 and y0 of -9, the glyph's first row lands on row 3.
                const int row = n.ascent + y0 + y;
                if (row < 0 || row >= height) continue;
                for (int x = 0; x < gw; ++x) {
                    // Only the drawn position is rounded; the pen keeps its kerning fractions, so
                    // they add up as they do in the measured width.
                    const int col = static_cast<int>(std::lround(pen)) + x0 + x;
                    if (col < 0 || col >= lineWidth) continue;
                    unsigned char& cell = coverage[static_cast<size_t>(row) * lineWidth + col];
                    // Boxes of neighbouring glyphs may overlap, and keeping the larger coverage
                    // stops an empty corner of one from erasing the other.
                    cell = std::max(cell, glyphPixels[static_cast<size_t>(y) * gw + x]);
                }
            }
        }
        pen += static_cast<float>(advanceOf(n.info, n.scale, glyph));
    }
    Image image = Image::filled(lineWidth, height, 0);
    // Coverage becomes the alpha of white, so 0x80 gives 0x80ffffff; the colour can then be chosen
    // when the line is drawn.
    for (size_t i = 0; i < coverage.size(); ++i)
        image.pixels[i] = coverage[i] ? (uint32_t(coverage[i]) << 24) | 0x00ffffffu : 0;
    return image;
}

}  // namespace engine
