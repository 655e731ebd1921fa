/*
 * Draws the current scene afresh, reads the frame back and writes it to a file whose ending picks
 * the format; a missing renderer or a failed write is logged and gives false.
 */
#include "engine/platform/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/Renderer.h"

namespace engine {
namespace {
constexpr int kJpegQuality = 90;

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length test comes first, since the subtraction would wrap for a path shorter than the
    // suffix. The match is case-sensitive, so a path ending in .JPG is written as PNG.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

bool saveSceneImage(const std::string& path) {
    Director& director = Director::instance();
    if (!director.renderer()) {
        logWarning("no renderer: cannot save " + path);
        return false;
    }
    director.drawScene();
    SDL_Surface* surface = director.renderer()->readFrame();
    if (!surface) return false;
    bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    int result = jpeg ? IMG_SaveJPG(surface, path.c_str(), kJpegQuality) : IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        logWarning("cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
