/*
 * Keeps a locked copy of the country and world buttons in step with the real ones in the map
 * screen's switch menu. init() builds a second menu at the same position, and follow(), run at
 * once, on entering and on each update, moves both locks onto their buttons and shows a lock where
 * its button is hidden. A tap leads to showNotice(), which counts the missing stores at that
 * moment and hangs the banner on the bar.
 */
#include "ButtleMapLocks.h"

#include "ButtleSpots.h"
#include "InfomationLayer.h"
#include "Localize.h"
#include "PopupWindow.h"
#include "SceneAccess.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;

namespace {

// What opens the map: %i is the number of spots of the map before it still without a store.
constexpr LocalizedName kCountryNotice{"countrylocked", "町の全ての場所に出店すると開きます（あと%i店）"};
constexpr LocalizedName kWorldNotice{"worldlocked", "日本の全ての場所に出店すると開きます（あと%i店）"};
constexpr int kCoverZOrder = 1;

// Spots of the map before this one that have no store yet.
int storesMissingBefore(int map) {
    // The map has to be 1 or 2, since no map comes before the town: 1 counts the town's spots, 2
    // the country's.
    const int before = map - 1;
    int missing = 0;
    for (int spot = ButtleSpots::firstSpot(before); spot <= ButtleSpots::lastSpot(before); ++spot)
        if (ButtleSpots::level(spot) < 1) ++missing;
    return missing;
}

// The locks own their menu, so the button's tap never outlives them.
Ptr<engine::MenuItem> lockedButton(ButtleMapLocks& locks, const std::string& image, int map) {
    Ptr<engine::MenuItemImage> item =
        engine::MenuItemImage::create(image, image, [&locks, map](engine::Node*) { locks.showNotice(map); });
    Ptr<engine::Sprite> cover = engine::Sprite::createWithSpriteFrameName(ButtleMapLocks::kLockFrame);
    const engine::Size size = item->contentSize();
    cover->setPosition(size.width / 2, size.height / 2);
    item->addChild(cover, kCoverZOrder);
    return item;
}

}  // namespace

Ptr<ButtleMapLocks> ButtleMapLocks::create(engine::Node* switchMenu, Buttons buttons,
                                           const std::string& countryImage, const std::string& worldImage) {
    return engine::makeInit<ButtleMapLocks>(switchMenu, buttons, countryImage, worldImage);
}

bool ButtleMapLocks::init(engine::Node* switchMenu, Buttons buttons, const std::string& countryImage,
                          const std::string& worldImage) {
    if (!switchMenu) return false;
    // Kept as a plain pointer and read on every update, so the switch menu has to live as long as
    // the locks.
    switchMenu_ = switchMenu;
    buttons_ = buttons;
    // follow() finds the items by the tags 0 and 1, so the country's lock has to come first.
    Ptr<engine::Menu> menu =
        engine::Menu::createWithArray({lockedButton(*this, countryImage, ButtleSpots::kCountry),
                                       lockedButton(*this, worldImage, ButtleSpots::kWorld)});
    menu->setPosition(switchMenu->position());
    addChild(menu, 0, kMenuTag);
    menu_ = menu.get();
    scheduleUpdate();
    follow();
    return true;
}

void ButtleMapLocks::onEnter() {
    engine::Node::onEnter();
    follow();
}

void ButtleMapLocks::update(float) {
    follow();
}

void ButtleMapLocks::follow() {
    const int buttons[] = {buttons_.country, buttons_.world};
    const int locks[] = {kCountryLock, kWorldLock};
    for (int i = 0; i < 2; ++i) {
        engine::Node* button = switchMenu_->getChildByTag(buttons[i]);
        engine::Node* lock = menu_->getChildByTag(locks[i]);
        if (!button || !lock) continue;
        // Both menus share one position, so the button's place fits the lock without conversion.
        lock->setPosition(button->position());
        lock->setVisible(!button->isVisible());
    }
}

std::string ButtleMapLocks::noticeText(int map) {
    std::string text = Localize::LocalizedString(map == ButtleSpots::kWorld ? kWorldNotice : kCountryNotice);
    // With three spots still at level 0, "%i" becomes "3"; a translation without "%i" stays as it
    // is.
    if (const size_t at = text.find("%i"); at != std::string::npos)
        text.replace(at, 2, std::to_string(storesMissingBefore(map)));
    return text;
}

void ButtleMapLocks::showNotice(int map) {
    InfomationLayer* bar = InfomationLayer::ifRunning(bar_);
    // The tag on the bar marks a banner already up, so further taps add none while it stands.
    if (!bar || bar->getChildByTag(InfomationLayer::kLockedNoticeTag)) return;
    Ptr<PopupWindow> notice = PopupWindow::create();
    notice->showLockText(noticeText(map));
    bar->addChild(notice, InfomationLayer::kPopupZOrder, InfomationLayer::kLockedNoticeTag);
}
