/*
 * Lays out the settings card and carries out what its chips choose. The card holds no copy of the
 * settings: choose() writes to Sound or LanguageChoice, and showChoices() reads them back to
 * decide which chips are lit, so it has to run after each write. The item number ties the parts
 * together, as one number picks a chip's place, its text, its lit state and its effect. The opener
 * is told through the callbacks once the card itself is up to date.
 */
#include "SettingsCard.h"

#include <array>

#include "LanguageChoice.h"
#include "Localize.h"
#include "RecipeCardParts.h"
#include "SceneAccess.h"
#include "Sound.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr const char* kChipAtlas = "AnotherLayerUI.plist";
// The back button's frames live with the floor's buttons.
constexpr const char* kBackButtonAtlas = "buttons.plist";

constexpr LocalizedName kTitle{"settingstitle", "設定"};
constexpr LocalizedName kMusicText{"settingsmusic", "音楽"};
constexpr LocalizedName kEffectsText{"settingseffects", "効果音"};
constexpr LocalizedName kLanguageText{"settingslanguage", "言語"};
constexpr LocalizedName kOnText{"settingson", "オン"};
constexpr LocalizedName kOffText{"settingsoff", "オフ"};
constexpr LocalizedName kDeviceText{"settingsdevice", "端末の言語"};
// Each language is named in its own words, so a player who cannot read the other one finds it.
constexpr LocalizedName kEnglishText{"settingsenglish", "English"};
constexpr LocalizedName kJapaneseText{"settingsjapanese", "日本語"};

// Card points: the window is 560 x 600, its origin at the lower left.
constexpr float kWindowY = 0.55f;
constexpr float kTitleY = 545;
constexpr float kTitleSize = 36;
constexpr float kRowTextX = 36;
constexpr float kRowTextSize = 30;
// A row text starts at 36 and so ends by 231, which leaves 89 before the centre of the first
// switch chip at 320.
constexpr float kRowTextWidth = 195;
constexpr float kMusicRowY = 445;
constexpr float kEffectsRowY = 350;
constexpr float kLanguageTextY = 262;
constexpr float kLanguageRowY = 195;
constexpr float kCloseY = 75;
constexpr std::array<float, 2> kSwitchChipX{320, 460};
// Even steps of 175 around 280, the middle of the 560 wide card.
constexpr std::array<float, 3> kLanguageChipX{105, 280, 455};
constexpr float kChipTextSize = 26;
constexpr float kChipTextInset = 12;
constexpr int kTextZ = 5;
constexpr int kDimZ = 0;
constexpr int kWindowZ = 1;
constexpr int kMenuZ = 2;

// Texts on the cream card and chips are set in the warm brown of the outlines.
constexpr engine::Color3B kTextColor{92, 58, 30};

// Only ever shrinks: a text 300 wide with 195 allowed is scaled by 0.65, and one that fits keeps
// its size. The scale works on both axes, so the letters keep their shape.
Ptr<engine::Label> cardText(const std::string& text, float size, Vec2 anchor, float maxWidth) {
    Ptr<engine::Label> label = RecipeCardParts::makeText(text, size, anchor);
    label->setColor(kTextColor);
    const float width = label->contentSize().width;
    if (width > maxWidth) label->setScale(maxWidth / width);
    return label;
}

// The music and effects pairs share their words. The default stands for kJapanese, so a new chip
// needs a case of its own or it would be labelled as Japanese. The reference stays valid, as it
// names a constant of this file.
const LocalizedName& chipName(int tag) {
    switch (tag) {
        case SettingsCard::kMusicOn:
        case SettingsCard::kEffectsOn:
            return kOnText;
        case SettingsCard::kMusicOff:
        case SettingsCard::kEffectsOff:
            return kOffText;
        case SettingsCard::kDeviceLanguage:
            return kDeviceText;
        case SettingsCard::kEnglish:
            return kEnglishText;
        default:
            return kJapaneseText;
    }
}

}  // namespace

Ptr<SettingsCard> SettingsCard::create(Callbacks callbacks) {
    return engine::makeInit<SettingsCard>(std::move(callbacks));
}

bool SettingsCard::init(Callbacks callbacks) {
    if (!engine::Layer::init()) return false;
    callbacks_ = std::move(callbacks);
    engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrameCache();
    // Both atlases are loaded before the chips and the back button are made from their frames.
    frames.addSpriteFramesWithFile(kChipAtlas);
    frames.addSpriteFramesWithFile(kBackButtonAtlas);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    const engine::Size win = SceneAccess::winSize();
    addChild(RecipeCardParts::makeDimmer(), kDimZ);

    Ptr<engine::Sprite> window = engine::Sprite::create(kWindowImage);
    window->setPosition(win.width / 2, kWindowY * win.height);
    addChild(window, kWindowZ);
    const engine::Size card = window->contentSize();
    // The texts and the menu are children of the layer, not of the window, so card points need the
    // window's lower left corner added. A card 560 wide centred at 320 has its corner at x = 40.
    const Vec2 origin{window->position().x - card.width / 2, window->position().y - card.height / 2};
    auto onCard = [&](float x, float y) { return origin + Vec2{x, y}; };

    auto place = [&](const Ptr<engine::Node>& node, Vec2 at) {
        node->setPosition(at);
        addChild(node, kTextZ);
    };
    place(cardText(Localize::LocalizedString(kTitle), kTitleSize, {0.5f, 0.5f}, card.width - 2 * kRowTextX),
          onCard(card.width / 2, kTitleY));
    place(cardText(Localize::LocalizedString(kMusicText), kRowTextSize, {0, 0.5f}, kRowTextWidth),
          onCard(kRowTextX, kMusicRowY));
    place(cardText(Localize::LocalizedString(kEffectsText), kRowTextSize, {0, 0.5f}, kRowTextWidth),
          onCard(kRowTextX, kEffectsRowY));
    place(cardText(Localize::LocalizedString(kLanguageText), kRowTextSize, {0, 0.5f}, kRowTextWidth),
          onCard(kRowTextX, kLanguageTextY));

    // Places in item order, 0 to 6. kClose comes right after the last chip and so doubles as the
    // number of chips; a new chip has to be numbered before it, and this list and the lit one in
    // showChoices() must grow with it.
    const std::array<Vec2, kClose> chipPlaces{
        onCard(kSwitchChipX[0], kMusicRowY),      onCard(kSwitchChipX[1], kMusicRowY),
        onCard(kSwitchChipX[0], kEffectsRowY),    onCard(kSwitchChipX[1], kEffectsRowY),
        onCard(kLanguageChipX[0], kLanguageRowY), onCard(kLanguageChipX[1], kLanguageRowY),
        onCard(kLanguageChipX[2], kLanguageRowY)};
    std::vector<Ptr<engine::MenuItem>> items;
    for (int tag = 0; tag < kClose; ++tag) {
        auto chip = engine::MenuItemImage::create(kChipFrame, kLitChipFrame,
                                                  [this, tag](engine::Node*) { choose(tag); });
        chip->setPosition(chipPlaces[static_cast<size_t>(tag)]);
        const engine::Size size = chip->contentSize();
        // The text is placed in the chip's own coordinates. An inset of 12 on both sides leaves
        // 136 on a chip 160 wide.
        Ptr<engine::Label> text =
            cardText(chipText(tag), kChipTextSize, {0.5f, 0.5f}, size.width - 2 * kChipTextInset);
        text->setPosition(size.width / 2, size.height / 2);
        chip->addChild(text, kTextZ);
        items.push_back(chip);
    }
    auto back = engine::MenuItemImage::create(Localize::LocalizedString(Localize::kBackButton),
                                              Localize::LocalizedString(Localize::kBackButtonPressed),
                                              [this](engine::Node*) { close(); });
    back->setPosition(onCard(card.width / 2, kCloseY));
    // Added after the seven chips, so that it gets place 7, which is kClose.
    items.push_back(back);
    Ptr<engine::Menu> menu = engine::Menu::createWithArray(items);
    // With the menu at the origin, the item places worked out above hold as layer coordinates.
    menu->setPosition(0, 0);
    // The card claims every touch it is offered, so its menu needs a priority ahead of the card's
    // (-134 against -133) for the chips to be pressed at all.
    menu->setTouchPriority(kMenuTouchPriority);
    addChild(menu, kMenuZ, kMenuTag);
    // Comes last, because item() finds the chips through the menu under kMenuTag. Until then every
    // chip shows its unlit image.
    showChoices();
    return true;
}

std::string SettingsCard::chipText(int tag) {
    return Localize::LocalizedString(chipName(tag));
}

// Null when the menu has not been added yet, so callers check the result. The lookup counts on the
// menu numbering its items in the order they were given.
engine::MenuItemSprite* SettingsCard::item(int tag) const {
    engine::Node* menu = getChildByTag(kMenuTag);
    return menu ? menu->childByTag<engine::MenuItemSprite>(tag) : nullptr;
}

void SettingsCard::showChoices() {
    const std::string language = LanguageChoice::current();
    // In item order, like the chip places. Each sound switch fills two entries with opposite
    // values, so exactly one chip of a pair is lit.
    const std::array<bool, kClose> lit{!Sound::musicOff(),
                                       Sound::musicOff(),
                                       !Sound::effectsOff(),
                                       Sound::effectsOff(),
                                       language == LanguageChoice::kDevice,
                                       language == LanguageChoice::kEnglish,
                                       language == LanguageChoice::kJapanese};
    // Swaps the normal image of all seven chips, not just the tapped one, since lighting one also
    // means putting out its neighbour.
    for (int tag = 0; tag < kClose; ++tag)
        if (engine::MenuItemSprite* chip = item(tag))
            chip->setNormalImage(
                engine::MenuItemImage::spriteFor(lit[static_cast<size_t>(tag)] ? kLitChipFrame : kChipFrame));
}

void SettingsCard::choose(int tag) {
    switch (tag) {
        case kMusicOn:
        case kMusicOff:
            Sound::setMusicOff(tag == kMusicOff);
            break;
        case kEffectsOn:
        case kEffectsOff:
            Sound::setEffectsOff(tag == kEffectsOff);
            break;
        // The language chips end here and return early, as they report through a different
        // callback. A tag that is neither English nor Japanese counts as the device's language.
        default: {
            const char* choice = tag == kEnglish    ? LanguageChoice::kEnglish
                                 : tag == kJapanese ? LanguageChoice::kJapanese
                                                    : LanguageChoice::kDevice;
            // Has to be read before choose() stores the new value, or the comparison would find no
            // change.
            const bool changed = LanguageChoice::current() != choice;
            LanguageChoice::choose(choice);
            Sound::playerEffect(Sound::kConfirm);
            showChoices();
            // Called last, once the choice is stored and the chips are lit. Tapping the language
            // already in use plays the sound but does not call the opener.
            if (changed && callbacks_.languageChosen) callbacks_.languageChosen();
            return;
        }
    }
    // The effect after the switch: turning effects on is heard, turning them off is not.
    Sound::playerEffect(Sound::kConfirm);
    showChoices();
    // Called on every tap of a switch chip, even when the setting was already so; an empty
    // callback is skipped.
    if (callbacks_.soundChanged) callbacks_.soundChanged();
}

void SettingsCard::close() {
    Sound::playerEffect(Sound::kConfirm);
    // Removal can give up the last reference to the card while its own method is still running.
    // This one keeps it alive until close() returns.
    Ptr<SettingsCard> keep(this);
    removeFromParent(true);
}
