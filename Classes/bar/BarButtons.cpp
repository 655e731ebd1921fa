/*
 * Builds the four navigation buttons from a table of localised picture keys and sets them side by
 * side, centred on the bar. The returned items share their order with the table and the handlers.
 */
#include "BarButtons.h"

#include "Localize.h"
#include "engine/input/Menu.h"

namespace {

// Localised keys of each button's normal and pressed images, with the English pictures as defaults.
struct NavButton {
    const char* normalKey;
    const char* normalDefault;
    const char* pressedKey;
    const char* pressedDefault;
};
constexpr NavButton kNavButtons[BarButtons::kCount] = {
    {"button1", "button1-en.png", "hbutton1", "button1-hover-en.png"},
    {"button2", "button2-en.png", "hbutton2", "button2-hover-en.png"},
    {"button3", "button3-en.png", "hbutton3", "button3-hover-en.png"},
    {"button4", "button4-en.png", "hbutton4", "button4-hover-en.png"},
};

// The buttons stand this far above the bottom panel's foot.
constexpr float kNavButtonBase = 90;

}  // namespace

std::vector<engine::Ptr<engine::MenuItem>> BarButtons::addTo(engine::Node& bar, float width,
                                                             const Handlers& handlers) {
    std::vector<engine::Ptr<engine::MenuItem>> items;
    for (int i = 0; i < kCount; ++i) {
        const NavButton& b = kNavButtons[i];
        // Copied into the item's callback, so the caller's array need not outlive this call. Each
        // handler must be set: calling an empty std::function throws.
        std::function<void()> handler = handlers[static_cast<size_t>(i)];
        items.push_back(
            engine::MenuItemImage::create(Localize::LocalizedString(b.normalKey, b.normalDefault),
                                          Localize::LocalizedString(b.pressedKey, b.pressedDefault),
                                          [handler](engine::Node*) { handler(); }));
    }
    // The first button's size spaces the whole row. The half height is cut to a whole number: a
    // height of 101 gives 50 + 90 = 140.
    const engine::Size button = items[0]->contentSize();
    const float buttonY = static_cast<float>(static_cast<int>(button.height * 0.5f)) + kNavButtonBase;
    // The offsets run -1.5, -0.5, 0.5 and 1.5 button widths from the middle: on a bar 640 wide
    // with buttons of 160, the centres are 80, 240, 400 and 560.
    for (int i = 0; i < kCount; ++i)
        items[i]->setPosition(width / 2 + (static_cast<float>(i) - 1.5f) * button.width, buttonY);
    auto menu = engine::Menu::createWithArray(items);
    // With the menu at the origin, item positions are also bar positions, which the badges and the
    // lock picture rely on.
    menu->setPosition(0, 0);
    bar.addChild(menu, 0, kMenuTag);
    return items;
}
