#include "NavigationScreens.h"

#include "AnotherLayer.h"
#include "ButtleLayer.h"
#include "NewMainLayer.h"
#include "PerformanceLayer.h"
#include "ShopLayerBase.h"
#include "engine/assets/FileUtils.h"

namespace {

engine::Ptr<engine::Node> createFloor() {
    return NewMainLayer::create();
}

engine::Ptr<engine::Node> createButtle() {
    return ButtleLayer::create();
}

void leaveButtle(engine::Node* layer) {
    if (auto* map = dynamic_cast<ButtleLayer*>(layer)) map->removeAnimation();
}

engine::Ptr<engine::Node> createShopTop() {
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

constexpr NavigationScreen kScreens[] = {
    {1, 0.2f, &createFloor, nullptr, {nullptr, nullptr}},
    {2, 0.2f, &createButtle, &leaveButtle, {ButtleLayer::kTownMapImage, nullptr}},
    // The shop's lists and the other menu are drawn with the lists' pictures.
    {3, 0.35f, &createShopTop, &removeShopTop, {ShopLayerBase::kImageAtlas, PerformanceLayer::kUiAtlas}},
    {4, 0.35f, &createOtherMenu, &removeOtherMenu, {PerformanceLayer::kUiAtlas, nullptr}},
};

}  // namespace

namespace NavigationScreens {

const NavigationScreen* find(int number) {
    for (const NavigationScreen& screen : kScreens)
        if (screen.number == number) return &screen;
    return nullptr;
}

bool isArriving(const NavigationScreen& screen) {
    for (const char* picture : screen.leadPictures)
        if (picture && engine::FileUtils::isArriving(picture)) return true;
    return false;
}

}  // namespace NavigationScreens
