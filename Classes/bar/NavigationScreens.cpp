#include "NavigationScreens.h"

#include "engine/assets/FileUtils.h"

namespace {

// The launch's table; empty until it hands one.
std::span<const NavigationScreen> gScreens;

}  // namespace

namespace NavigationScreens {

void setScreens(std::span<const NavigationScreen> screens) {
    gScreens = screens;
}

const NavigationScreen* find(int number) {
    for (const NavigationScreen& screen : gScreens)
        if (screen.number == number) return &screen;
    return nullptr;
}

bool isArriving(const NavigationScreen& screen) {
    for (const char* picture : screen.leadPictures)
        if (picture && engine::FileUtils::isArriving(picture)) return true;
    return false;
}

}  // namespace NavigationScreens
