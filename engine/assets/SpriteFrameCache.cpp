/*
 * Turns atlas property lists into named sprite frames and lets an atlas go again once nothing
 * outside the two caches holds it. Loading finds the file, fetches its picture through the texture
 * cache, checks each rectangle against the picture's size and stores the frame twice: under its
 * name and in its atlas's own list. Release compares reference counts with exactly those holders,
 * so keeping a frame in one more place here would keep its atlas loaded. When atlases share a
 * frame name, the one loaded last answers for it until it is released.
 */
#include "engine/assets/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Plist.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"

namespace engine {

bool parseRectString(const std::string& text, Rect& out) {
    float x, y, w, h;
    // A space in the format matches any run of white space, even none, so "{{2,3},{10,20}}" and "{
    // {2, 3}, {10, 20} }" both give 4 numbers. out is written only on success. %f also reads "nan"
    // and "inf", which is why the atlas loader tests the numbers for being finite.
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
    out = Rect(x, y, w, h);
    return true;
}

bool parseSizeString(const std::string& text, Size& out) {
    float w, h;
    if (std::sscanf(text.c_str(), " { %f , %f }", &w, &h) != 2) return false;
    out = Size(w, h);
    return true;
}

namespace {

// A frame packed without its transparent border names the whole picture's size ("sourceSize") and where
// the packed part lies in it: "sourceColorRect" (top-left origin), or else "offset", the part's centre from
// the picture's centre with y up.
Ptr<SpriteFrame> frameOf(const PlistValue& entry, const Ptr<Texture>& texture, const Rect& rect,
                         const std::string& name, const std::string& plistFile) {
    const PlistValue* sizeText = entry.find("sourceSize");
    Size source;
    if (!sizeText || !parseSizeString(sizeText->text, source) || source.width < rect.size.width ||
        source.height < rect.size.height) {
        // An entry without sourceSize is an ordinary untrimmed frame and passes silently; one that
        // is malformed or smaller than the packed part is logged. Both still give a usable frame.
        if (sizeText) logWarning("atlas " + plistFile + ": frame " + name + " has an unreadable sourceSize");
        return SpriteFrame::create(texture, rect, name);
    }
    // Starts from a centred part, the meaning of a zero offset. A 40x20 part in a 100x80 picture
    // starts at (30, 30).
    Vec2 origin((source.width - rect.size.width) / 2, (source.height - rect.size.height) / 2);
    Rect colorRect;
    Size offset;
    if (const PlistValue* t = entry.find("sourceColorRect"); t && parseRectString(t->text, colorRect)) {
        origin = colorRect.origin;
    } else if (const PlistValue* o = entry.find("offset"); o && parseSizeString(o->text, offset)) {
        // The offset has y up while origin counts down from the top, hence the minus: offset
        // {5,10} moves (30, 30) to (35, 20).
        origin = {origin.x + offset.width, origin.y - offset.height};
    }
    if (origin.x < 0 || origin.y < 0 || origin.x + rect.size.width > source.width ||
        origin.y + rect.size.height > source.height) {
        logWarning("atlas " + plistFile + ": frame " + name + " lies outside its sourceSize");
        return SpriteFrame::create(texture, rect, name);
    }
    return SpriteFrame::createTrimmed(texture, rect, origin, source, name);
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    if (atlases_.count(plistFile)) return true;
    std::string path = FileUtils::fullPathForFilename(plistFile);
    if (path.empty()) {
        logWarningOnce("atlas not found: " + plistFile);
        return false;
    }
    std::optional<PlistValue> root = loadPlistFile(path);
    if (!root) return false;
    const PlistValue* frames = root->find("frames");
    const PlistValue* metadata = root->find("metadata");
    const PlistValue* textureName = metadata ? metadata->find("textureFileName") : nullptr;
    if (!frames || frames->kind != PlistValue::Kind::Dictionary || !textureName) {
        logWarning("atlas " + plistFile + " has no frames or no textureFileName");
        return false;
    }
    // Keeps the trailing slash, so the picture is looked for beside the property list. Without a
    // slash, find_last_of gives npos, npos + 1 wraps to 0 and the directory is empty.
    std::string directory = path.substr(0, path.find_last_of('/') + 1);
    Ptr<Texture> texture = textures_.addImageFullPath(directory + textureName->text, textureName->text);
    if (!texture) return false;
    // Numbers start at 1 and grow with each atlas that gets this far, so release can tell which of
    // several atlases came later. The picture's name is kept because it is the key for releasing
    // the texture.
    Atlas atlas{textureName->text, {}, ++atlasesLoaded_};
    for (auto& [name, entry] : frames->dict) {
        const PlistValue* frameText = entry.find("frame");
        Rect rect;
        if (!frameText || !parseRectString(frameText->text, rect)) {
            logWarning("atlas " + plistFile + ": frame " + name + " has no readable rectangle");
            continue;
        }
        // A damaged rectangle would draw from outside the picture, or nothing at all.
        const Size picture = texture->size();
        const bool inside = std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) &&
                            std::isfinite(rect.size.width) && std::isfinite(rect.size.height) &&
                            rect.size.width > 0 && rect.size.height > 0 && rect.origin.x >= 0 &&
                            rect.origin.y >= 0 && rect.origin.x + rect.size.width <= picture.width &&
                            rect.origin.y + rect.size.height <= picture.height;
        if (!inside) {
            logWarning("atlas " + plistFile + ": frame " + name + " at " + frameText->text +
                       " lies outside " + textureName->text);
            continue;
        }
        // Replaces a frame of the same name from an earlier atlas. That frame lives on in its own
        // atlas's list, from where release can bring it back.
        frames_[name] = frameOf(entry, texture, rect, name, plistFile);
        atlas.frames.push_back(frames_[name]);
    }
    atlases_[plistFile] = std::move(atlas);
    return true;
}

void SpriteFrameCache::release(const std::string& plistFile) {
    auto atlas = atlases_.find(plistFile);
    if (atlas == atlases_.end()) return;
    // Unused when its frames are held only here (by the atlas, and by their names where no later atlas took
    // them over) and its picture only by them and the texture cache.
    const std::vector<Ptr<SpriteFrame>>& own = atlas->second.frames;
    for (const Ptr<SpriteFrame>& frame : own) {
        auto named = frames_.find(frame->name());
        // One reference is the atlas's list, the second is the name if it still points to this
        // very frame. A count above that means somebody else holds the frame, and nothing has been
        // changed yet when we return.
        const int holders = 1 + (named != frames_.end() && named->second == frame ? 1 : 0);
        if (frame->referenceCount() != holders) return;
    }
    if (!own.empty()) {
        const Texture& texture = *own.front()->texture();
        // Each frame holds its picture once, on top of the cache's own references. With 3 frames
        // and a picture no longer decoding, 1 + 3 = 4 is unused; a fifth reference keeps the
        // atlas.
        if (texture.referenceCount() != textures_.ownReferences(texture) + static_cast<int>(own.size()))
            return;
    }
    for (const Ptr<SpriteFrame>& frame : own) {
        auto named = frames_.find(frame->name());
        if (named == frames_.end() || named->second != frame) continue;
        // A name this atlas took over from another loaded one goes back to the latest such atlas's frame.
        const Ptr<SpriteFrame>* previous = nullptr;
        int latest = 0;
        for (const auto& [file, other] : atlases_) {
            // If atlases 1, 2 and 3 all name a frame and 3 is released, the frame of 2 wins in
            // whatever order the map is walked.
            if (file == plistFile || other.loaded < latest) continue;
            for (const Ptr<SpriteFrame>& candidate : other.frames)
                if (candidate->name() == frame->name()) {
                    previous = &candidate;
                    latest = other.loaded;
                }
        }
        if (previous) {
            named->second = *previous;
        } else {
            frames_.erase(named);
        }
    }
    // Copied because erasing the atlas destroys the string. The atlas must go first: its frames
    // hold the picture, and the texture cache would refuse to release it while they do.
    const std::string texture = atlas->second.texture;
    atlases_.erase(atlas);
    textures_.release(texture);
}

Ptr<SpriteFrame> SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        logWarningOnce("sprite frame not found: " + name);
        return nullptr;
    }
    return it->second;
}

// Pictures stay in the texture cache, and frames held elsewhere live on through their own
// references.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    atlases_.clear();
}

}  // namespace engine
