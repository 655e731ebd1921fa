// The desktop's side of the page's picture test: decodes a PNG file with the engine's own reader and
// writes its pixels, so the test can hold the browser's decoding of the packed picture to them.
//   png_pixels FILE
// writes "WIDTH HEIGHT\n" and then the pixels as bytes, red, green, blue, alpha, rows top to bottom; exits
// 1, with the reason, when the file cannot be read.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: png_pixels FILE\n";
        return 2;
    }
    std::string error;
    std::unique_ptr<engine::PngFile> png = engine::PngFile::open(argv[1], error);
    std::optional<engine::Image> image = png ? png->decode(error) : std::nullopt;
    if (!image) {
        std::cerr << "png_pixels: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    const std::vector<unsigned char> rgba = image->rgbaBytes();
    std::cout << image->width << " " << image->height << "\n";
    std::cout.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
    return std::cout.good() ? 0 : 1;
}
