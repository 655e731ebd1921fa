/*
 * Keeps pictures in the order they were added, with a map from name to position for lookup. The
 * first picture of a name wins. The helper functions build or adjust a Picture before it is handed
 * to add.
 */
#include "Catalogue.h"

#include <iostream>

namespace art {

void Catalogue::add(Picture picture) {
    if (index_.count(picture.name)) {
        std::cerr << "assetgen: picture " << picture.name << " is defined twice; keeping the first\n";
        return;
    }
    // The size before the push is the new picture's position. This must come before the move,
    // which may empty picture.name.
    index_[picture.name] = pictures_.size();
    pictures_.push_back(std::move(picture));
}

const Picture* Catalogue::find(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &pictures_[it->second];
}

// The pointer refers into a vector, so a later add that makes it grow leaves the pointer dangling.
Picture* Catalogue::find(const std::string& name) {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &pictures_[it->second];
}

Picture worded(Picture picture, std::string text) {
    picture.label.text = std::move(text);
    return picture;
}

Picture frame(std::string name, int w, int h, std::vector<std::string> atlases, std::string sheet,
              DrawFn draw) {
    return Picture{std::move(name), w, h, std::move(atlases), false, std::move(sheet), Label{},
                   std::move(draw)};
}

Picture imageFile(std::string name, int w, int h, std::string sheet, DrawFn draw) {
    // No atlases and the file flag set, the reverse of what frame does.
    return Picture{std::move(name), w, h, {}, true, std::move(sheet), Label{}, std::move(draw)};
}

}  // namespace art
