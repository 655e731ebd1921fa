/*
 * Turns a numbered frame-name pattern into names, and the names into an animation whose frames
 * come from the cache the caller passes in.
 */
#include "AnimationSprite.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

engine::Ptr<AnimationSprite> AnimationSprite::create() {
    return engine::makeInit<AnimationSprite>();
}

std::string AnimationSprite::frameName(std::string_view pattern, int number) {
    // "%i" is tried only when there is no "%d", and only the first placeholder found is replaced.
    size_t at = pattern.find("%d");
    if (at == std::string_view::npos) at = pattern.find("%i");
    if (at == std::string_view::npos) {
        engine::logWarningOnce("AnimationSprite: frame pattern without a number: " + std::string(pattern));
        return std::string(pattern);
    }
    std::string name(pattern.substr(0, at));
    name += std::to_string(number);
    // Both placeholders are two characters long, hence at + 2: "S-mark00%d.png" with 5 gives
    // "S-mark005.png".
    name += pattern.substr(at + 2);
    return name;
}

engine::Ptr<engine::Animation> AnimationSprite::getAnimation(std::string_view pattern, int count, float delay,
                                                             const engine::SpriteFrameCache& frameCache) {
    std::vector<engine::Ptr<engine::SpriteFrame>> frames;
    // A missing frame (logged by the cache) shows nothing for its time, so the timing stays as designed.
    for (int i = 0; i < count; ++i) frames.emplace_back(frameCache.spriteFrameByName(frameName(pattern, i)));
    auto animation = engine::Animation::create(std::move(frames), delay);
    animation->setRestoreOriginalFrame(true);
    return animation;
}
