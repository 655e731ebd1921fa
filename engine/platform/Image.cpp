/*
 * Creates, tests, blends and converts pictures held as 0xAARRGGBB words, working on the channels
 * by shifts so that the results do not depend on the machine's byte order.
 */
#include "engine/platform/Image.h"

#include <algorithm>

namespace engine {

Image Image::filled(int width, int height, uint32_t argb) {
    Image image;
    image.width = std::max(0, width);
    image.height = std::max(0, height);
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, argb);
    return image;
}

// Also true for a picture without pixels.
bool Image::isOpaque() const {
    return std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
}

void Image::blendOver(const Image& source, int x, int y) {
    // With x = -3 the loop starts at column 0 and reads source column 3.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width, x + source.width), y1 = std::min(height, y + source.height);
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            uint32_t s = source.at(col - x, row - y);
            uint32_t sa = s >> 24;
            if (sa == 0) continue;
            uint32_t& d = at(col, row);
            // Alpha 128 over 128 gives 128 + (128 * 127 + 127) / 255 = 192; adding 127 rounds to
            // nearest, and the result never exceeds 255.
            uint32_t da = d >> 24;
            // Colour keeps the source's; alpha adds up as one layer over another.
            uint32_t a = sa + (da * (255 - sa) + 127) / 255;
            d = (a << 24) | (s & 0x00ffffffu);
        }
    }
}

std::vector<unsigned char> Image::rgbaBytes() const {
    std::vector<unsigned char> rgba(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t p = pixels[i];
        rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(p);
        rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
    return rgba;
}

}  // namespace engine
