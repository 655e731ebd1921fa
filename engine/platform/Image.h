#pragma once
// A plain picture in memory, the form images, text and frames take between the engine and its back end.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Straight-alpha pixels, one 32-bit word each as 0xAARRGGBB, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // A width x height picture of one colour.
    static Image filled(int width, int height, uint32_t argb);
    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    uint32_t& at(int x, int y) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    // Every pixel fully opaque.
    bool isOpaque() const;
    // Blends a white-on-transparent picture over this one with its top-left corner at (x, y), clipped.
    void blendOver(const Image& source, int x, int y);
    // The pixels as bytes in red, green, blue, alpha order, as image writers and GL uploads take them.
    std::vector<unsigned char> rgbaBytes() const;
};

// A PNG file whose size is read at once and whose pixels are decoded later, on any one thread at a time, so
// a screen's pictures can be decoded side by side while it is being built.
class PngFile {
  public:
    // Reads the file's header; null, with the reason in error, when it is not a PNG that can be read.
    static std::unique_ptr<PngFile> open(const std::string& path, std::string& error);
    ~PngFile();
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels; nothing, with the reason in error, when the data is damaged. Once only.
    std::optional<Image> decode(std::string& error);
    // The same into rows of width words, pitch bytes apart; false, with the reason in error, when the data
    // is damaged. Once only.
    bool decodeInto(uint32_t* pixels, int pitch, std::string& error);

  private:
    struct Native;
    PngFile(std::unique_ptr<Native> native, int width, int height);
    std::unique_ptr<Native> native_;
    int width_, height_;
};

// Reads a PNG or JPEG file; nothing, with the reason in error, when it cannot be read.
std::optional<Image> loadImageFile(const std::string& path, std::string& error);
// Writes JPEG (".jpg"/".jpeg") or PNG (anything else); false, with the reason in error, when it cannot.
bool saveImageFile(const Image& image, const std::string& path, std::string& error);

}  // namespace engine
