/*
 * Menu items hold a callback and two flags, selected and enabled; sprite items turn those flags
 * into which child image is visible. Every image or flag change in a sprite item ends in
 * updateImagesVisibility, so the picture follows the state. Image items only add the lookup of
 * sprites by name and then use the same init.
 */
#include "engine/input/MenuItem.h"

#include "engine/scene/Director.h"

namespace engine {

bool MenuItem::init(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    // Calling an empty std::function throws, so an item without a callback does nothing.
    if (!enabled_ || !callback_) return;
    // Holds the item through the call, as the callback may remove it from its menu.
    Ptr<Node> keep(this);
    Callback callback = callback_;  // the callback may replace itself
    callback(this);
}

Ptr<MenuItemSprite> MenuItemSprite::create(Ptr<Node> normal, Ptr<Node> selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

Ptr<MenuItemSprite> MenuItemSprite::create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                           Callback callback) {
    Ptr<MenuItemSprite> item(new MenuItemSprite());
    if (!item->init(normal, selected, disabled, std::move(callback))) return nullptr;
    return item;
}

bool MenuItemSprite::init(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled, Callback callback) {
    MenuItem::init(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Ptr<Node>& slot, Ptr<Node> image) {
    // Setting the node already in the slot must not remove and add it again.
    if (slot == image) return;
    // The old image leaves the children before the slot gives up its reference.
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (image) {
        // With its anchor at the lower left, the image exactly covers the item's content rectangle
        // when it is the normal one.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Ptr<Node> image) {
    replaceImage(normal_, image);
    // Clearing the normal image keeps the last size, and with it the touch area.
    if (image) setContentSize(image->contentSize());
}

void MenuItemSprite::setSelectedImage(Ptr<Node> image) {
    replaceImage(selected_, image);
}
void MenuItemSprite::setDisabledImage(Ptr<Node> image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::updateImagesVisibility() {
    // A state without an image of its own falls back to the normal one: a disabled item lacking a
    // disabled image still shows normal_. Being disabled wins over being selected, so at most one
    // slot is visible.
    bool showSelected = isEnabled() && isSelected() && selected_;
    bool showDisabled = !isEnabled() && disabled_;
    if (normal_) normal_->setVisible(!showSelected && !showDisabled);
    if (selected_) selected_->setVisible(showSelected);
    if (disabled_) disabled_->setVisible(showDisabled);
}

void MenuItemSprite::selected() {
    // The base sets the flag first, because updateImagesVisibility reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

std::vector<ShownContent> MenuItemSprite::shownContent() const {
    // Only departures from the resting state are listed; an enabled, unselected item yields an
    // empty list.
    std::vector<ShownContent> shown;
    if (isSelected()) shown.push_back({"selected", "true", true});
    if (!isEnabled()) shown.push_back({"enabled", "false", true});
    return shown;
}

Ptr<Sprite> MenuItemImage::spriteFor(const std::string& name) {
    // An empty name leaves its slot without an image.
    if (name.empty()) return nullptr;
    // Loaded frames are asked first, so a frame takes precedence over an image file of the same
    // name.
    if (Director::instance().spriteFrameCache().hasFrame(name))
        return Sprite::createWithSpriteFrameName(name);
    return Sprite::create(name);
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         MenuItem::Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, MenuItem::Callback callback) {
    Ptr<MenuItemImage> item(new MenuItemImage());
    if (!item->init(spriteFor(normal), spriteFor(selected), spriteFor(disabled), std::move(callback)))
        return nullptr;
    return item;
}

}  // namespace engine
