#include "NavigationScreens.h"

#include "ButtleLayer.h"
#include "NewMainLayer.h"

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

// The shop top and the other menu join here with their create and removeAnimation.
constexpr NavigationScreen kScreens[] = {
    {1, 0.2f, &createFloor, nullptr},
    {2, 0.2f, &createButtle, &leaveButtle},
    {3, 0.35f, nullptr, nullptr},
    {4, 0.35f, nullptr, nullptr},
};

}  // namespace

namespace NavigationScreens {

const NavigationScreen* find(int number) {
    // The result points into the static table and stays valid for the whole run; find(3) gives the
    // 0.35 second entry, find(5) gives null.
    for (const NavigationScreen& screen : kScreens)
        if (screen.number == number) return &screen;
    return nullptr;
}

}  // namespace NavigationScreens
