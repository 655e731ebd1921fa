#include "engine/assets/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"

namespace engine {

Texture* TextureCache::addImage(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    std::string path = FileUtils::fullPathForFilename(file);
    if (path.empty()) return nullptr;  // the search already logged the missing name
    return addImageFullPath(path, file);
}

Texture* TextureCache::addImageFullPath(const std::string& fullPath, const std::string& key) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::string error;
    std::optional<Image> image = loadImageFile(fullPath, error);
    if (!image) {
        logWarningOnce("image file unreadable: " + fullPath + " (" + error + ")");
        return nullptr;
    }
    Ptr<Texture> texture = renderer_ ? renderer_->createTexture(*image, key)
                                     : Texture::create({}, image->width, image->height, key);
    if (!texture) return nullptr;
    textures_[key] = texture;
    return texture;
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [](auto& kv) { return kv.second->referenceCount() == 1; });
}

}  // namespace engine
