/*
 * Keeps a fixed table of the screens behind the navigation buttons, looked up by number: a builder
 * for the layer, an optional exit animation and the delay of the switch. The exit functions are
 * given a plain node and act only when it is the layer type they belong to.
 */
#include "NavigationScreens.h"

#include "AnotherLayer.h"
#include "ButtleLayer.h"
#include "FloorPrefetch.h"
#include "NewMainLayer.h"
#include "ShopLayerBase.h"

namespace {

engine::Ptr<engine::Node> createFloor() {
    return NewMainLayer::create();
}

engine::Ptr<engine::Node> createButtle() {
    // Room is made before the map is built, and its dialogs are prefetched only once there is a
    // map to hand over.
    FloorPrefetch::makeRoomFor(FloorPrefetch::Screen::Map);
    engine::Ptr<ButtleLayer> map = ButtleLayer::create();
    if (map) FloorPrefetch::prefetchDialogs(FloorPrefetch::Screen::Map, *map);
    return map;
}

void leaveButtle(engine::Node* layer) {
    if (auto* map = dynamic_cast<ButtleLayer*>(layer)) map->removeAnimation();
}

engine::Ptr<engine::Node> createShopTop() {
    FloorPrefetch::makeRoomFor(FloorPrefetch::Screen::Shop);
    return ShopLayerBase::create();
}

void removeShopTop(engine::Node* layer) {
    if (auto* shop = dynamic_cast<ShopLayerBase*>(layer)) shop->removeAnimation();
}

engine::Ptr<engine::Node> createOtherMenu() {
    return AnotherLayer::create();
}

void removeOtherMenu(engine::Node* layer) {
    if (auto* menu = dynamic_cast<AnotherLayer*>(layer)) menu->removeAnimation();
}

// The floor has no exit animation, so that pointer is null and has to be checked before it is
// called.
constexpr NavigationScreen kScreens[] = {
    {1, 0.2f, &createFloor, nullptr},
    {2, 0.2f, &createButtle, &leaveButtle},
    {3, 0.35f, &createShopTop, &removeShopTop},
    {4, 0.35f, &createOtherMenu, &removeOtherMenu},
};

}  // namespace

namespace NavigationScreens {

// The result points into the constant table and stays valid for the whole run; an unlisted number
// such as 0 gives null.
const NavigationScreen* find(int number) {
    for (const NavigationScreen& screen : kScreens)
        if (screen.number == number) return &screen;
    return nullptr;
}

}  // namespace NavigationScreens
