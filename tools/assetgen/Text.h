// Lettering for the pictures that carry words, set with SDL2_ttf from one fixed bold gothic font.
#pragma once

#include <string>

#include "Canvas.h"

namespace art {

enum class Align { Left, Centre, Right };

struct TextStyle {
    float size = 24;
    Color fill = Color::hex(0x5a3418);
    // An outline of this width around the letters; 0 draws none.
    float outlineWidth = 0;
    Color outline = Color::hex(0xffffff);
    Align align = Align::Centre;
    // The text shrinks until it fits this width; 0 leaves it as it is.
    float maxWidth = 0;
    float lineSpacing = 1.25f;
    // Lines wrap at this width (between words, or between any two Japanese characters); 0 never wraps.
    float wrapWidth = 0;
    // The text shrinks until its wrapped block fits this height; 0 leaves it as it is.
    float maxHeight = 0;
};

// Opens the font once; logs the font file when it cannot be opened and returns false.
bool openFonts();
void closeFonts();

// Draws text with its anchor at (x, y), y being the middle of the letters; lines split at '\n' are
// stacked and the block is centred on y.
void drawText(Canvas& canvas, const std::string& text, float x, float y, const TextStyle& style);

}  // namespace art
