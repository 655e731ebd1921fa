/*
 * Checks where a touch begins against the clip rectangle before passing it to the plain menu; a
 * touch accepted inside may later move outside without being refused here.
 */
#include "MenuEx.h"

engine::Ptr<MenuEx> MenuEx::create() {
    return engine::makeInit<MenuEx>();
}

engine::Ptr<MenuEx> MenuEx::createWithArray(const std::vector<engine::Ptr<engine::MenuItem>>& items) {
    engine::Ptr<MenuEx> menu = create();
    if (!menu) return nullptr;
    for (const auto& item : items) menu->addItem(item);
    return menu;
}

bool MenuEx::onTouchBegan(engine::Touch* touch) {
    const bool clips = clipRect_.size.width != 0 && clipRect_.size.height != 0;
    if (clips && !clipRect_.containsPoint(touch->location())) return false;
    return engine::Menu::onTouchBegan(touch);
}
