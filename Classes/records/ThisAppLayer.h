#pragma once
// The read-only card of one bread over the records list: picture, grade, description, price, popularity
// stars, baking-time clocks, number, name and how many the player has made. A back button closes it.
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class ThisAppLayer : public engine::Layer {
  public:
    static constexpr int kTouchPriority = -133;
    static constexpr int kMenuTouchPriority = -134;
    static constexpr int kMenuZOrder = 3;
    static constexpr int kCardTag = 101;
    // The records list adds the card at this z-order.
    static constexpr int kZOrder = 10;

    // The empty card layer with its back button and the first dimming.
    static engine::Ptr<ThisAppLayer> create();
    bool init() override;
    const char* className() const override { return "ThisAppLayer"; }

    // Claims every touch, so the list beneath does not react.
    bool onTouchBegan(engine::Touch*) override { return true; }

    // Fills the card for recipe n and pops it in.
    void setTextAndImage(int recipe);
    // Stars of a recipe by its reputation.
    static int returnMenuStar(int reputation);
    // The back button.
    void removeLayer();

  protected:
    // Made only through create().
    friend struct engine::Creation;
    ThisAppLayer() = default;

  private:
    bool hdScreen_ = false;
};
