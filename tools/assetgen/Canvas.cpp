/*
 * Stores pixels premultiplied by their alpha and mixes new paint into them, either one pixel at a
 * time or as whole layers. Colours arrive straight and are multiplied on entry by blendPixel and
 * clear, whereas draw and drawScaled read pixels that are already multiplied and scale them by
 * opacity alone. Anything falling outside the canvas is clipped silently. toRgba8 divides the
 * alpha back out at the end, so code that writes pixels through at must keep to the premultiplied
 * form.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>  // Required for: std::floor, std::lround

namespace art {

// Bits above the low 24 are ignored. For 0xd08a3e red is 0xd0, so 208 / 255 or about 0.82.
Color Color::hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Color Color::mix(const Color& other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

// Negative sizes become an empty canvas. The pixel count uses the clamped members, which works
// because width_ and height_ are declared, and so initialised, before pixels_.
Canvas::Canvas(int width, int height, int originX, int originY)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      originX_(originX),
      originY_(originY),
      pixels_(static_cast<size_t>(width_) * height_) {}

void Canvas::blendPixel(int x, int y, const Color& color, float coverage, Blend blend) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (alpha <= 0) return;
    Pixel& p = at(x, y);
    switch (blend) {
        case Blend::Over:
            // Half-opaque red over opaque white gives red 0.5 + 0.5 = 1, green 0 + 0.5 = 0.5 and
            // alpha 0.5 + 0.5 = 1.
            p.r = color.r * alpha + p.r * (1 - alpha);
            p.g = color.g * alpha + p.g * (1 - alpha);
            p.b = color.b * alpha + p.b * (1 - alpha);
            p.a = alpha + p.a * (1 - alpha);
            break;
        case Blend::Atop:
            // The new colour is weighted by the alpha already there, and p.a stays as it was, so
            // an empty pixel remains empty and a soft edge keeps its softness.
            p.r = color.r * alpha * p.a + p.r * (1 - alpha);
            p.g = color.g * alpha * p.a + p.g * (1 - alpha);
            p.b = color.b * alpha * p.a + p.b * (1 - alpha);
            break;
        case Blend::Erase:
            // All four components shrink together to keep the pixel premultiplied. The colour's
            // own red, green and blue play no part.
            p.r *= 1 - alpha;
            p.g *= 1 - alpha;
            p.b *= 1 - alpha;
            p.a *= 1 - alpha;
            break;
    }
}

void Canvas::clear(const Color& color) {
    Pixel p{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    std::fill(pixels_.begin(), pixels_.end(), p);
}

void Canvas::draw(const Canvas& layer, float opacity) {
    // Both origins are in the same drawing coordinates, so a layer with origin 40 on a canvas with
    // origin 10 lands at pixel 30.
    int dx = layer.originX_ - originX_;
    int dy = layer.originY_ - originY_;
    for (int y = 0; y < layer.height_; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < layer.width_; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= width_) continue;
            const Pixel& s = layer.at(x, y);
            float a = s.a * opacity;
            if (a <= 0) continue;
            Pixel& p = at(tx, ty);
            // The layer's colour already contains its alpha; multiplying by a here would darken
            // soft edges.
            p.r = s.r * opacity + p.r * (1 - a);
            p.g = s.g * opacity + p.g * (1 - a);
            p.b = s.b * opacity + p.b * (1 - a);
            p.a = a + p.a * (1 - a);
        }
    }
}

// The position is in this canvas's own pixels and, unlike in draw, neither origin is considered. A
// scale of zero or less draws nothing, which also protects the divisions by scale.
void Canvas::drawScaled(const Canvas& source, float x, float y, float scale, float opacity) {
    if (scale <= 0 || source.width_ == 0 || source.height_ == 0) return;
    int x0 = std::max(0, static_cast<int>(std::floor(x)));
    int y0 = std::max(0, static_cast<int>(std::floor(y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(x + source.width_ * scale)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(y + source.height_ * scale)));
    auto sample = [&](int sx, int sy) -> Pixel {
        // Reads past the border count as transparent, so edges blend out instead of repeating the
        // last pixel.
        if (sx < 0 || sy < 0 || sx >= source.width_ || sy >= source.height_) return {};
        return source.at(sx, sy);
    };
    // Shrinking by a lot averages a box of source pixels so thin outlines do not flicker away.
    int box = std::max(1, static_cast<int>(std::floor(1.0f / scale)));
    for (int ty = y0; ty < y1; ++ty) {
        for (int tx = x0; tx < x1; ++tx) {
            // Maps the target pixel's centre back to the source and steps to the first sample of a
            // box centred there. With x = 0 and scale 0.5 the box is 2, and target 5 gives 5.5 /
            // 0.5 - 1 = 10, so source columns 10 and 11 are averaged.
            float sx = (tx + 0.5f - x) / scale - 0.5f * box;
            float sy = (ty + 0.5f - y) / scale - 0.5f * box;
            Pixel acc;
            for (int by = 0; by < box; ++by) {
                for (int bx = 0; bx < box; ++bx) {
                    float fx = sx + bx, fy = sy + by;
                    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                    float u = fx - ix, v = fy - iy;
                    Pixel p00 = sample(ix, iy), p10 = sample(ix + 1, iy);
                    Pixel p01 = sample(ix, iy + 1), p11 = sample(ix + 1, iy + 1);
                    auto lerp2 = [&](float a, float b, float c, float d) {
                        return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
                    };
                    acc.r += lerp2(p00.r, p10.r, p01.r, p11.r);
                    acc.g += lerp2(p00.g, p10.g, p01.g, p11.g);
                    acc.b += lerp2(p00.b, p10.b, p01.b, p11.b);
                    acc.a += lerp2(p00.a, p10.a, p01.a, p11.a);
                }
            }
            float n = static_cast<float>(box * box);
            float a = acc.a / n * opacity;
            if (a <= 0) continue;
            Pixel& p = at(tx, ty);
            p.r = acc.r / n * opacity + p.r * (1 - a);
            p.g = acc.g / n * opacity + p.g * (1 - a);
            p.b = acc.b / n * opacity + p.b * (1 - a);
            p.a = a + p.a * (1 - a);
        }
    }
}

std::vector<std::uint8_t> Canvas::toRgba8() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Pixel& p = pixels_[i];
        std::uint8_t a = byte(p.a);
        // Pixels whose alpha rounds to 0 stay all zero, which also keeps the division below away
        // from a zero alpha.
        if (a == 0) continue;
        float inv = 1.0f / p.a;
        out[i * 4 + 0] = byte(p.r * inv);
        out[i * 4 + 1] = byte(p.g * inv);
        out[i * 4 + 2] = byte(p.b * inv);
        out[i * 4 + 3] = a;
    }
    return out;
}

}  // namespace art
