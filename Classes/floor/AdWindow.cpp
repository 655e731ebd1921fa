/*
 * Builds the pop-up window of offer buttons and passes each press on to the native side. Creating
 * it runs the whole set-up: the icon ads come on, backdrop and buttons are placed, and a short
 * scale animation starts. The menu stays hidden until the last step of that animation calls
 * startAnimation, which shows it and adds the dimming. The icon ads are switched off again in the
 * back button's handler, so closing the window has to go through removeLayer.
 */
#include "AdWindow.h"

#include <string>

#include "Localize.h"
#include "NativeCodeController.h"
#include "Screen.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using engine::CallFunc;
using engine::Ptr;
using engine::ScaleTo;
using engine::Sequence;

namespace {

constexpr const char* kWallAdImage = "pan-88.png";
constexpr const char* kWallAdPressedImage = "pan-88-hover.png";
constexpr const char* kWallAd2Image = "keitai-icon-2.png";
constexpr const char* kWallAd2PressedImage = "keitai-icon-2-hover.png";
constexpr const char* kOtherGameImage = "icon-88.png";
constexpr const char* kOtherGamePressedImage = "icon-88-hover.png";

// Layout, as fractions of the window size where not in points.
constexpr float kBackdropY = 0.55f;
constexpr float kButtonYHD = 0.36f;
constexpr float kButtonY = 0.32f;
constexpr float kButtonSpread = 1.5f;  // the side buttons stand this many button widths off centre
constexpr float kBackButtonY = 180;

// The dimming beneath the window: grey over the floor, leaving the information bar bright, and black at
// the bottom.
constexpr engine::Color4B kDimColour = {64, 64, 64, 128};
constexpr float kDimTopGap = 110;
constexpr engine::Color4B kBottomColour = {0, 0, 0, 186};
constexpr float kBottomHeight = 190;
constexpr int kDimZ = -1;

// Pop-in: from a dot, past full size, back, settle.
constexpr float kPopStartScale = 0.01f;

// The idle pulse of an ad button: squeeze, overshoot to peak, settle, rest.
Ptr<engine::Action> pulse(float peak) {
    // One round takes 1.25 seconds: 0.25 of movement, then a second of rest. ScaleTo aims at
    // absolute sizes, so the rounds don't add up and the button rests at full size.
    return engine::RepeatForever::create(
        Sequence::create({ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, peak),
                          ScaleTo::create(0.05f, 1.0f), engine::DelayTime::create(1.0f)}));
}

}  // namespace

Ptr<AdWindow> AdWindow::create() {
    return engine::makeInit<AdWindow>();
}

bool AdWindow::init() {
    if (!engine::Layer::init()) return false;
    // Comes after the base layer's check, so a failed init leaves no icons showing; removeLayer
    // makes the matching hideAst call.
    NativeExt::NativeCodeController::showAstIcon();

    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // The buttons take their pictures from this atlas, so it is loaded before the first menu item
    // is made.
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(kAtlasFile);
    hd_ = Screen::isHD();

    const engine::Size win = engine::Director::instance().winSize();
    auto backdrop = engine::Sprite::create(Localize::LocalizedString(kBackdropFile));
    backdrop->setPosition(win.width / 2, win.height * kBackdropY);
    addChild(backdrop, 0);

    const float y = win.height * (hd_ ? kButtonYHD : kButtonY);
    // The items live inside this window, so their callbacks hold it by plain pointer (no cycle).
    auto wallAd = engine::MenuItemImage::create(kWallAdImage, kWallAdPressedImage,
                                                [this](engine::Node*) { showWallAd(); });
    // The first button's width spaces both sides, which keeps them symmetrical: at 100 wide, their
    // centres stand 150 left and right of the middle.
    const float buttonWidth = wallAd->contentSize().width;
    wallAd->setPosition(win.width / 2 - kButtonSpread * buttonWidth, y);
    wallAd->runAction(pulse(1.05f));

    auto wallAd2 = engine::MenuItemImage::create(kWallAd2Image, kWallAd2PressedImage,
                                                 [this](engine::Node*) { showSelfAd1(); });
    wallAd2->setPosition(win.width / 2 + kButtonSpread * buttonWidth, y);
    wallAd2->runAction(pulse(1.04f));

    auto otherGame = engine::MenuItemImage::create(kOtherGameImage, kOtherGamePressedImage,
                                                   [this](engine::Node*) { showSelfAd2(); });
    otherGame->setPosition(win.width / 2, y);

    auto back = engine::MenuItemImage::create(Localize::LocalizedString(Localize::kBackButton),
                                              Localize::LocalizedString(Localize::kBackButtonPressed),
                                              [this](engine::Node*) { removeLayer(); });
    back->setPosition(win.width / 2, kBackButtonY);

    auto menu = engine::Menu::create({wallAd, wallAd2, otherGame, back});
    menu->setPosition(0, 0);
    // The window claims every touch at -135, so the menu needs its own -136 to be asked first;
    // otherwise no button would react.
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setVisible(false);
    addChild(menu, kMenuZ, kMenuTag);

    setScale(kPopStartScale);
    // The steps hold a counted reference, so the window can't be freed while the sequence still
    // has calls to make. The sound comes at 0.075 seconds, at the largest size, and the buttons at
    // 0.135.
    Ptr<AdWindow> self(this);
    runAction(Sequence::create({ScaleTo::create(0.075f, 1.2f),
                                CallFunc::create([self] { self->playEffectStart(); }),
                                ScaleTo::create(0.05f, 0.9f), ScaleTo::create(0.01f, 1.0f),
                                CallFunc::create([self] { self->startAnimation(); })}));
    return true;
}

void AdWindow::startAnimation() {
    if (engine::Node* menu = getChildByTag(kMenuTag)) menu->setVisible(true);
    const engine::Size win = engine::Director::instance().winSize();
    // Added only now because both layers are children of the window and would have grown with it
    // during the pop-in. At z -1 they lie behind the backdrop. On a screen 960 high the grey ends
    // at 850.
    addChild(engine::LayerColor::create(kDimColour, win.width, win.height - kDimTopGap), kDimZ);
    // Lies over the lower 190 points of the grey, so the bottom strip is darkened twice.
    addChild(engine::LayerColor::create(kBottomColour, win.width, kBottomHeight), kDimZ);
}

void AdWindow::playEffectStart() {
    Sound::playerEffect(Sound::kMapDown);
}

void AdWindow::showWallAd() {
    Sound::playerEffect(Sound::kAdWindowAction);
    NativeExt::NativeCodeController::showWallAd();
}

void AdWindow::showSelfAd1() {
    Sound::playerEffect(Sound::kAdWindowAction);
    NativeExt::NativeCodeController::showWallAd2();
}

void AdWindow::showSelfAd2() {
    Sound::playerEffect(Sound::kAdWindowAction);
    NativeExt::NativeCodeController::showInternet(kOtherGameUrl);
}

void AdWindow::removeLayer() {
    Sound::playerEffect(Sound::kConfirm);
    NativeExt::NativeCodeController::hideAst();
    // The window may hold its last reference through its parent; it must outlive this call.
    Ptr<AdWindow> keep(this);
    removeFromParent();
}
