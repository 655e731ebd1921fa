// The picture reader on any bytes as a file: the header is read, then the pixels both by strips (the
// strip table of big pictures) and whole; nothing crashes, reads out of bounds or leaks, whatever the
// file claims.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/platform/sdl/PngStrips.h"

namespace {
// A header may claim any size; the game's texture would refuse a huge one, the fuzzer need not allocate it.
constexpr int64_t kMostPixels = 4 << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/ostrena-fuzz-png-" + std::to_string(getpid()) + ".png";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    std::string error;
    std::unique_ptr<engine::PngFile> png = engine::PngFile::open(path, error);
    if (!png) return 0;
    const int width = png->width(), height = png->height();
    if (width <= 0 || height <= 0 || int64_t{width} * height > kMostPixels) return 0;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    (void)engine::decodePngStrips(path, width, height, pixels.data(), width * 4);
    (void)png->decodeInto(pixels.data(), width * 4, error);
    return 0;
}
