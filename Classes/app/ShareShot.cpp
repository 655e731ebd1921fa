/*
 * Builds the share picture's path in one place, so save and callers agree.
 */
#include "ShareShot.h"

#include "engine/assets/FileUtils.h"
#include "engine/runtime/Screenshot.h"

std::string ShareShot::path() {
    return engine::FileUtils::writablePath() + kFile;
}

void ShareShot::save() {
    engine::saveSceneImage(path());
}
