#pragma once
// Tags of the floor's own nodes that its helpers (the touches, the tutorial, the share button and phone)
// reach as well as the floor. NewMainLayer names each of them again under its own public name.

struct FloorTags {
    FloorTags() = delete;

    // The menu of the eight tray items, each tagged with its tray index.
    static constexpr int kTrayMenu = 8080;
    // The shopkeeper's two figures: the whole one, and the front part shown while bread bakes.
    static constexpr int kShopkeeper = 665;
    static constexpr int kSecondShopkeeper = 666;
    // The share button's background, and the menu holding the share and phone items.
    static constexpr int kShareBackground = 656;
    static constexpr int kButtonMenu = 654;
    static constexpr int kShareItem = 0;  // inside the button menu
    static constexpr int kPhoneItem = 1;  // inside the button menu
    // The flickering phone screen beside the shopkeeper.
    static constexpr int kKeitaiScreen = 7711;
};
