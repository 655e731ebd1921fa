#pragma once
// The short burst a level-up sets off over the screen showing, beside its banner: golden rays, the new
// level and stars flying out, gone within a second and a half. It takes no touch, so play goes on through
// it.
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class LevelUpCelebration : public engine::Node {
  public:
    // On the screen layer, under the result banners so their texts stay on top.
    static constexpr int kTag = 458;
    static constexpr int kZOrder = 14;
    static constexpr int kLevelLabelTag = 1;
    // Everything is over by then, and the node is gone.
    static constexpr float kSeconds = 1.4f;
    static constexpr int kStars = 8;

    // Celebrates level over screen (a newer burst takes the place of one still showing); with sound, it
    // plays the level-up sound itself, for a level-up whose banner was already standing.
    static void show(engine::Node* screen, int level, bool withSound);
    static engine::Ptr<LevelUpCelebration> create(int level);
    bool init(int level);
    const char* className() const override { return "LevelUpCelebration"; }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    LevelUpCelebration() = default;
};
