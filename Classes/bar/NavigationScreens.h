#pragma once
// The four screens the information bar switches between: how each one's layer is built, how it leaves,
// and how long the bar waits between the tap and the new layer.
#include <span>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class InfomationLayer;

struct NavigationScreen {
    int number;
    // Seconds from the tap to the new layer.
    float switchDelay;
    // Builds the screen's layer under the bar that switches to it; null when it could not be built.
    engine::Ptr<engine::Node> (*create)(InfomationLayer& bar);
    // Exit animation of the screen's layer when it is left; null when it has none.
    void (*removeAnimation)(engine::Node* layer);
    // Pictures the screen opens with, one of each package its pictures come in (null when none).
    const char* leadPictures[2];
};

namespace NavigationScreens {

// The launch hands the bar the screens it switches between (a table that lives as long as the game); the
// bar itself names none of them.
void setScreens(std::span<const NavigationScreen> screens);

// The screen with this number (1 floor, 2 expansion map, 3 shop, 4 other menu), or null.
const NavigationScreen* find(int number);
// Whether the screen's pictures are still on their way (a page fetching them in the background): the bar
// then waits with the switch until they are there.
bool isArriving(const NavigationScreen& screen);

}  // namespace NavigationScreens
