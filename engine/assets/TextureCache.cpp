/*
 * Keeps one shared texture per name and fills it with pixels in one of three ways: the renderer
 * decodes the file itself, a thread here decodes a PNG into the texture's memory, or the file is
 * loaded on the spot. The first two return a texture before its pixels are there and add an entry
 * to the arriving list, which settleArrived empties as decodings finish. Entries in that list hold
 * a reference too, so the release checks have to count them. Failed loads are not cached, so a
 * later request tries again.
 */
#include "engine/assets/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"

namespace engine {

Ptr<Texture> TextureCache::addImage(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    std::string path = FileUtils::fullPathForFilename(file);
    if (path.empty()) return addArriving(file);  // else the search has logged the missing name
    return addImageFullPath(path, file);
}

Ptr<Texture> TextureCache::addImageFullPath(const std::string& fullPath, const std::string& key) {
    // Checked here as well as in addImage because atlases call this directly with their own key.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::string error;
    if (renderer_) {
        std::function<bool()> arrived;
        // Null means that the renderer does not decode this file itself, and the next way is
        // tried. The texture is cached at once, so a second request during decoding shares it
        // instead of starting another.
        if (Ptr<Texture> texture = renderer_->createTextureDecodedAside(fullPath, key, arrived)) {
            arriving_.push_back({texture, std::move(arrived), fullPath, false});
            textures_[key] = texture;
            paths_[key] = fullPath;
            return texture;
        }
        // A file that does not open as a PNG, or a renderer that gives no writable texture, falls
        // through to the immediate load below, which also reports the error if that fails.
        if (std::unique_ptr<PngFile> png = PngFile::open(fullPath, error)) {
            if (Ptr<Texture> texture = decodeAside(std::move(png), fullPath, key)) {
                textures_[key] = texture;
                paths_[key] = fullPath;
                return texture;
            }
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
    paths_[key] = fullPath;
    return texture;
}

Ptr<Texture> TextureCache::addArriving(const std::string& file) {
    const std::string path = FileUtils::arrivingPath(file);
    if (path.empty() || !renderer_) return nullptr;
    std::function<bool()> arrived;
    Ptr<Texture> texture = renderer_->createTextureDecodedAside(path, file, arrived);
    if (!texture) return nullptr;
    arriving_.push_back({texture, std::move(arrived), path, false});
    textures_[file] = texture;
    paths_[file] = path;
    return texture;
}

Ptr<Texture> TextureCache::decodeAside(std::unique_ptr<PngFile> png, const std::string& fullPath,
                                       const std::string& key) {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    const int width = png->width(), height = png->height();
    // Gives the texture together with the address of its pixels and the row length in bytes. The
    // thread writes there, so the memory must stay in place until the decoding is done.
    Ptr<Texture> texture = renderer_->createWritableTexture(width, height, key, pixels, pitch);
    if (!texture) return nullptr;
    struct Decoded {
        bool ok = false;
        bool opaque = true;
        std::string error;
    };
    // Straight into the texture's own memory: no second copy of the picture is ever made.
    auto decoding = std::make_shared<std::future<Decoded>>(std::async(
        std::launch::async, [file = std::shared_ptr<PngFile>(std::move(png)), pixels, pitch, width, height] {
            Decoded decoded;
            decoded.ok = file->decodeInto(pixels, pitch, decoded.error);
            // Looks for the first pixel that is not fully opaque and stops there; alpha is the top
            // byte, so 0xff102030 passes and 0x80102030 ends the search. Rows can be longer than
            // the picture: with a pitch of 512 bytes, row 1 starts at pixel 128 even if the width
            // is 100.
            for (int y = 0; decoded.ok && decoded.opaque && y < height; ++y) {
                const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch / 4);
                for (int x = 0; x < width && decoded.opaque; ++x) decoded.opaque = (row[x] >> 24) == 0xff;
            }
            return decoded;
        }));
    // A decoding already taken by a first drawing counts as arrived.
    arriving_.push_back({texture,
                         [decoding] {
                             // valid() has to come first, since waiting on a future whose result
                             // was taken is undefined. The wait of zero seconds only asks for the
                             // state and does not block.
                             return !decoding->valid() ||
                                    decoding->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                         },
                         fullPath, true});
    // A local copy lets the callback capture the renderer's pointer by value instead of depending
    // on this cache object.
    Renderer* renderer = renderer_;
    texture->settleBeforeUse([decoding, renderer, fullPath](Texture& t) {
        // Blocks until the thread has finished writing, so finishPixels never runs alongside it.
        // It also empties the future, which the arrival test above reads as arrived.
        const Decoded decoded = decoding->get();
        renderer->finishPixels(t);
        if (!decoded.ok) {
            logWarningOnce("image file unreadable: " + fullPath + " (" + decoded.error + ")");
            t.discard();
            return;
        }
        t.setOpaque(decoded.opaque);
    });
    return texture;
}

void TextureCache::prefetch(const std::string& file) {
    addImage(file);
}

void TextureCache::settleArrived() {
    // Dropping an entry also drops its reference to the texture; until then ownReferences counts
    // it, and removeUnused keeps the picture.
    std::erase_if(arriving_, [](const Arriving& a) {
        if (!a.arrived()) return false;
        a.texture->native();  // hands the pixels over now, not in the first frame that draws them
        return true;
    });
}

int TextureCache::picturesDecoding() const {
    return static_cast<int>(std::count_if(arriving_.begin(), arriving_.end(), [](const Arriving& a) {
        // Leaves out three kinds: pictures whose first drawing waits for them anyway, those
        // already decoded, and those whose file is not there yet.
        return !a.drawsMeanwhile && !a.arrived() && FileUtils::isFileExist(a.fullPath);
    }));
}

bool TextureCache::isDecoding(const std::string& fullPath) const {
    return std::any_of(arriving_.begin(), arriving_.end(), [&](const Arriving& a) {
        return !a.drawsMeanwhile && a.fullPath == fullPath && !a.arrived();
    });
}

void TextureCache::reloadFiles() {
    if (!renderer_) return;
    int uploaded = 0;
    for (auto& [key, texture] : textures_) {
        const std::string& path = paths_[key];
        // Where the back end decodes the file itself, the same texture is filled again once it has.
        std::function<bool()> arrived;
        if (Ptr<Texture> remade = renderer_->createTextureDecodedAside(path, key, arrived)) {
            // Sprites hold this texture object, so its pixels are exchanged and the object stays.
            // The arrival below therefore names the old texture, not the remade one.
            texture->takePixelsOf(*remade);
            arriving_.push_back({texture, std::move(arrived), path, false});
            ++uploaded;
            continue;
        }
        std::string error;
        std::optional<Image> image = loadImageFile(path, error);
        if (!image) {
            logWarningOnce("image file unreadable: " + path + " (" + error + ")");
            // One unreadable file does not stop the others; it only lowers the uploaded count in
            // the closing log line.
            continue;
        }
        if (Ptr<Texture> remade = renderer_->createTexture(*image, key)) {
            texture->takePixelsOf(*remade);
            ++uploaded;
        }
    }
    logInfo("textures: " + std::to_string(uploaded) + " of " + std::to_string(textures_.size()) +
            " pictures uploaded again from their files");
}

void TextureCache::release(const std::string& file) {
    auto it = textures_.find(file);
    if (it == textures_.end()) return;
    // Any reference beyond the cache's own means that the picture is in use. While it decodes, the
    // expected count is 2, one for the entry and one for the arrival.
    if (it->second->referenceCount() != ownReferences(*it->second)) return;
    textures_.erase(it);
    paths_.erase(file);
}

int TextureCache::ownReferences(const Texture& texture) const {
    // A picture still decoding is held by its arrival too, which lets it go once its pixels are written.
    return 1 + static_cast<int>(std::count_if(arriving_.begin(), arriving_.end(), [&](const Arriving& a) {
               return a.texture.get() == &texture;
           }));
}

void TextureCache::removeUnused() {
    // Exactly 1 means that only this map holds the picture, so one still in the arriving list is
    // kept. The paths are pruned afterwards because they are matched against what remains here.
    std::erase_if(textures_, [](auto& kv) { return kv.second->referenceCount() == 1; });
    std::erase_if(paths_, [this](auto& kv) { return textures_.count(kv.first) == 0; });
}

}  // namespace engine
