// Draws the whole catalogue and writes it out: image files, atlases, the manifest and contact sheets.
#pragma once

#include <filesystem>

#include "Catalogue.h"

namespace art {

// Writes every picture into assetDir and the contact sheets into sheetDir; false when anything failed.
bool writeCatalogue(const Catalogue& catalogue, const std::filesystem::path& assetDir,
                    const std::filesystem::path& sheetDir);

}  // namespace art
