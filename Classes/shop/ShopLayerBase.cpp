/*
 * Builds the shop's top screen with its title board and section items parked off screen, then
 * slides them in. A tap on a section opens a ShopLayer list in the running scene, shows that
 * section's background and puts the board and items back at their starting places. The list
 * reports back through two callbacks: one restores the plain background as it starts to close, the
 * other slides the menu in again once it has gone. The slides are relative moves, so
 * startAnimation() is right only when everything stands at its starting place, which init() and
 * setStarPositon() see to.
 */
#include "ShopLayerBase.h"

#include <array>

#include "InfomationLayer.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "SaveData.h"
#include "SceneAccess.h"
#include "Screen.h"
#include "ShopLayer.h"
#include "Sound.h"
#include "TouchMenu.h"
#include "TutorialWindow.h"
#include "engine/action/Actions.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"

using engine::MoveBy;
using engine::Ptr;
using NativeExt::NativeCodeController;
using SceneAccess::winSize;

namespace {

constexpr LocalizedName kBoardFrame{"shopboard", "ShopLayer-top-bord.png"};

// The section items in menu order, with their heights as fractions of the screen.
struct Section {
    LocalizedName image;
    float y;
};
// The order matters: init() compares an entry's index with kRecipiItem to choose the section that
// a tap opens.
constexpr std::array<Section, 2> kSections{{
    {{"shopmenu1", "ShopLayer-top-menu1.png"}, 0.65f},
    {{"shopmenu2", "ShopLayer-top-menu2.png"}, 0.45f},
}};

constexpr float kBoardYHD = 0.85f;
constexpr float kBoardYShort = 0.825f;
// Off screen to the right, as a multiple of the screen width.
constexpr float kItemsOffX = 1.5f;
// Fractions of the recipe item's own size, not of the screen: on an item of 400 x 100 the mark
// stands at (360, 80).
constexpr float kNewMarkX = 0.9f;
constexpr float kNewMarkY = 0.8f;
constexpr float kNewMarkScale = 1.5f;

constexpr float kSlideSeconds = 0.2f;
// Delay for each place in the menu: the second item starts 0.1 s after the first, so sliding in
// takes 0.3 s in all, and sliding out, with the shorter delay, 0.25 s.
constexpr float kItemInDelay = 0.1f;
constexpr float kItemOutDelay = 0.05f;
// The board leaves by a fixed distance, whatever the screen width.
constexpr float kBoardOutDistance = 320;

constexpr int kMainBackgroundZ = 0;
constexpr int kSectionBackgroundZ = 1;
constexpr int kMenuZ = 2;
constexpr int kBoardZ = 5;
// Orders the list among the scene's children, unlike the background, menu and board values, which
// order this layer's own children.
constexpr int kListZ = 3;
constexpr int kInfomationLayerZ = 5;

}  // namespace

Ptr<engine::Scene> ShopLayerBase::scene() {
    SaveData::saveInt(SaveData::kLayerNum, kLayerNum);
    return InfomationLayer::sceneWith(create(), kInfomationLayerZ);
}

Ptr<ShopLayerBase> ShopLayerBase::create(InfomationLayer* bar) {
    return engine::makeInit<ShopLayerBase>(bar);
}

bool ShopLayerBase::init(InfomationLayer* bar) {
    if (!engine::Layer::init()) return false;
    // Must come before the tutorial is set up below, which is handed bar_.
    setInfomationLayer(bar);
    // Saved here as well as in scene(), so that a layer made straight through create() records the
    // number too.
    SaveData::saveInt(SaveData::kLayerNum, kLayerNum);
    auto& frames = engine::Director::instance().spriteFrameCache();
    // Loaded before the board and the new mark are made, as both look up their pictures by frame
    // name.
    frames.addSpriteFramesWithFile(kUiAtlas);
    frames.addSpriteFramesWithFile(kImageAtlas);
    const engine::Size win = winSize();
    hdScreen_ = Screen::isHD();

    Ptr<engine::Sprite> main = engine::Sprite::create(kMainBackgroundImage);
    main->setPosition(win.width / 2, 2 * main->contentSize().height / 3);
    addChild(main, kMainBackgroundZ);
    mainBackground_ = main.get();
    Ptr<engine::Sprite> recipi = engine::Sprite::create(kRecipiBackgroundImage);
    recipi->setPosition(win.width / 2, win.height / 2);
    recipi->setVisible(false);
    addChild(recipi, kSectionBackgroundZ, kRecipiBackgroundTag);
    recipiBackground_ = recipi.get();
    Ptr<engine::Sprite> dougu = engine::Sprite::create(kDouguBackgroundImage);
    dougu->setPosition(win.width / 2, win.height / 2);
    dougu->setVisible(false);
    addChild(dougu, kSectionBackgroundZ, kDouguBackgroundTag);
    douguBackground_ = dougu.get();

    Ptr<engine::Sprite> board =
        engine::Sprite::createWithSpriteFrameName(Localize::LocalizedString(kBoardFrame));
    // One screen width left of its resting place: with a board 400 wide on a screen of 640 it
    // starts at x = -440, and startAnimation() brings it to 200.
    board->setPosition(board->contentSize().width / 2 - win.width,
                       win.height * (hdScreen_ ? kBoardYHD : kBoardYShort));
    addChild(board, kBoardZ, kBoardTag);

    std::vector<Ptr<engine::MenuItem>> items;
    for (size_t i = 0; i < kSections.size(); ++i) {
        // The handler captures a plain this: the item belongs to a menu that this layer owns, so a
        // counted pointer would form a cycle and keep the layer alive.
        auto item = engine::MenuItemImage::create(Localize::LocalizedString(kSections[i].image),
                                                  Localize::LocalizedString(kSections[i].image),
                                                  [this, i](engine::Node*) {
                                                      if (i == kRecipiItem) {
                                                          touchRecipi();
                                                      } else {
                                                          touchDougu();
                                                      }
                                                  });
        // On a screen 640 wide the items start at x = 960 and the slide of one width brings them
        // to 320, the middle.
        item->setPosition(kItemsOffX * win.width, kSections[i].y * win.height);
        items.push_back(item);
    }
    Ptr<TouchMenu> menu = TouchMenu::createWithArray(items);
    if (!menu) return false;
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ, kMenuTag);

    if (SaveData::loadBool(SaveData::kPochi2)) {
        engine::MenuItem* recipiItem = items[kRecipiItem].get();
        Ptr<engine::Sprite> mark =
            engine::Sprite::createWithSpriteFrameName(Localize::LocalizedString(Localize::kNewMark));
        const engine::Size s = recipiItem->contentSize();
        mark->setPosition(kNewMarkX * s.width, kNewMarkY * s.height);
        mark->setScale(kNewMarkScale);
        // A child of the item, so it slides along with it; touchRecipi() removes it by its tag.
        recipiItem->addChild(mark, 0, kNewMarkTag);
    }

    // Each branch leads to a single startAnimation(). A second call without setStarPositon() in
    // between would move everything a further screen width.
    if (SaveData::loadBool(SaveData::kTutorial2)) {
        startAnimation();
    } else if (Ptr<TutorialWindow> tutorial = TutorialWindow::create()) {
        // The tutorial window slides the menu in when it closes.
        addChild(tutorial, kTutorialZOrder);
        // Set before the tutorial is started, so that the closing callback is already in place
        // whenever the window closes.
        tutorial->setOnClosed([this] { startAnimation(); });
        tutorial->initSetTutorial(TutorialWindow::kShopTopMode, bar_.get());
    } else {
        startAnimation();
    }
    return true;
}

// Sets absolute x positions and keeps each y, so repeating it does no harm. It undoes the slide at
// once, without animation, readying the board and items for the next startAnimation().
void ShopLayerBase::setStarPositon() {
    const engine::Size win = winSize();
    if (engine::Node* menu = getChildByTag(kMenuTag))
        for (const auto& item : menu->children())
            item->setPosition(kItemsOffX * win.width, item->position().y);
    if (engine::Node* board = getChildByTag(kBoardTag))
        board->setPosition(board->contentSize().width / 2 - win.width, board->position().y);
    NativeCodeController::controlAdfuriIcon2(NativeCodeController::kHideAds);
}

void ShopLayerBase::startAnimation() {
    const float w = winSize().width;
    if (engine::Node* board = getChildByTag(kBoardTag))
        board->runAction(MoveBy::create(kSlideSeconds, {w, 0}));
    if (engine::Node* menu = getChildByTag(kMenuTag)) {
        int i = 0;
        for (const auto& item : menu->children())
            item->runAction(
                engine::Sequence::create({engine::DelayTime::create(kItemInDelay * static_cast<float>(i++)),
                                          MoveBy::create(kSlideSeconds, {-w, 0})}));
    }
    NativeCodeController::controlAdfuriIcon2(NativeCodeController::kShowAds);
}

// Items carry on to the left instead of returning: on a screen 640 wide they go from x = 320 to
// -320. That is not where startAnimation() expects them, and the menu stays disabled, so this is
// for leaving the screen, not for opening a list.
void ShopLayerBase::removeAnimation() {
    const float w = winSize().width;
    if (engine::Node* board = getChildByTag(kBoardTag))
        board->runAction(MoveBy::create(kSlideSeconds, {-kBoardOutDistance, 0}));
    if (auto* menu = childByTag<engine::Menu>(kMenuTag)) {
        // The screen is going: a section tapped on the way out would leave its list over the next screen.
        menu->setEnabled(false);
        int i = 0;
        for (const auto& item : menu->children())
            item->runAction(
                engine::Sequence::create({engine::DelayTime::create(kItemOutDelay * static_cast<float>(i++)),
                                          MoveBy::create(kSlideSeconds, {-w, 0})}));
    }
    NativeCodeController::controlAdfuriIcon2(NativeCodeController::kHideAds);
}

void ShopLayerBase::removeSclloer() {
    if (mainBackground_) mainBackground_->setVisible(true);
    // 0 stands for no section and hides both backgrounds, so neither background tag may be 0.
    showSectionBackground(0);
}

void ShopLayerBase::playButtonSound() {
    Sound::playerEffect(Sound::kMenuButton);
}

// Returns null when there is no running scene or the list can't be made. Otherwise the scene owns
// the list, which keeps the plain pointer valid after the local Ptr goes. The bar and callbacks
// are set before the caller opens a section, which may already need them.
ShopLayer* ShopLayerBase::openList() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    Ptr<ShopLayer> list = ShopLayer::create();
    if (!scene || !list) return nullptr;
    scene->addChild(list, kListZ, ShopLayer::kTag);
    list->setInfomationLayer(bar_.get());
    // The top answers only while it is still the screen shown; a switch may have taken it away.
    Ptr<ShopLayerBase> self(this);
    // The captured Ptr keeps this layer alive for as long as the list holds the callbacks, so they
    // can still run after a screen switch has removed the layer; isShownScreen() then makes them
    // do nothing.
    list->setOpener(
        [self] {
            if (self->isShownScreen()) self->removeSclloer();
        },
        [self] {
            if (self->isShownScreen()) self->startAnimation();
        });
    return list.get();
}

// The layer has to be added to the scene under kScreenLayerTag. With another tag the list's
// callbacks would do nothing, and the menu would stay off screen after a list closes.
bool ShopLayerBase::isShownScreen() const {
    return isRunning() && parent() == engine::Director::instance().runningScene() &&
           tag() == InfomationLayer::kScreenLayerTag;
}

void ShopLayerBase::touchRecipi() {
    playButtonSound();
    if (ShopLayer* list = openList()) list->touchRecipi();
    showSectionBackground(kRecipiBackgroundTag);
    setStarPositon();
    // Finds the item by tag where init() used its index, so the menu's tags must match the order
    // of kSections.
    if (engine::Node* menu = getChildByTag(kMenuTag))
        if (engine::Node* item = menu->getChildByTag(kRecipiItem)) item->removeChildByTag(kNewMarkTag, true);
}

void ShopLayerBase::touchDougu() {
    playButtonSound();
    if (ShopLayer* list = openList()) list->touchDougu();
    showSectionBackground(kDouguBackgroundTag);
    setStarPositon();
}

// Sets both backgrounds on every call, so showing one section hides the other.
void ShopLayerBase::showSectionBackground(int tag) {
    if (recipiBackground_) recipiBackground_->setVisible(tag == kRecipiBackgroundTag);
    if (douguBackground_) douguBackground_->setVisible(tag == kDouguBackgroundTag);
}
