// Pictures in and out of files with SDL_image, and between the engine's images and SDL surfaces.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/platform/sdl/SdlNative.h"

namespace engine {
namespace {
// Loads picture files into engine images, writes images out as JPEG or PNG, and converts between
// images and 32-bit ARGB surfaces. Loading copies the pixels through imageOfSurface, so the loaded
// surface can be freed at once. Saving goes through wrapImage, which borrows the image's pixels
// instead of copying them.
constexpr int kJpegQuality = 90;

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void NativeTextureDeleter::operator()(NativeTexture* texture) const {
    if (texture && texture->texture) SDL_DestroyTexture(texture->texture);
    delete texture;
}

SDL_Surface* wrapImage(const Image& image) {
    // SDL only reads through the pointer here; the surface never writes to the image.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width,
                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
}

Image imageOfSurface(SDL_Surface* surface) {
    Image image;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // A failed conversion gives an empty image, which loadImageFile reports with SDL's message.
    if (!argb) return image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    // Rows are copied one at a time because a surface's pitch may exceed width * 4 bytes, while
    // the image's rows are packed without gaps.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * argb->w],
                    static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    // Only the converted copy is freed here; the surface passed in stays the caller's to free.
    if (argb != surface) SDL_FreeSurface(argb);
    return image;
}

std::optional<Image> loadImageFile(const std::string& path, std::string& error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        error = IMG_GetError();
        return std::nullopt;
    }
    Image image = imageOfSurface(surface);
    SDL_FreeSurface(surface);
    if (image.empty()) {
        error = SDL_GetError();
        return std::nullopt;
    }
    return image;
}

bool saveImageFile(const Image& image, const std::string& path, std::string& error) {
    SDL_Surface* surface = wrapImage(image);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // The match is exact, letter case included; a path with neither ending is written as PNG.
    bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    int result = jpeg ? IMG_SaveJPG(surface, path.c_str(), kJpegQuality) : IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
