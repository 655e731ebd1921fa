#pragma once
// A sprite for the game's looping frame animations (sparkles, shines, grade marks, medal glints, the door).
#include <string_view>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Ref.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

class AnimationSprite : public engine::Sprite {
  public:
    // An empty sprite; the caller sets its frame by atlas frame name.
    static engine::Ptr<AnimationSprite> create();
    const char* className() const override { return "AnimationSprite"; }

    // The frames named by pattern (one "%d" or "%i" for the number) for 0 to count - 1, from frameCache,
    // each shown for delay seconds; the animation ends on the frame the sprite showed before.
    static engine::Ptr<engine::Animation> getAnimation(std::string_view pattern, int count, float delay,
                                                       const engine::SpriteFrameCache& frameCache);
    // The frame name of the pattern for a number.
    static std::string frameName(std::string_view pattern, int number);

  protected:
    // Made only through create().
    friend struct engine::Creation;
    AnimationSprite() = default;
};
