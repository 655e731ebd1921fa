#pragma once
// A vertical list's scroll view that can carry a menu inside its content and a scroll bar beside it. It
// tells a tap from a drag: a touch that moves kDragDistance points or more from where it began scrolls the
// list and activates nothing.
#include "engine/core/Ref.h"
#include "engine/input/Menu.h"
#include "engine/scene/ScrollView.h"

class MyScrollSprite;

class ScrollViewEx : public engine::ScrollView {
  public:
    // Every list view registers here, one touch at a time and swallowing, whatever priority is asked of it.
    static constexpr int kRegisteredTouchPriority = -129;
    static constexpr float kDragDistance = 20;

    // A view with default settings; the caller sets view size, container, place, direction and offset.
    static engine::Ptr<ScrollViewEx> create();
    static engine::Ptr<ScrollViewEx> create(engine::Size viewSize, engine::Ptr<engine::Node> container);
    const char* className() const override { return "ScrollViewEx"; }

    // The menu inside the content that taps go to (may be null). A MenuEx gets the view's current
    // rectangle on screen as its clip rectangle, so call this once the view has its final size and place.
    void setMenu(engine::Ptr<engine::Menu> menu);
    engine::Menu* menu() const { return menu_.get(); }
    // The bar that fades in while the list is touched (may be null).
    void setScrollBar(engine::Ptr<MyScrollSprite> bar);
    MyScrollSprite* scrollBar() const { return bar_.get(); }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

  protected:
    // Made only through create().
    friend struct engine::Creation;
    ScrollViewEx() = default;

  protected:
    void registerWithTouchDispatcher() override;

  private:
    // True while the touch is still within the tap distance of where it began.
    bool withinTap(engine::Touch* touch) const;
    void cancelMenuTouch(engine::Touch* touch);

    engine::Vec2 touchStart_;
    // Held so that a menu or bar removed during a touch is still safe to talk to; neither holds the view.
    engine::Ptr<engine::Menu> menu_;
    engine::Ptr<MyScrollSprite> bar_;
    bool menuHasTouch_ = false;
};
