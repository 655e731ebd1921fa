/*
 * Shares each touch between a menu inside the content and the scroll view's own dragging. The menu
 * sees the start first, and while menuHasTouch_ is set it also gets the moves and the end; leaving
 * the tap distance cancels it for the rest of that touch, even if the finger comes back. The
 * scroll view gets the events either way.
 */
#include "ScrollViewEx.h"

#include "MenuEx.h"
#include "MyScrollSprite.h"
#include "engine/scene/Director.h"

engine::Ptr<ScrollViewEx> ScrollViewEx::create() {
    return create({}, nullptr);
}

engine::Ptr<ScrollViewEx> ScrollViewEx::create(engine::Size viewSize, engine::Ptr<engine::Node> container) {
    return engine::makeInit<ScrollViewEx>(viewSize, std::move(container));
}

void ScrollViewEx::registerWithTouchDispatcher() {
    engine::Director::instance().touchDispatcher().addHandler(this, kRegisteredTouchPriority, true);
}

void ScrollViewEx::setMenu(engine::Ptr<engine::Menu> menu) {
    menu_ = std::move(menu);
    // The flag belongs to the old menu's touch; left set, the new menu would get the rest of a
    // touch it never saw begin.
    menuHasTouch_ = false;
    if (auto* clipped = dynamic_cast<MenuEx*>(menu_.get())) clipped->setClipRect(viewRectInWorld());
}

void ScrollViewEx::setScrollBar(engine::Ptr<MyScrollSprite> bar) {
    bar_ = std::move(bar);
}

bool ScrollViewEx::withinTap(engine::Touch* touch) const {
    return touch->location().distance(touchStart_) < kDragDistance;
}

void ScrollViewEx::cancelMenuTouch(engine::Touch* touch) {
    menuHasTouch_ = false;
    if (menu_) menu_->onTouchCancelled(touch);
}

bool ScrollViewEx::onTouchBegan(engine::Touch* touch) {
    // Keeps the view alive to the end of the call, even if a menu handler drops the last other
    // reference to it.
    engine::Ptr<ScrollViewEx> keep(this);
    touchStart_ = touch->location();
    menuHasTouch_ = menu_ && menu_->onTouchBegan(touch);
    if (bar_) bar_->showScrollBar();
    const bool taken = engine::ScrollView::onTouchBegan(touch);
    // A menu holding a touch that never ends would refuse every later one.
    if (!taken && menuHasTouch_) cancelMenuTouch(touch);
    return taken;
}

void ScrollViewEx::onTouchMoved(engine::Touch* touch) {
    engine::Ptr<ScrollViewEx> keep(this);
    if (menuHasTouch_) {
        if (withinTap(touch)) {
            menu_->onTouchMoved(touch);
        } else {
            cancelMenuTouch(touch);
        }
    }
    engine::ScrollView::onTouchMoved(touch);
}

void ScrollViewEx::onTouchEnded(engine::Touch* touch) {
    engine::Ptr<ScrollViewEx> keep(this);
    if (menuHasTouch_) {
        if (withinTap(touch)) {
            // Cleared first, so the touch no longer counts as held while the menu reacts to its
            // end.
            menuHasTouch_ = false;
            menu_->onTouchEnded(touch);
        } else {
            // Reached when the touch ends too far away and no move event had cancelled it before.
            cancelMenuTouch(touch);
        }
    }
    if (bar_) bar_->removeScrollBar();
    engine::ScrollView::onTouchEnded(touch);
}

void ScrollViewEx::onTouchCancelled(engine::Touch* touch) {
    engine::Ptr<ScrollViewEx> keep(this);
    if (menuHasTouch_) cancelMenuTouch(touch);
    engine::ScrollView::onTouchCancelled(touch);
}
