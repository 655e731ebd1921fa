/*
 * Turns one claimed touch into a press on a child item. A touch start that hits an item sets
 * tracking_ and selectedItem_, each move repeats the hit test and shifts the selection, and the
 * end or a cancel clears both. The wheel test uses the same hit test, so touches and wheel agree
 * on what an item covers.
 */
#include "engine/input/Menu.h"

#include "engine/scene/Director.h"

namespace engine {

Ptr<Menu> Menu::create(std::initializer_list<Ptr<MenuItem>> items) {
    Ptr<Menu> menu(new Menu());
    if (!menu->init()) return nullptr;
    for (const Ptr<MenuItem>& item : items) menu->addItem(item);
    return menu;
}

Ptr<Menu> Menu::createWithArray(const std::vector<Ptr<MenuItem>>& items) {
    Ptr<Menu> menu(new Menu());
    if (!menu->init()) return nullptr;
    for (auto& item : items) menu->addItem(item);
    return menu;
}

bool Menu::init() {
    Layer::init();
    setTouchPriority(kDefaultTouchPriority);
    setTouchEnabled(true);
    return true;
}

void Menu::addItem(Ptr<MenuItem> item) {
    if (!item) return;
    addChild(item, 0, nextTag_++);
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding leaves gaps only between children. Two of height 40 with
    // padding 5 give 85, so they land at y 22.5 and -22.5, centred on the menu's origin.
    float height = -padding;
    for (auto& child : children()) height += child->contentSize().height * child->scaleY() + padding;
    float y = height / 2;
    for (auto& child : children()) {
        float h = child->contentSize().height * child->scaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (auto& child : children()) width += child->contentSize().width * child->scaleX() + padding;
    float x = -width / 2;
    for (auto& child : children()) {
        float w = child->contentSize().width * child->scaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(Vec2 worldPoint) const {
    // Later children are drawn on top, so they are asked first.
    const auto& items = children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space lets the unscaled content size serve as the bounds; the
        // edges count as hits.
        Vec2 local = item->convertToNodeSpace(worldPoint);
        Size s = item->contentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one finger is tracked, a second is refused and left to other handlers.
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch->location());
    if (!item) return false;
    tracking_ = true;
    selectedItem_ = Ptr<MenuItem>(item);
    item->selected();
    return true;
}

bool Menu::blocksWheel(Vec2 point) const {
    return enabled_ && isRunning() && isVisibleInTree() && itemForTouch(point);
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* item = itemForTouch(touch->location());
    // Off every item this is null, which deselects but keeps the touch, so the finger can slide
    // back on.
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = Ptr<MenuItem>(item);
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch*) {
    tracking_ = false;
    Ptr<MenuItem> item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    if (!takesRelease()) return;
    // The callback may drop the last other reference to this menu.
    Ptr<Menu> keep(this);
    item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::onExit() {
    // Without this, tracking_ could stay true and block later touches once the menu is entered
    // again.
    onTouchCancelled(nullptr);
    Layer::onExit();
}

}  // namespace engine
