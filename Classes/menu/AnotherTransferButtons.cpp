/*
 * Builds the menu that holds the export and import buttons for a save. A small table pairs each
 * button's icon and caption with the flow function it starts, and create() turns each row into an
 * image button that carries its icon and caption as children. Nothing is kept between calls; the
 * caller gets the finished menu.
 */
#include "AnotherTransferButtons.h"

#include <array>

#include "Localize.h"
#include "SaveTransferFlow.h"
#include "SceneAccess.h"
#include "Screen.h"
#include "Sound.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kButtonImage = "AnotherLayer-s-button.png";
constexpr const char* kButtonPressedImage = "AnotherLayer-s-button-hover.png";
struct TransferButton {
    const char* icon;
    LocalizedName caption;
    void (*action)();
};
// The order is the contract: create() adds the items in this order, and kExportButton 0 and
// kImportButton 1 in the header count on it.
const std::array<TransferButton, 2> kButtons{{
    {"AnotherLayer-export.png", SaveTransferFlow::kExportCaption, SaveTransferFlow::exportFromMenu},
    {"AnotherLayer-import.png", SaveTransferFlow::kImportCaption, SaveTransferFlow::importFromMenu},
}};

// Side by side below the round buttons, clear of the navigation bar on both screens.
constexpr float kRowYHD = 0.255f;
constexpr float kRowYShort = 0.25f;
constexpr float kHalfGap = 10;
constexpr float kIconX = 46;
constexpr float kCaptionX = 84;
constexpr float kCaptionRightMargin = 12;
constexpr float kCaptionSize = 26;
constexpr float kSmallestCaptionSize = 16;
constexpr int kPartsZ = 5;
// The same warm brown as the wide buttons' captions.
constexpr engine::Color3B kCaptionColor{92, 58, 30};

}  // namespace

namespace AnotherTransferButtons {

engine::Ptr<engine::Menu> create(bool hdScreen) {
    const engine::Size win = SceneAccess::winSize();
    std::vector<engine::Ptr<engine::MenuItem>> items;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const TransferButton& b = kButtons[i];
        // The handler keeps its own copy of the action pointer, as it runs long after the loop's
        // reference b has gone.
        auto item = engine::MenuItemImage::create(kButtonImage, kButtonPressedImage,
                                                  [action = b.action](engine::Node*) {
                                                      Sound::playerEffect(Sound::kMenuButton);
                                                      action();
                                                  });
        const engine::Size size = item->contentSize();
        // Entry 0 stands left of the middle, the other right. With a button 240 wide the centre
        // lies 120 + 10 = 130 from the middle, which leaves 20 between the two buttons.
        const float side = i == 0 ? -1.0f : 1.0f;
        item->setPosition(win.width / 2 + side * (size.width / 2 + kHalfGap),
                          win.height * (hdScreen ? kRowYHD : kRowYShort));
        auto icon = engine::Sprite::createWithSpriteFrameName(b.icon);
        icon->setPosition(kIconX, size.height / 2);
        item->addChild(icon, kPartsZ);
        auto caption =
            engine::Label::create(Localize::LocalizedString(b.caption), Screen::kFontName, kCaptionSize);
        caption->setColor(kCaptionColor);
        caption->setAnchorPoint({0, 0.5f});
        caption->setPosition(kCaptionX, size.height / 2);
        // The caption starts at 84, past the icon, and stops 12 short of the right edge: 144 are
        // left on a button 240 wide.
        caption->shrinkToFit({size.width - kCaptionX - kCaptionRightMargin, size.height},
                             kSmallestCaptionSize);
        item->addChild(caption, kPartsZ);
        items.push_back(item);
    }
    return engine::Menu::createWithArray(items);
}

}  // namespace AnotherTransferButtons
