#include "NavigationScreens.h"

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

}  // namespace NavigationScreens
