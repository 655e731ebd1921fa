/*
 * Builds a menu screen with its board and buttons one screen width outside their resting places,
 * then slides them in; removeAnimation() slides them out. The slides are relative moves, so
 * setStartPositon() must put everything back outside before startAnimation() can run again. Later
 * methods find the board, the buttons and the transfer row by tag and skip what is not there. The
 * records list and the review dialog are added to the running scene, the settings card to this
 * layer, and a language choice replaces the whole layer along with the bar.
 */
#include "AnotherLayer.h"

#include <array>
#include <string>

#include "AnotherTransferButtons.h"
#include "AppLinks.h"
#include "InfomationLayer.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "PerformanceLayer.h"
#include "SaveData.h"
#include "SceneAccess.h"
#include "Screen.h"
#include "SettingsCard.h"
#include "Sound.h"
#include "TrophyLayer.h"
#include "YesnoLayer.h"
#include "engine/action/Actions.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using engine::DelayTime;
using engine::MoveBy;
using engine::Ptr;
using engine::Sequence;
using NativeExt::NativeCodeController;
using SceneAccess::winSize;

namespace {

constexpr const char* kUiAtlas = "AnotherLayerUI.plist";
constexpr const char* kLanguageRebuildKey = "languageChosen";
constexpr const char* kBackdropImage = "ShopLayer-bg2.png";
constexpr LocalizedName kBoardFrame{"menuboard", "AnotherLayer-bord.png"};

// One button: its picture (the pressed one adds "-hover"), where it rests as a fraction of the screen plus
// a sideways offset in points, and for the two wide buttons a caption and an icon.
struct Button {
    const char* normal;
    const char* pressed;
    float xOffset;
    float y;
    // A null key means no caption; init() tests the key, not the text.
    LocalizedName caption;
    const char* icon;
};
constexpr LocalizedName kTrophyCaption{"anotherbutton1", "トロフィー"};
constexpr LocalizedName kRecordsCaption{"anotherbutton2", "これまでの実績"};
constexpr LocalizedName kNoCaption{nullptr, nullptr};
// The order is shared: entry i belongs to actions[i] in init() and to button(i) in the slides, and
// kSoundButton indexes this table too. Moving a row means moving its action and its index
// constant.
constexpr std::array<Button, AnotherLayer::kButtonCount> kButtons{{
    {"AnotherLayer-button.png", "AnotherLayer-button-hover.png", 0, 0.7f, kTrophyCaption,
     "AnotherLayer-trophy.png"},
    {"AnotherLayer-button.png", "AnotherLayer-button-hover.png", 0, 0.56f, kRecordsCaption,
     "AnotherLayer-pan.png"},
    {"AnotherLayer-m-button.png", "AnotherLayer-m-button-hover.png", 190, 0.4f, kNoCaption, nullptr},
    {"AnotherLayer-f-button.png", "AnotherLayer-f-button-hover.png", -190, 0.4f, kNoCaption, nullptr},
    {"AnotherLayer-r-button.png", "AnotherLayer-r-button-hover.png", 0, 0.4f, kNoCaption, nullptr},
}};

constexpr float kBoardYHD = 0.85f;
constexpr float kBoardYShort = 0.825f;
constexpr float kCaptionSize = 32;
constexpr float kCaptionInset = 50;
constexpr float kIconInset = 100;
constexpr float kCaptionYHD = 0.5f;
constexpr float kCaptionYShort = 0.4f;
// A fraction of the trophy button's size: on a button 300 by 100 the badge sits at 270, 80, near
// the upper right corner.
constexpr engine::Vec2 kBadgePlace{0.9f, 0.8f};
constexpr float kBadgeScale = 1.5f;
constexpr int kButtonPartsZ = 5;
constexpr int kBoardZ = 5;
constexpr int kBackdropZ = 0;

constexpr float kSlideDuration = 0.2f;
// Button i waits i times this long. With five buttons the last starts at 0.2 s and the transfer
// row at 0.25 s, so the entry is over after 0.45 s.
constexpr float kEntryStagger = 0.05f;
// Half the entry stagger: the transfer row starts at 0.125 s and the exit is over after 0.325 s.
constexpr float kExitStagger = 0.025f;

// The captions stand on the cream buttons, so they are set in the warm brown of the outlines.
constexpr engine::Color3B kCaptionColor{92, 58, 30};

// The resting x, without the off-screen shift. On a screen 640 wide the offsets 190 and -190 give
// 510 and 130.
float homeX(const Button& b) {
    return winSize().width / 2 + b.xOffset;
}

}  // namespace

// Static and without arguments, so showTrophy() can hand it on as a plain function that builds a
// new menu.
Ptr<engine::Scene> AnotherLayer::scene() {
    SaveData::saveInt(SaveData::kLayerNum, kLayerNum);
    return InfomationLayer::sceneWith(create());
}

Ptr<AnotherLayer> AnotherLayer::create() {
    return engine::makeInit<AnotherLayer>();
}

bool AnotherLayer::init() {
    if (!engine::Layer::init()) return false;
    SaveData::saveInt(SaveData::kLayerNum, kLayerNum);
    hdScreen_ = Screen::isHD();
    // Sprites made by frame name need their atlas in the cache, so this comes before the board and
    // the icons.
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(kUiAtlas);
    const engine::Size win = winSize();

    auto backdrop = engine::Sprite::create(kBackdropImage);
    backdrop->setPosition(win.width / 2, backdrop->contentSize().height * 2 / 3);
    // Added without a tag: the slides leave the backdrop where it is.
    addChild(backdrop, kBackdropZ);

    auto board = engine::Sprite::createWithSpriteFrameName(Localize::LocalizedString(kBoardFrame));
    // One screen width left of its resting place, where its left edge meets the screen's. A board
    // 400 wide on a 640 screen starts at -440 and slides to 200.
    board->setPosition(board->contentSize().width / 2 - win.width,
                       win.height * (hdScreen_ ? kBoardYHD : kBoardYShort));
    addChild(board, kBoardZ, kBoardTag);

    using Action = void (AnotherLayer::*)();
    // Must follow the row order of kButtons; the loop below pairs the two by index.
    constexpr std::array<Action, kButtonCount> actions{
        &AnotherLayer::showTrophy, &AnotherLayer::showYourperform, &AnotherLayer::showSettings,
        &AnotherLayer::showFacebook, &AnotherLayer::showReviewWindow};
    std::vector<Ptr<engine::MenuItem>> items;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const Button& b = kButtons[i];
        const Action action = actions[i];
        // The action is captured by value because it is local to one pass of the loop, while the
        // callback runs long after.
        auto item = engine::MenuItemImage::create(b.normal, b.pressed, [this, action](engine::Node*) {
            Sound::playerEffect(Sound::kMenuButton);
            (this->*action)();
        });
        // One screen width right of home; startAnimation() takes exactly that width off again.
        item->setPosition(homeX(b) + win.width, b.y * win.height);
        const engine::Size size = item->contentSize();
        if (b.caption.key) {
            auto caption =
                engine::Label::create(Localize::LocalizedString(b.caption), Screen::kFontName, kCaptionSize);
            caption->setColor(kCaptionColor);
            // Anchored at its left edge, so captions begin at the same x however long the
            // translated text is. On a button 300 wide the text starts at 100 and the icon is
            // placed at 50.
            caption->setAnchorPoint({0, 0.5f});
            caption->setPosition(size.width / 2 - kCaptionInset,
                                 size.height * (hdScreen_ ? kCaptionYHD : kCaptionYShort));
            item->addChild(caption, kButtonPartsZ);
        }
        if (b.icon) {
            auto icon = engine::Sprite::createWithSpriteFrameName(b.icon);
            icon->setPosition(size.width / 2 - kIconInset, size.height / 2);
            item->addChild(icon, kButtonPartsZ);
        }
        items.push_back(item);
    }
    auto menu = engine::Menu::createWithArray(items);
    // With the menu at the origin, the item positions can be read as screen positions.
    menu->setPosition(0, 0);
    addChild(menu, kMenuZOrder, kMenuTag);
    // Off screen to the right as the other buttons are; it slides in after them, as a whole.
    auto transfer = AnotherTransferButtons::create(hdScreen_);
    transfer->setPosition(win.width, 0);
    addChild(transfer, kMenuZOrder, AnotherTransferButtons::kMenuTag);
    // Needs the menu to be attached already: button() finds the item through the menu's tag and
    // would return null before that.
    showSoundState(Sound::musicOff() && Sound::effectsOff());

    // The flag is only read here, so the badge appears on each new menu for as long as the flag
    // stays set.
    if (SaveData::loadBool(SaveData::kPochi3)) {
        if (engine::MenuItemSprite* trophy = button(kTrophyButton)) {
            auto badge =
                engine::Sprite::createWithSpriteFrameName(Localize::LocalizedString(Localize::kNewMark));
            const engine::Size size = trophy->contentSize();
            badge->setPosition(size.width * kBadgePlace.x, size.height * kBadgePlace.y);
            badge->setScale(kBadgeScale);
            trophy->addChild(badge, kButtonPartsZ, kBadgeTag);
        }
    }

    // Comes last because it looks up by tag the nodes added above.
    startAnimation();
    return true;
}

// Null when the menu is not attached, so callers test the result.
engine::MenuItemSprite* AnotherLayer::button(int item) const {
    engine::Node* menu = getChildByTag(kMenuTag);
    return menu ? menu->childByTag<engine::MenuItemSprite>(item) : nullptr;
}

// Expects everything at the starting places. The moves are relative, so a second run without
// setStartPositon() would carry the board a screen width too far right and the buttons as far too
// left.
void AnotherLayer::startAnimation() {
    const float w = winSize().width;
    if (engine::Node* board = getChildByTag(kBoardTag))
        board->runAction(MoveBy::create(kSlideDuration, {w, 0}));
    for (int i = 0; i < kButtonCount; ++i)
        if (engine::MenuItemSprite* item = button(i))
            item->runAction(Sequence::create({DelayTime::create(kEntryStagger * static_cast<float>(i)),
                                              MoveBy::create(kSlideDuration, {-w, 0})}));
    if (engine::Node* transfer = getChildByTag(AnotherTransferButtons::kMenuTag))
        transfer->runAction(Sequence::create(
            {DelayTime::create(kEntryStagger * kButtonCount), MoveBy::create(kSlideDuration, {-w, 0})}));
    NativeCodeController::controlAdfuriIcon2(NativeCodeController::kShowAds);
}

// The board leaves the way it came, but the buttons go on to the left instead of returning to the
// right. Only the positions change; taking the layer out of its parent is left to removeLayer().
void AnotherLayer::removeAnimation() {
    const float w = winSize().width;
    if (engine::Node* board = getChildByTag(kBoardTag))
        board->runAction(MoveBy::create(kSlideDuration, {-w, 0}));
    for (int i = 0; i < kButtonCount; ++i)
        if (engine::MenuItemSprite* item = button(i))
            item->runAction(Sequence::create({DelayTime::create(kExitStagger * static_cast<float>(i)),
                                              MoveBy::create(kSlideDuration, {-w, 0})}));
    if (engine::Node* transfer = getChildByTag(AnotherTransferButtons::kMenuTag))
        transfer->runAction(Sequence::create(
            {DelayTime::create(kExitStagger * kButtonCount), MoveBy::create(kSlideDuration, {-w, 0})}));
    NativeCodeController::controlAdfuriIcon2(NativeCodeController::kHideAds);
}

// Sets x outright, so it works from any point of a slide. The slides never change y, so the
// current y is kept.
void AnotherLayer::setStartPositon() {
    const float w = winSize().width;
    if (engine::Node* board = getChildByTag(kBoardTag)) {
        // A slide still running would go on shifting the board after it has been placed, so it is
        // stopped first; the same holds for the buttons and the transfer row.
        board->stopAllActions();
        board->setPosition(board->contentSize().width / 2 - w, board->position().y);
    }
    for (int i = 0; i < kButtonCount; ++i) {
        if (engine::MenuItemSprite* item = button(i)) {
            item->stopAllActions();
            item->setPosition(homeX(kButtons[static_cast<size_t>(i)]) + w, item->position().y);
        }
    }
    if (engine::Node* transfer = getChildByTag(AnotherTransferButtons::kMenuTag)) {
        transfer->stopAllActions();
        transfer->setPosition(w, 0);
    }
    NativeCodeController::controlAdfuriIcon2(NativeCodeController::kShowAds);
}

// This may drop the last reference to the layer, so nothing may use its members afterwards.
void AnotherLayer::removeLayer() {
    removeFromParent(true);
}

void AnotherLayer::showTrophy() {
    NativeCodeController::controlAdfuriIcon2(NativeCodeController::kHideAds);
    // Replacing the scene takes this layer away with it, so the trophy book is given the function
    // that builds a new menu rather than this one.
    if (Ptr<engine::Scene> book = TrophyLayer::scene(&AnotherLayer::scene))
        engine::Director::instance().replaceScene(book);
}

// The list lies over the menu in the running scene. The menu waits off screen meanwhile and slides
// in again when the list closes.
void AnotherLayer::showYourperform() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return;
    Ptr<PerformanceLayer> list = PerformanceLayer::create();
    if (!list) return;
    scene->addChild(list, PerformanceLayer::kZOrder, PerformanceLayer::kTag);
    // The callback holds a counted reference, so the layer still exists when the list closes, even
    // if it has left the scene by then; the check inside then decides whether to slide.
    Ptr<AnotherLayer> self(this);
    list->setOnClosed([self] {
        if (SceneAccess::showsUnder(*self, InfomationLayer::kScreenLayerTag)) self->startAnimation();
    });
    list->setPerBg(PerformanceLayer::kRecordsMode);
    setStartPositon();
    // Must follow setStartPositon(), which itself sends kShowAds; in the other order the icon
    // would be left showing over the list.
    NativeCodeController::controlAdfuriIcon2(NativeCodeController::kHideAds);
}

void AnotherLayer::showSettings() {
    // A card already open is kept, so a second tap does not stack another on it.
    if (getChildByTag(SettingsCard::kTag)) return;
    SettingsCard::Callbacks callbacks;
    callbacks.soundChanged = [this] { showSoundState(Sound::musicOff() && Sound::effectsOff()); };
    // Captures nothing, because the rebuild it starts removes this very layer.
    callbacks.languageChosen = [] { showAgainInLanguage(); };
    if (Ptr<SettingsCard> card = SettingsCard::create(std::move(callbacks)))
        addChild(card, SettingsCard::kZOrder, SettingsCard::kTag);
}

// Texts and localized pictures are chosen when the nodes are created, so a new language needs a
// new menu and bar. The work is put off with a delay of 0 because the call comes from the card's
// own callback, and removing the card there would destroy it while it is still running.
void AnotherLayer::showAgainInLanguage() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return;
    // The schedule belongs to the scene, which outlives the menu and the card it replaces.
    scene->scheduleOnce(
        [scene](float) {
            // Runs while the old bar is still in the scene, before the removal below.
            InfomationLayer::finishPendingCounts();
            // The old bar and menu go before the new ones are added: both pairs use the same tags,
            // and a later removal by tag could hit the new node.
            scene->removeChildByTag(InfomationLayer::kInfomationLayerTag, true);
            scene->removeChildByTag(InfomationLayer::kScreenLayerTag, true);
            Ptr<AnotherLayer> menu = create();
            if (!menu) return;
            scene->addChild(menu, InfomationLayer::kScreenLayerZOrder, InfomationLayer::kScreenLayerTag);
            if (Ptr<InfomationLayer> bar = InfomationLayer::create())
                scene->addChild(bar, InfomationLayer::kInfomationLayerZOrder,
                                InfomationLayer::kInfomationLayerTag);
            // Opens the card again on the new menu, so the player is back where the language was
            // chosen.
            menu->showSettings();
        },
        0, kLanguageRebuildKey);
}

// The pressed picture doubles as the sign for silence. Callers pass true only when music and
// effects are both off; with just one of them off the button keeps its normal picture.
void AnotherLayer::showSoundState(bool off) {
    engine::MenuItemSprite* item = button(kSoundButton);
    if (!item) return;
    const Button& b = kButtons[kSoundButton];
    item->setNormalImage(engine::MenuItemImage::spriteFor(off ? b.pressed : b.normal));
}

void AnotherLayer::showFacebook() {
    NativeCodeController::showInternet(AppLinks::kMakerPage);
}

// The dialog goes on the running scene, and the menu stays in place beneath it, unlike in
// showYourperform(), which moves the menu off screen.
void AnotherLayer::showReviewWindow() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return;
    Ptr<YesnoLayer> dialog = YesnoLayer::create();
    if (!dialog) return;
    scene->addChild(dialog, YesnoLayer::kZOrder);
    dialog->showReviewWindow();
    NativeCodeController::controlAdfuriIcon2(NativeCodeController::kHideAds);
}
