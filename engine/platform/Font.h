#pragma once
// A font file opened at one pixel size, measuring and rasterising lines of UTF-8 text.
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Image.h"

namespace engine {

class Font {
  public:
    // Opens face faceIndex of a font file at a pixel size (points are pixels: content scale 1); null, with
    // the reason in error, when it cannot be opened.
    static std::unique_ptr<Font> open(const std::string& path, int pixelSize, int faceIndex,
                                      std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Distance from one line's top to the next line's top, in pixels.
    int lineHeight() const { return lineHeight_; }
    // Width of one line of UTF-8 text, in pixels.
    float width(std::string_view text) const;
    // One line of text, white on transparent; empty for empty text or when it cannot be drawn (logged).
    Image renderLine(const std::string& text) const;

  private:
    struct Native;
    Font(Native* native, int lineHeight) : native_(native), lineHeight_(lineHeight) {}

    Native* native_;
    int lineHeight_;
};

}  // namespace engine
