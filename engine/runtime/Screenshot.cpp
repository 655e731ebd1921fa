/*
 * Draws the running scene through the director's renderer, reads the frame back and writes it to a
 * file, without presenting it. The renderer is checked first because drawScene returns silently
 * when there is none.
 */
#include "engine/runtime/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

bool saveSceneImage(const std::string& path) {
    Director& director = Director::instance();
    if (!director.renderer()) {
        logWarning("no renderer: cannot save " + path);
        return false;
    }
    director.drawScene();
    std::optional<Image> frame = director.renderer()->readFrame();
    if (!frame) return false;
    std::string error;
    if (!saveImageFile(*frame, path, error)) {
        logWarning("cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
