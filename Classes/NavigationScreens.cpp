#include "NavigationScreens.h"

#include "AnotherLayer.h"
#include "NewMainLayer.h"

namespace {

engine::Ptr<engine::Node> createFloor() {
    return NewMainLayer::create();
}

engine::Ptr<engine::Node> createOtherMenu() {
    return AnotherLayer::create();
}

void removeOtherMenu(engine::Node* layer) {
    if (auto* menu = dynamic_cast<AnotherLayer*>(layer)) menu->removeAnimation();
}

// The expansion map, the shop top and the other menu join here with their create and removeAnimation.
constexpr NavigationScreen kScreens[] = {
    {1, 0.2f, &createFloor, nullptr},
    {2, 0.2f, nullptr, nullptr},
    {3, 0.35f, nullptr, nullptr},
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
