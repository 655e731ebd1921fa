// An RGBA picture in premultiplied floating point, the surface every generated image is drawn on.
#pragma once

#include <cstddef>  // Required for: size_t
#include <cstdint>
#include <vector>

namespace art {

// A straight (not premultiplied) colour with components in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // A colour from 0xRRGGBB and an opacity.
    static Color hex(std::uint32_t rgb, float alpha = 1.0f);
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Mixes towards other by t (0 keeps this colour).
    Color mix(const Color& other, float t) const;
    Color lighter(float t) const { return mix({1, 1, 1, a}, t); }
    Color darker(float t) const { return mix({0, 0, 0, a}, t); }
};

// How a new colour meets what is already on the canvas.
enum class Blend {
    Over,   // ordinary painting
    Atop,   // paints only where the canvas already has paint, keeping its coverage (shading inside a shape)
    Erase,  // removes paint (cuts holes)
};

struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height, int originX = 0, int originY = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    // The drawing coordinate of the canvas's top-left pixel (layers cut from a bigger picture).
    int originX() const { return originX_; }
    int originY() const { return originY_; }

    Pixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // Mixes colour into the pixel at canvas coordinates with the given coverage.
    void blendPixel(int x, int y, const Color& color, float coverage, Blend blend);
    void clear(const Color& color);
    // Composites another canvas at its own origin, scaled in opacity.
    void draw(const Canvas& layer, float opacity = 1.0f);
    // Composites another canvas with its top-left at (x, y), resampled by scale (bilinear).
    void drawScaled(const Canvas& source, float x, float y, float scale, float opacity = 1.0f);

    // Straight 8-bit RGBA rows, rounded, for the PNG writer.
    std::vector<std::uint8_t> toRgba8() const;

  private:
    int width_ = 0;
    int height_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace art
