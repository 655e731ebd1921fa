#pragma once
// Renders the running scene off-screen and saves it as an image file.
#include <string>

namespace engine {

// Draws the running scene now and writes it as JPEG (".jpg"/".jpeg") or PNG (anything else).
// Returns false, logged, when nothing could be written.
bool saveSceneImage(const std::string& path);

}  // namespace engine
