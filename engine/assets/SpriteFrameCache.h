#pragma once
// Named frames of the loaded sprite atlases (a property list naming a texture and each frame's rectangle).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/SpriteFrame.h"

namespace engine {

class TextureCache;

class SpriteFrameCache {
  public:
    // Atlas textures come from and stay in the given cache.
    explicit SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

    // Loads an atlas once; later calls with the same file do nothing. Returns false (logged) on failure.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    bool isLoaded(const std::string& plistFile) const { return atlases_.count(plistFile) > 0; }
    // Drops an atlas none of whose frames is shown or held any more, frames and picture, so its memory serves
    // the next screen's pictures; one in use or never loaded stays. A later use loads it again.
    void release(const std::string& plistFile);
    // The frame, or null with one log line naming it.
    Ptr<SpriteFrame> spriteFrameByName(const std::string& name) const;
    bool hasFrame(const std::string& name) const { return frames_.count(name) > 0; }
    void addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name) { frames_[name] = std::move(frame); }
    void removeAll();

  private:
    TextureCache& textures_;
    std::unordered_map<std::string, Ptr<SpriteFrame>> frames_;
    // What each loaded atlas brought: its picture's name and its frames, of which a later atlas may have
    // taken some names over; loaded counts the atlases, so that the latest one names a frame again.
    struct Atlas {
        std::string texture;
        std::vector<Ptr<SpriteFrame>> frames;
        int loaded = 0;
    };
    std::unordered_map<std::string, Atlas> atlases_;
    int atlasesLoaded_ = 0;
};

// Parses "{{x,y},{w,h}}" and "{w,h}" as atlases write them.
bool parseRectString(const std::string& text, Rect& out);
bool parseSizeString(const std::string& text, Size& out);

}  // namespace engine
