// Writes the seed pictures of the picture fuzzer with the asset generator's own writer: a small one, and
// one big enough to be packed in strips, so the fuzzer starts from a real strip table.
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/PngWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_png_seed DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    bool ok = true;
    for (const auto& [width, height, name] :
         {std::tuple{16, 8, "small.png"}, std::tuple{1024, 1024, "strips.png"}}) {
        art::Canvas canvas(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                canvas.blendPixel(x, y, art::Color{(y / 128) / 8.0f, 0.5f, (x % 7) / 7.0f, 1.0f}, 1.0f,
                                  art::Blend::Over);
        ok = art::writePng(dir / name, canvas) && ok;
    }
    return ok ? 0 : 1;
}
