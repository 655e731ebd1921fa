/*
 * Builds the share button and the phone button on the floor's layer and runs what a tap on either
 * starts. No state is kept here: nodes are found again by their FloorTags and a running flourish
 * by its action tag. initTweetButton has to come first, since setAdButton and removeAdButton do
 * nothing without its menu. Sharing is timed by actions: sendTweet starts a sequence on the
 * background, and a callback inside it runs sendTweet2, which opens the dialog. The phone screen
 * is a separate chain in which each picture change queues the next, until endKeitaiAction stops
 * it.
 */
#include "ShareButton.h"

#include <algorithm>

#include "AdWindow.h"
#include "AnimationSprite.h"
#include "AppLinks.h"
#include "FloorTags.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "PopupWindow.h"
#include "Screen.h"
#include "ShareShot.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/services/Random.h"

using engine::CallFunc;
using engine::CallFuncN;
using engine::DelayTime;
using engine::Node;
using engine::Ptr;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

namespace {

// The share button.
constexpr const char* kBackgroundFrame = "MainLayer-twitter-button-bg.png";
constexpr const char* kShareItemFrame = "MainLayer-twitter-button-logo.png";
constexpr Vec2 kButtonAtHD{0.92f, 0.86f};  // fractions of the window
constexpr Vec2 kButtonAt{0.08f, 0.65f};
constexpr float kShareItemOffsetX = 10;
constexpr int kBackgroundZOrder = 6;
constexpr int kMenuZOrder = 11;
constexpr int kBannerRowsKeptClear = 2;
constexpr float kBannerGap = 8;

// What is shared.
constexpr const char* kTweetKeyPrefix = "tweet";
constexpr const char* kTweetDefault = "There are about 120 or more kinds of bread.[Ostrena]";
constexpr const char* kIosLabel = " [iOS]:";
constexpr const char* kAndroidLabel = " [Android]:";
constexpr const char* kHashtag = "#オストレナ";

// The share flourish: the background tips over and springs, the logo shrinks and springs.
constexpr float kTipDegrees = 45;
constexpr float kTipShift = 10;

// The phone button.
constexpr const char* kPhoneItemFrame = "touch-keitai.png";
constexpr const char* kWaitingPhoneButtonFrame = "touch-keitai3.png";
// setAdButton picks from these with a remainder of 3, so the number there has to follow the length
// of this list.
constexpr const char* kPhoneButtonFrames[] = {"touch-keitai.png", "touch-keitai1.png", "touch-keitai2.png"};

// The phone screen beside the shopkeeper.
constexpr const char* kKeitaiScreenFrame = "char-keitai-gamen000.png";
constexpr const char* kKeitaiScreenPattern = "char-keitai-gamen00%d.png";
constexpr int kKeitaiScreenFrames = 6;
constexpr Vec2 kKeitaiScreenOffset{60, 120};
constexpr float kKeitaiFlickerSeconds = 1;
constexpr float kKeitaiLeaveShift = -55;

// Null until initTweetButton has added the menu, so each caller checks the result.
engine::Menu* buttonMenu(const Node& floor) {
    return floor.childByTag<engine::Menu>(FloorTags::kButtonMenu);
}

engine::MenuItemSprite* phoneItem(const Node& floor) {
    engine::Menu* menu = buttonMenu(floor);
    return menu ? menu->childByTag<engine::MenuItemSprite>(FloorTags::kPhoneItem) : nullptr;
}

// The phone button's picture blinks slowly to catch the eye; at its faintest it still shows, so a
// player can find and tap it at any moment.
constexpr uint8_t kBlinkFaintest = 110;

// One round takes 3.5 seconds: half a second fading down, half a second faint, half a second back
// to full, then two seconds at rest. It runs on the picture and not on the menu item, so a picture
// that is swapped in needs its own call.
void blink(Node* image) {
    if (!image) return;
    image->runAction(engine::RepeatForever::create(Sequence::create({
        engine::FadeTo::create(0.5f, kBlinkFaintest),
        DelayTime::create(0.5f),
        engine::FadeTo::create(0.5f, 255),
        DelayTime::create(2),
    })));
}

}  // namespace

void ShareButton::initTweetButton(Node& floor) {
    // The menu marks the buttons as built; a second call would otherwise lay another pair over the
    // first.
    if (buttonMenu(floor)) return;
    const engine::Size win = engine::Director::instance().winSize();
    const Vec2 fraction = Screen::isHD() ? kButtonAtHD : kButtonAt;
    Vec2 at{fraction.x * win.width, fraction.y * win.height};

    Ptr<engine::Sprite> background = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame);
    // The sale and level-up banners slide across the first two rows below the top bar; the button
    // keeps below them so a banner never hides it.
    const float clearTop =
        PopupWindow::rowBottom(kBannerRowsKeptClear) - kBannerGap - background->contentSize().height / 2;
    // The lower of the two heights wins. With a row bottom at 500 and a background 80 high, the
    // limit is 500 - 8 - 40 = 452, so a wanted height of 600 becomes 452 while one of 400 stays.
    at.y = std::min(at.y, clearTop);
    background->setPosition(at);
    floor.addChild(background, kBackgroundZOrder, FloorTags::kShareBackground);

    // The callbacks hold a plain pointer, as the items hang in a menu that the floor itself holds;
    // an owning pointer would let the floor and its items keep each other alive.
    Node* floorNode = &floor;
    Ptr<engine::MenuItemImage> share = engine::MenuItemImage::create(
        kShareItemFrame, kShareItemFrame, [floorNode](Node*) { ShareButton::sendTweet(*floorNode); });
    share->setPosition(at.x + kShareItemOffsetX, at.y);
    Ptr<engine::MenuItemImage> phone = engine::MenuItemImage::create(
        kPhoneItemFrame, kPhoneItemFrame, [floorNode](Node*) { ShareButton::showAdWindow(*floorNode); });
    // Hidden until setAdButton gives it a place; its picture has its blink from the start.
    phone->setVisible(false);
    blink(phone->normalImage());

    Ptr<engine::Menu> menu = engine::Menu::create({share, phone});
    // With the menu at the origin, item positions read as floor coordinates, both here and for the
    // point given to setAdButton.
    menu->setPosition(0, 0);
    floor.addChild(menu, kMenuZOrder, FloorTags::kButtonMenu);
    setTweetAction(share.get());
}

// One beat lasts 1.8 seconds, 1.5 of them at rest. The steps name absolute scales and end at 1.0,
// so the item doesn't grow or shrink over many beats. sendTweet's sequence calls this again at its
// end, because it stopped the earlier pulse.
void ShareButton::setTweetAction(Node* node) {
    if (!node) return;
    Ptr<engine::Action> pulse = engine::RepeatForever::create(Sequence::create({
        DelayTime::create(1.5f),
        ScaleTo::create(0.1f, 1.1f),
        ScaleTo::create(0.1f, 0.95f),
        ScaleTo::create(0.1f, 1.0f),
    }));
    pulse->setTag(kPulseActionTag);
    node->runAction(pulse);
}

void ShareButton::sendTweet(Node& floor) {
    Node* background = floor.getChildByTag(FloorTags::kShareBackground);
    // A tap during the flourish would open a second share dialog over the first.
    if (background && background->getActionByTag(kShareActionTag)) return;
    Sound::playerEffect(Sound::kConfirm);
    if (background) {
        // The share comes 0.65 seconds in, after the tip and three scale steps. The last step
        // undoes the first: the turn to 45 degrees is taken back by 45 and the shift of 10 by 10,
        // so the background ends upright and in its old place. Change either side and every share
        // would leave it displaced.
        Ptr<engine::Action> flourish = Sequence::create({
            Spawn::create(
                {engine::RotateTo::create(0.4f, kTipDegrees), engine::MoveBy::create(0.4f, {kTipShift, 0})}),
            ScaleTo::create(0.1f, 1.5f),
            ScaleTo::create(0.1f, 0.8f),
            ScaleTo::create(0.05f, 1.0f),
            CallFunc::create([] { sendTweet2(); }),
            Spawn::create({engine::RotateBy::create(0.05f, -kTipDegrees),
                           engine::MoveBy::create(0.05f, {-kTipShift, 0})}),
        });
        // The guard at the top looks for this tag. A finished sequence is no longer found, so no
        // flag has to be cleared.
        flourish->setTag(kShareActionTag);
        background->runAction(flourish);
    }
    engine::Menu* menu = buttonMenu(floor);
    Node* share = menu ? menu->getChildByTag(FloorTags::kShareItem) : nullptr;
    if (!share) return;
    // The idle pulse also sets the scale and would pull against the steps below if it kept
    // running.
    share->stopAllActions();
    // These steps add up to 0.7 seconds, the same as the background's sequence, so both settle
    // together before the pulse starts again.
    share->runAction(Sequence::create({
        ScaleTo::create(0.4f, 0.5f),
        ScaleTo::create(0.1f, 1.5f),
        ScaleTo::create(0.1f, 0.8f),
        ScaleTo::create(0.05f, 0.5f),
        ScaleTo::create(0.05f, 1.0f),
        CallFuncN::create([](Node* node) { setTweetAction(node); }),
    }));
}

void ShareButton::sendTweet2() {
    Sound::playerEffect(Sound::kShareShutter);
    // The keys count from 1, so a remainder of 4 picks "tweet5".
    const int n = static_cast<int>(engine::Random::number() % kTweetCount) + 1;
    const std::string text = tweetText(n);
    // The picture is saved before the dialog opens, because the dialog is handed the path of that
    // file.
    ShareShot::save();
    NativeExt::NativeCodeController::openTweetDialog(text.c_str(), ShareShot::path().c_str());
}

// With n at 3 the line comes from the key "tweet3", and kTweetDefault is handed along as the
// fallback. The blank before the hashtag keeps it from running into the store link.
std::string ShareButton::tweetText(int n) {
    std::string text = Localize::LocalizedString(kTweetKeyPrefix + std::to_string(n), kTweetDefault);
    text += kIosLabel;
    text += AppLinks::kIosStorePage;
    text += kAndroidLabel;
    text += AppLinks::kAndroidStorePage;
    text += ' ';
    text += kHashtag;
    return text;
}

// Reuses the one phone item instead of adding another, so a call while it is already showing just
// moves it and changes its picture.
void ShareButton::setAdButton(Node& floor, Vec2 point, int kind) {
    engine::MenuItemSprite* item = phoneItem(floor);
    if (!item) return;
    item->setVisible(true);
    item->setPosition(point);
    const char* frame =
        kind == 0 ? kWaitingPhoneButtonFrame : kPhoneButtonFrames[engine::Random::number() % 3];
    Ptr<engine::Sprite> image = engine::MenuItemImage::spriteFor(frame);
    item->setNormalImage(image);
    // The new picture blinks like the one it replaces.
    blink(image.get());
}

// The item is hidden and stays in the menu. If it were taken out, setAdButton would find nothing
// to show, and initTweetButton wouldn't build it again while the menu stands.
void ShareButton::removeAdButton(Node& floor) {
    if (engine::MenuItemSprite* item = phoneItem(floor)) item->setVisible(false);
}

// The window goes into the scene beside the floor, so its z-order counts among the scene's
// children. A floor that is in no scene opens nothing.
void ShareButton::showAdWindow(Node& floor) {
    Node* scene = floor.parent();
    if (!scene) return;
    if (Ptr<AdWindow> window = AdWindow::create())
        scene->addChild(window, kAdWindowZOrder);
    else
        engine::logWarning("ShareButton: the advertisement window could not be built");
}

void ShareButton::setCharaAndKeitai(Node& floor) {
    if (floor.getChildByTag(FloorTags::kKeitaiScreen)) return;
    Ptr<AnimationSprite> screen = AnimationSprite::create();
    screen->setDisplayFrameName(kKeitaiScreenFrame);
    const Node* shopkeeper = floor.getChildByTag(FloorTags::kShopkeeper);
    // Without a shopkeeper the offset counts from the origin, which puts the screen at (60, 120);
    // with one at (200, 300) it stands at (260, 420).
    const Vec2 at = shopkeeper ? shopkeeper->position() : Vec2{};
    screen->setPosition(at.x + kKeitaiScreenOffset.x, at.y + kKeitaiScreenOffset.y);
    floor.addChild(screen, 0, FloorTags::kKeitaiScreen);
    screen->runAction(Sequence::create({
        DelayTime::create(kKeitaiFlickerSeconds),
        CallFuncN::create([](Node* node) { changeKeitaiDisplay(node); }),
    }));
}

// Each call queues the next one on the same node, so stopping that node's actions ends the chain.
// A node that isn't a sprite ends it too, as nothing more is queued.
void ShareButton::changeKeitaiDisplay(Node* node) {
    auto* screen = dynamic_cast<engine::Sprite*>(node);
    if (!screen) return;
    // Remainders 0 to 5 become pictures 1 to 6; the same one may come up twice running.
    const int frame = static_cast<int>(engine::Random::number() % kKeitaiScreenFrames) + 1;
    screen->setDisplayFrameName(AnimationSprite::frameName(kKeitaiScreenPattern, frame));
    screen->runAction(Sequence::create({
        DelayTime::create(kKeitaiFlickerSeconds),
        CallFuncN::create([](Node* next) { changeKeitaiDisplay(next); }),
    }));
}

void ShareButton::endKeitaiAction(Node& floor) {
    Node* screen = floor.getChildByTag(FloorTags::kKeitaiScreen);
    if (!screen) return;
    // Ends the flicker chain by dropping its waiting call, so no picture change falls into the
    // slide.
    screen->stopAllActions();
    Node* floorNode = &floor;
    screen->runAction(Sequence::create({
        engine::MoveBy::create(0.1f, {kKeitaiLeaveShift, 0}),
        CallFunc::create([floorNode] { ShareButton::removeKeitai(*floorNode); }),
    }));
}

void ShareButton::removeKeitai(Node& floor) {
    floor.removeChildByTag(FloorTags::kKeitaiScreen);
}
