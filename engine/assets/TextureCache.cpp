#include "engine/assets/TextureCache.h"

#include <future>
#include <memory>
#include <optional>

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
    if (renderer_) {
        if (std::unique_ptr<PngFile> png = PngFile::open(fullPath, error)) {
            Ptr<Texture> texture = decodeAside(std::move(png), fullPath, key);
            textures_[key] = texture;
            return texture;
        }
    }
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

Ptr<Texture> TextureCache::decodeAside(std::unique_ptr<PngFile> png, const std::string& fullPath,
                                       const std::string& key) {
    struct Decoded {
        std::optional<Image> image;
        std::string error;
    };
    const int width = png->width(), height = png->height();
    auto decoding = std::make_shared<std::future<Decoded>>(
        std::async(std::launch::async, [file = std::shared_ptr<PngFile>(std::move(png))] {
            Decoded decoded;
            decoded.image = file->decode(decoded.error);
            return decoded;
        }));
    Renderer* renderer = renderer_;
    return Texture::createPending(width, height, key, [decoding, renderer, fullPath, key](Texture& texture) {
        Decoded decoded = decoding->get();
        if (!decoded.image) {
            logWarningOnce("image file unreadable: " + fullPath + " (" + decoded.error + ")");
            return;
        }
        if (Ptr<Texture> made = renderer->createTexture(*decoded.image, key)) texture.adopt(*made);
    });
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [](auto& kv) { return kv.second->referenceCount() == 1; });
}

}  // namespace engine
