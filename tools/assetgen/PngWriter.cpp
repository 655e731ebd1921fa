#include "PngWriter.h"

#include <png.h>
#include <zlib.h>  // Required for: Z_DEFAULT_STRATEGY

#include <cstdio>
#include <iostream>
#include <vector>

namespace art {

bool writePng(const std::filesystem::path& file, const Canvas& canvas) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        std::cerr << "assetgen: cannot write " << file << "\n";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        std::cerr << "assetgen: libpng failed while writing " << file << "\n";
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    // Every row filtered against the row above, the cheapest filter to undo: the game decodes its pictures
    // about a quarter faster than with the adaptive filters, so a screen's first frame waits less for them.
    // Level 7 keeps the files and the generation time where they were; 9 would take four times as long.
    png_set_compression_level(png, 7);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> rgba = canvas.toRgba8();
    for (int y = 0; y < canvas.height(); ++y)
        png_write_row(png, rgba.data() + static_cast<size_t>(y) * canvas.width() * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

}  // namespace art
