#include "NavigationScreens.h"

#include "AnotherLayer.h"
#include "ButtleLayer.h"
#include "NewMainLayer.h"
#include "ShopLayerBase.h"

namespace {

engine::Ptr<engine::Node> createFloor(InfomationLayer& bar) {
    engine::Ptr<NewMainLayer> floor = NewMainLayer::create();
    if (floor) floor->setInfomationLayer(&bar);
    return floor;
}

engine::Ptr<engine::Node> createButtle(InfomationLayer&) {
    return ButtleLayer::create();
}

void leaveButtle(engine::Node* layer) {
    if (auto* map = dynamic_cast<ButtleLayer*>(layer)) map->removeAnimation();
}

engine::Ptr<engine::Node> createShopTop(InfomationLayer&) {
    return ShopLayerBase::create();
}

void removeShopTop(engine::Node* layer) {
    if (auto* shop = dynamic_cast<ShopLayerBase*>(layer)) shop->removeAnimation();
}

engine::Ptr<engine::Node> createOtherMenu(InfomationLayer&) {
    return AnotherLayer::create();
}

void removeOtherMenu(engine::Node* layer) {
    if (auto* menu = dynamic_cast<AnotherLayer*>(layer)) menu->removeAnimation();
}

constexpr NavigationScreen kScreens[] = {
    {1, 0.2f, &createFloor, nullptr},
    {2, 0.2f, &createButtle, &leaveButtle},
    {3, 0.35f, &createShopTop, &removeShopTop},
    {4, 0.35f, &createOtherMenu, &removeOtherMenu},
};

}  // namespace

namespace NavigationScreens {

const NavigationScreen* find(int number) {
    for (const NavigationScreen& screen : kScreens)
        if (screen.number == number) return &screen;
    return nullptr;
}

}  // namespace NavigationScreens
