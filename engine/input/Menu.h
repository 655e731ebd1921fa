#pragma once
// A menu: a layer of items that claims a touch starting on one of its visible, enabled items, shows the
// item under the finger selected and activates it on release over it.
#include <vector>

#include "engine/input/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

class Menu : public Layer {
  public:
    static constexpr int kDefaultTouchPriority = -128;

    // The items get the tags 0, 1, 2 ... in order.
    static Ptr<Menu> create(std::initializer_list<Ptr<MenuItem>> items = {});
    static Ptr<Menu> createWithArray(const std::vector<Ptr<MenuItem>>& items);
    bool init() override;

    // Adds an item, tagged with the next number.
    void addItem(Ptr<MenuItem> item);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);
    MenuItem* selectedItem() const { return selectedItem_.get(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;
    // A menu stops the wheel only over an item it would take a touch on.
    bool blocksWheel(Vec2 point) const override;
    const char* className() const override { return "Menu"; }

  protected:
    friend struct Creation;
    Menu() = default;

    // The visible, enabled item under a world point.
    MenuItem* itemForTouch(Vec2 worldPoint) const;
    // A release activates only while the menu can still be touched: one hidden or disabled since the press
    // (a dialog that hid it opened under the finger) lets the press go without acting.
    bool takesRelease() const { return enabled_ && isVisibleInTree(); }

  private:
    bool enabled_ = true;
    int nextTag_ = 0;
    Ptr<MenuItem> selectedItem_;
    bool tracking_ = false;
};

}  // namespace engine
