// Pictures in and out of files with the stb image readers and writers.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <vector>

#include "engine/platform/Image.h"

namespace engine {
namespace {
// Reads picture files into images with one packed 32-bit value a pixel, and writes images back as
// JPEG or PNG by the path's ending. Failures come back as an empty result or false, with the
// reason in error. PngFile, the piecewise way to read, refuses in each of its calls, so callers
// have to use loadImageFile.
constexpr int kJpegQuality = 90;

// The size is compared first, because the subtraction would wrap round for a string shorter than
// the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

// The page has one thread, so a picture is never decoded aside: loadImageFile reads it whole.
struct PngFile::Native {};

PngFile::PngFile(std::unique_ptr<Native> native, int width, int height)
    : native_(std::move(native)), width_(width), height_(height) {}

// Defaulted here, where Native is complete, because unique_ptr needs the whole type to delete it.
PngFile::~PngFile() = default;

std::unique_ptr<PngFile> PngFile::open(const std::string&, std::string& error) {
    error = "pictures are decoded whole in the browser";
    return nullptr;
}

std::optional<Image> PngFile::decode(std::string& error) {
    error = "pictures are decoded whole in the browser";
    return std::nullopt;
}

bool PngFile::decodeInto(uint32_t*, int, std::string& error) {
    error = "pictures are decoded whole in the browser";
    return false;
}

std::optional<Image> loadImageFile(const std::string& path, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the loop below can step
    // by 4; a picture without alpha comes out opaque.
    unsigned char* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!rgba) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unreadable picture";
        return std::nullopt;
    }
    Image image = Image::filled(width, height, 0);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const unsigned char* p = rgba + i * 4;
        // Alpha goes in the top byte: the bytes 10 20 30 FF become 0xFF102030.
        image.pixels[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    return image;
}

bool saveImageFile(const Image& image, const std::string& path, std::string& error) {
    if (image.empty()) {
        error = "the picture is empty";
        return false;
    }
    const std::vector<unsigned char> rgba = image.rgbaBytes();
    // The match is case-sensitive, and a path with neither ending is written as PNG.
    const bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    const int ok =
        jpeg ? stbi_write_jpg(path.c_str(), image.width, image.height, 4, rgba.data(), kJpegQuality)
             : stbi_write_png(path.c_str(), image.width, image.height, 4, rgba.data(), image.width * 4);
    if (!ok) {
        error = "the file cannot be written";
        return false;
    }
    return true;
}

}  // namespace engine
