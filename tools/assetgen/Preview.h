// Mock-ups of whole screens put together from the generated pictures at the places the game puts them,
// so the contact sheets show whether the pieces fit each other.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Canvas.h"

namespace art {

using PictureLookup = std::function<const Canvas*(const std::string& name)>;

// Writes floor-scene.png and town-scene.png into sheetDir; false (logged) when a file cannot be written.
bool writeScenePreviews(const PictureLookup& picture, const std::filesystem::path& sheetDir);

}  // namespace art
