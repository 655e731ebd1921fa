/*
 * A menu that follows one touch at a time, shrinking the item under the finger and activating it
 * on release. Sliding off an item restores it, and sliding onto another presses that one instead.
 */
#include "TouchMenu.h"

#include "engine/input/Touch.h"

engine::Ptr<TouchMenu> TouchMenu::createWithArray(const std::vector<engine::Ptr<engine::MenuItem>>& items) {
    engine::Ptr<TouchMenu> menu = engine::makeInit<TouchMenu>();
    if (!menu) return nullptr;
    for (const auto& item : items) menu->addItem(item);
    return menu;
}

bool TouchMenu::onTouchBegan(engine::Touch* touch) {
    // Refuses a second touch while one is tracked, so pressed_ has a single owner.
    if (tracking_ || !isEnabled() || !isVisibleInTree()) return false;
    engine::MenuItem* item = itemForTouch(touch->location());
    if (!item) return engine::Menu::onTouchBegan(touch);
    tracking_ = true;
    press(item);
    return true;
}

void TouchMenu::onTouchMoved(engine::Touch* touch) {
    engine::MenuItem* item = itemForTouch(touch->location());
    if (item == pressed_) return;
    letGo();
    if (item) press(item);
}

void TouchMenu::onTouchEnded(engine::Touch*) {
    tracking_ = false;
    // Copied first because letGo clears pressed_; the item regains its size even when the release
    // is not taken.
    engine::Ptr<engine::MenuItem> item = pressed_;
    letGo();
    if (!item || !takesRelease()) return;
    // Activation may drop the last outside reference to this menu, so hold one until it returns.
    engine::Ptr<TouchMenu> keep(this);
    item->activate();
}

void TouchMenu::onTouchCancelled(engine::Touch* touch) {
    tracking_ = false;
    // A cancelled press must not leave its item shrunk.
    letGo();
    engine::Menu::onTouchCancelled(touch);
}

void TouchMenu::press(engine::MenuItem* item) {
    pressed_ = engine::Ptr<engine::MenuItem>(item);
    item->selected();
    item->setScale(kPressedScale);
}

void TouchMenu::letGo() {
    if (!pressed_) return;
    pressed_->unselected();
    pressed_->setScale(1.0f);
    pressed_ = nullptr;
}
