#pragma once
// A bar-type progress node: shows the part of a sprite that the percentage uncovers.
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// The uncovered part of a bar as fractions of its size (0..1, origin bottom-left). Along an axis with change
// rate 1 the part grows with the percentage from the midpoint (0: from the low edge, 1: from the high edge,
// 0.5: from the middle outwards); with rate 0 that axis stays full.
Rect progressBarFraction(Vec2 midpoint, Vec2 barChangeRate, float percentage);

class ProgressTimer : public Node {
  public:
    // The sprite is drawn by the timer, not added to the tree.
    static Ptr<ProgressTimer> create(Ptr<Sprite> sprite);
    bool init(Ptr<Sprite> sprite);

    void setMidpoint(Vec2 midpoint) { changeShown(midpoint_, midpoint); }
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) { changeShown(barChangeRate_, rate); }
    Vec2 barChangeRate() const { return barChangeRate_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float percentage() const { return percentage_; }
    Sprite* sprite() const { return sprite_.get(); }

    // The uncovered part in the node's own coordinates.
    Rect visibleRect() const;

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* className() const override { return "ProgressTimer"; }
    std::vector<ShownContent> shownContent() const override;

  protected:
    // Made through create(), which hands out the owning pointer.
    friend struct Creation;
    ProgressTimer() = default;

  private:
    Ptr<Sprite> sprite_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
};

}  // namespace engine
