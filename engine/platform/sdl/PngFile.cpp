// PNG pictures decoded with libpng's simplified reader straight into the engine's pixel order, with no
// global state, so several can be decoded at once on different threads; a picture packed in strips decodes
// its strips side by side.
#include <png.h>

#include "engine/platform/Image.h"
#include "engine/platform/sdl/PngStrips.h"

namespace engine {

struct PngFile::Native {
    png_image image{};
    std::string path;
    ~Native() { png_image_free(&image); }
};

PngFile::PngFile(std::unique_ptr<Native> native, int width, int height)
    : native_(std::move(native)), width_(width), height_(height) {}

PngFile::~PngFile() = default;

std::unique_ptr<PngFile> PngFile::open(const std::string& path, std::string& error) {
    auto native = std::make_unique<Native>();
    native->image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&native->image, path.c_str())) {
        error = native->image.message;
        return nullptr;
    }
    // Bytes blue, green, red, alpha: one little-endian 0xAARRGGBB word a pixel, straight alpha.
    native->image.format = PNG_FORMAT_BGRA;
    native->path = path;
    const int width = static_cast<int>(native->image.width), height = static_cast<int>(native->image.height);
    return std::unique_ptr<PngFile>(new PngFile(std::move(native), width, height));
}

std::optional<Image> PngFile::decode(std::string& error) {
    Image result = Image::filled(width_, height_, 0);
    if (!decodeInto(result.pixels.data(), width_ * 4, error)) return std::nullopt;
    return result;
}

bool PngFile::decodeInto(uint32_t* pixels, int pitch, std::string& error) {
    if (native_ && decodePngStrips(native_->path, width_, height_, pixels, pitch)) {
        native_.reset();
        return true;
    }
    // The row stride counts components, one byte each here.
    const bool decoded = native_ && png_image_finish_read(&native_->image, nullptr, pixels,
                                                          static_cast<png_int_32>(pitch), nullptr);
    if (!decoded) error = native_ ? native_->image.message : "already decoded";
    native_.reset();
    return decoded;
}

}  // namespace engine
