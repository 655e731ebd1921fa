// Packs frames into one texture and describes them in the XML property list the engine reads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

struct PackedFrame {
    std::string name;
    const Canvas* image = nullptr;
    int x = 0;
    int y = 0;
    // The packed part of the image: all of it, or its drawn area with a one-pixel clear border when
    // pack() trims a big, mostly clear picture.
    int trimX = 0;
    int trimY = 0;
    int width = 0;
    int height = 0;
};

struct PackedAtlas {
    int width = 0;
    int height = 0;
    std::vector<PackedFrame> frames;
};

// Shelf packing with two points of padding around every frame; the same frames give the same layout.
// Big frames that are mostly clear are packed without their clear border (the property list keeps their
// full size and where the packed part lies, so sprites show them unchanged).
PackedAtlas pack(std::vector<PackedFrame> frames);

// Writes "<atlas>.png" and the property list "<atlas>.plist" into dir; false (logged) on failure.
bool writeAtlas(const std::filesystem::path& dir, const std::string& plistName, const PackedAtlas& atlas);

}  // namespace art
