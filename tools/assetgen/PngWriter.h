// Writes canvases as RGBA PNG files with fixed settings, so the same picture gives the same bytes.
#pragma once

#include <filesystem>

#include "Canvas.h"

namespace art {

// Logs the file and the reason and returns false when the file cannot be written.
bool writePng(const std::filesystem::path& file, const Canvas& canvas);

}  // namespace art
