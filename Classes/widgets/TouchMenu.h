#pragma once
// A menu whose items shrink while pressed. The item under the finger follows the finger with no movement
// threshold: releasing over an item activates it, however far the finger travelled, and releasing over
// nothing activates nothing.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Menu.h"

class TouchMenu : public engine::Menu {
  public:
    static constexpr float kPressedScale = 0.9f;

    // A menu of the items, tagged 0, 1, 2 ... in order.
    static engine::Ptr<TouchMenu> createWithArray(const std::vector<engine::Ptr<engine::MenuItem>>& items);
    const char* className() const override { return "TouchMenu"; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // The item under the finger, or null.
    engine::MenuItem* pressedItem() const { return pressed_.get(); }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    TouchMenu() = default;

  private:
    void press(engine::MenuItem* item);
    void letGo();

    engine::Ptr<engine::MenuItem> pressed_;
    bool tracking_ = false;
};
