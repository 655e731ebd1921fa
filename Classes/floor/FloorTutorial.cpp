/*
 * Leads a new player from the letter to the first bake as a chain of steps, each started by the
 * end of an action or by a button. Steps one to three drop, open and fade the letter, then ask the
 * floor for its door animation. Steps four to six show the panels, and step seven turns on the
 * floor's touches and restores the trays. returnTutorial closes the chain once the chooser reports
 * the first bake. The steps find each other's nodes by a few reused tags, so each one clears the
 * old nodes before adding new ones under the same tag.
 */
#include "FloorTutorial.h"

#include <algorithm>

#include "FloorLayer.h"
#include "FloorTags.h"
#include "InfomationLayer.h"
#include "Localize.h"
#include "MyChara.h"
#include "PopupWindow.h"
#include "SaveData.h"
#include "SceneAccess.h"
#include "Screen.h"
#include "ShareButton.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveTo;
using engine::Node;
using engine::Ptr;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;
using SceneAccess::winSize;

namespace {

// The letter.
constexpr const char* kLetterImage = "letter1.png";
constexpr const char* kLetterPart1Image = "letter2-part1.png";
constexpr const char* kLetterPart2Image = "letter2-part2.png";
constexpr const char* kLetterPart3Image = "letter2-part3.png";
constexpr const char* kLetterBodyImage = "letter2-body.png";
// Localize gets a key together with a default image name; the panels' texts and the OK button are
// looked up the same way.
constexpr const char* kLetterTextKey = "letter";
constexpr const char* kLetterTextDefault = "letter2-body-string-eng.png";
// How long the unfolded letter stays to be read before it fades.
constexpr float kLetterReadSeconds = 5;
constexpr float kUnfoldStartScale = 0.1f;

// The panels, their text images and the OK button.
constexpr const char* kFirstPanelImage = "tutorial1-1.png";
constexpr const char* kFirstTextKey = "tutorial1";
constexpr const char* kFirstTextDefault = "tutorial1-1-string-en.png";
constexpr const char* kPanelImage = "tutorial-bord.png";
constexpr const char* kTrayTextKey = "tutorial2";
constexpr const char* kTrayTextDefault = "tutorial1-2-en.png";
constexpr const char* kClosingTextKey = "tutorial4";
constexpr const char* kClosingTextDefault = "tutorial1-4-en.png";
constexpr LocalizedName kOkButton{"tutorialbutton", "ok-button.png"};
constexpr LocalizedName kOkButtonPressed{"tutorialbutton2", "ok-button-hover.png"};
constexpr float kOkButtonY = 0.25f;

// The pointing hand taps down on the tray, slides back up beside it and rests.
constexpr const char* kHandFrame = "tutorial-hand.png";
constexpr float kHandTapDepth = 100;
constexpr float kHandSideShift = 20;

// The darkening: whole window for the first panel, then only above the trays.
constexpr engine::Color4B kOverlayColour = {0, 0, 0, 186};
// Fractions of the window's height at which the second shade begins, leaving the trays below it
// bright.
constexpr float kTrayOverlayBottomHD = 0.5f;
constexpr float kTrayOverlayBottom = 0.55f;

// A panel's sound comes this long after it starts moving in.
constexpr float kPanelSoundDelay = 0.2f;

// Space kept between the closing panel and the banner row above it.
constexpr float kBannerGap = 12;

// A centre point two window heights up. In a window 480 high that is y = 960, so a picture as tall
// as the window ends at 720, well out of sight.
Vec2 above() {
    const engine::Size win = winSize();
    return {0.5f * win.width, 2 * win.height};
}

Vec2 centre() {
    const engine::Size win = winSize();
    return {0.5f * win.width, 0.5f * win.height};
}

// The floor owns the sprite once it is added; the returned pointer is for setting it up and is
// good while the sprite stays on the floor.
engine::Sprite* addImage(FloorLayer& floor, const char* file, Vec2 at, int tag) {
    Ptr<engine::Sprite> sprite = engine::Sprite::create(file);
    sprite->setPosition(at);
    floor.addChild(sprite, FloorTutorial::kZOrder, tag);
    return sprite.get();
}

// A panel above the screen with its text image on it, ready to move in.
engine::Sprite* addPanel(FloorLayer& floor, const char* file, const std::string& textImage) {
    engine::Sprite* panel = addImage(floor, file, above(), FloorTutorial::kPanelTag);
    Ptr<engine::Sprite> text = engine::Sprite::create(textImage);
    text->setPosition(panel->contentSize().width / 2, panel->contentSize().height / 2);
    // The text is a child of the panel, placed in the panel's own coordinates, so moving or
    // removing the panel takes the text along.
    panel->addChild(text);
    return panel;
}

// Moves in over seconds, with the tutorial sound a moment after the start.
Ptr<engine::Action> moveInWithSound(float seconds, Vec2 to) {
    // The sound runs beside the move, not after it: with moves of 0.3 or 0.4 seconds it plays at
    // 0.2, while the panel is still travelling.
    return engine::Spawn::create({
        MoveTo::create(seconds, to),
        Sequence::create({DelayTime::create(kPanelSoundDelay),
                          CallFunc::create([] { FloorTutorial::playSoundTutorial(); })}),
    });
}

// Shades the full width of the window from bottom upwards by height. It goes by one fixed tag, so
// remove the earlier overlay before adding the next.
void addOverlay(FloorLayer& floor, float bottom, float height) {
    Ptr<engine::LayerColor> overlay = engine::LayerColor::create(kOverlayColour, winSize().width, height);
    overlay->setPosition(0, bottom);
    floor.addChild(overlay, FloorTutorial::kZOrder, FloorTutorial::kOverlayTag);
}

// The letter pops open: wider, flatter, settled; read; then it fades.
Ptr<engine::Action> unfoldAndFade() {
    return Sequence::create({
        ScaleTo::create(0.1f, 1.0f, 1.1f),
        ScaleTo::create(0.1f, 1.0f, 0.95f),
        ScaleTo::create(0.1f, 1.0f, 1.0f),
        DelayTime::create(kLetterReadSeconds),
        engine::FadeOut::create(0.5f),
    });
}

}  // namespace

// The letter waits a second, drops to the centre in 0.4 and rests another second, so the next step
// begins after 2.4 seconds.
void FloorTutorial::starttutorial(FloorLayer& floor) {
    engine::Sprite* letter = addImage(floor, kLetterImage, above(), kLetterTag);
    FloorLayer* floorNode = &floor;
    letter->runAction(Sequence::create({
        DelayTime::create(1),
        CallFunc::create([] { playSoundTutorial(); }),
        MoveTo::create(0.4f, centre()),
        DelayTime::create(1),
        CallFunc::create([floorNode] { FloorTutorial::starttutorial2(*floorNode); }),
    }));
}

// Swaps the closed letter for three pieces. The old sprite becomes the first piece and slides down
// together with the second, while the third stays at the centre until the next step replaces it.
void FloorTutorial::starttutorial2(FloorLayer& floor) {
    const engine::Size win = winSize();
    const Vec2 below{0.5f * win.width, -0.5f * win.height};
    if (auto* letter = floor.childByTag<engine::Sprite>(kLetterTag)) {
        letter->setDisplayFrame(
            engine::Ptr<engine::SpriteFrame>(engine::Sprite::create(kLetterPart1Image)->displayFrame()));
        letter->runAction(Sequence::create({DelayTime::create(1), MoveTo::create(0.5f, below)}));
    }
    addImage(floor, kLetterPart3Image, centre(), kLetterBodyTag);
    engine::Sprite* part2 = addImage(floor, kLetterPart2Image, centre(), kLetterPartTag);
    FloorLayer* floorNode = &floor;
    // The next step hangs on this piece rather than on the letter's sprite, so the chain goes on
    // even if that sprite was not found.
    part2->runAction(Sequence::create({
        DelayTime::create(1),
        MoveTo::create(0.5f, below),
        CallFunc::create([floorNode] { FloorTutorial::starttutorial3(*floorNode); }),
    }));
}

void FloorTutorial::starttutorial3(FloorLayer& floor) {
    // The third piece used the same tag as the unfolded letter, so it goes before the new sprite
    // takes the tag over.
    floor.removeChildByTag(kLetterBodyTag);
    engine::Sprite* body = addImage(floor, kLetterBodyImage, centre(), kLetterBodyTag);
    const std::string textImage = Localize::LocalizedString(kLetterTextKey, kLetterTextDefault);
    engine::Sprite* text = addImage(floor, textImage.c_str(), centre(), kLetterTextTag);
    Sound::playerEffect(Sound::kBinderDown);
    FloorLayer* floorNode = &floor;
    // Letter and text start at a tenth of their size and run equal actions, so they open and fade
    // as one sheet.
    for (engine::Sprite* sheet : {body, text}) sheet->setScale(kUnfoldStartScale);
    text->runAction(unfoldAndFade());
    // Only the letter itself opens the door, so the door plays once.
    body->runAction(Sequence::create({
        unfoldAndFade(),
        CallFunc::create([floorNode] { floorNode->initAnimateStart0(); }),
    }));
}

// Shades the whole window and brings the first panel down to two thirds of its height. The OK
// button follows after 1 + 0.4 + 1 = 2.4 seconds.
void FloorTutorial::starttutorial4(FloorLayer& floor) {
    const engine::Size win = winSize();
    addOverlay(floor, 0, win.height);
    engine::Sprite* panel =
        addPanel(floor, kFirstPanelImage, Localize::LocalizedString(kFirstTextKey, kFirstTextDefault));
    FloorLayer* floorNode = &floor;
    panel->runAction(Sequence::create({
        DelayTime::create(1),
        moveInWithSound(0.4f, {0.5f * win.width, 2 * win.height / 3}),
        DelayTime::create(1),
        CallFunc::create([floorNode] { FloorTutorial::starttutorial5(*floorNode); }),
    }));
}

// The chain pauses here until the player presses OK; no timer leads to the next step.
void FloorTutorial::starttutorial5(FloorLayer& floor) {
    const engine::Size win = winSize();
    FloorLayer* floorNode = &floor;
    Ptr<engine::MenuItemImage> ok = engine::MenuItemImage::create(
        Localize::LocalizedString(kOkButton), Localize::LocalizedString(kOkButtonPressed),
        [floorNode](Node*) { FloorTutorial::starttutorial6(*floorNode); });
    ok->setPosition(0.5f * win.width, kOkButtonY * win.height);
    Ptr<engine::Menu> menu = engine::Menu::create({ok});
    // With the menu at the origin, the item's position reads as a point on the floor: the middle
    // of the width, a quarter of the way up.
    menu->setPosition(0, 0);
    // The menu borrows the pointer's tag, which the hand takes over in the next step.
    floor.addChild(menu, kZOrder, kPointerTag);
}

void FloorTutorial::starttutorial6(FloorLayer& floor) {
    Sound::playerEffect(Sound::kConfirm);
    // Must come before the new shade, panel and hand, which use these same three tags and would
    // otherwise be mixed up with the old nodes.
    for (int tag : {kPanelTag, kOverlayTag, kPointerTag}) floor.removeChildByTag(tag);

    const engine::Size win = winSize();
    // In a window 1000 high the shade runs from 500 to 1000 on an HD screen, and from 550 to 1050
    // otherwise, a little past the top edge.
    const float bottom = (Screen::isHD() ? kTrayOverlayBottomHD : kTrayOverlayBottom) * win.height;
    addOverlay(floor, bottom, 0.5f * win.height);
    engine::Sprite* panel =
        addPanel(floor, kPanelImage, Localize::LocalizedString(kTrayTextKey, kTrayTextDefault));
    FloorLayer* floorNode = &floor;
    // Touches stay off until step seven, 1.9 seconds from here, so the panel has settled before
    // the tray can be used.
    panel->runAction(Sequence::create({
        moveInWithSound(0.4f, {0.5f * win.width, 0.75f * win.height}),
        DelayTime::create(1.5f),
        CallFunc::create([floorNode] { FloorTutorial::starttutorial7(*floorNode); }),
    }));

    const Vec2 tray = floor.trayPosition(kTutorialTray);
    Ptr<engine::Sprite> hand = engine::Sprite::createWithSpriteFrameName(kHandFrame);
    // Anchored at the middle of its top edge, so the hand hangs below the point it is placed on.
    hand->setAnchorPoint({0.5f, 1});
    hand->setPosition(tray);
    floor.addChild(hand, kZOrder, kPointerTag);
    // One round lasts 3.5 seconds. The way back goes to a fixed point, so the shift of 20 to the
    // side does not add up from round to round, though later rounds start from that shifted point.
    hand->runAction(engine::RepeatForever::create(Sequence::create({
        engine::MoveBy::create(1, {0, -kHandTapDepth}),
        MoveTo::create(0.5f, {tray.x + kHandSideShift, tray.y}),
        DelayTime::create(2),
    })));
}

void FloorTutorial::starttutorial7(FloorLayer& floor) {
    // The shopkeeper has idled since the door opened; the restore starts its routine afresh, so the
    // running one ends here rather than run on beside the new one.
    if (auto* shopkeeper = floor.childByTag<MyChara>(FloorTags::kShopkeeper)) {
        shopkeeper->stopAllActions();
        ShareButton::endKeitaiAction(floor);
        ShareButton::removeAdButton(floor);
    }
    // From here the player may act, but FloorTouchMenu answers for the tutorial tray alone until
    // setTutorialDone. The panel, shade and hand stay up until returnTutorial removes them.
    floor.setTouchEnabled(true);
    floor.initPanPositon();
}

// Reached from the chooser's callback, after the bake has been started on the tray.
void FloorTutorial::returnTutorial(FloorLayer& floor) {
    for (int tag : {kOverlayTag, kPanelTag, kPointerTag}) floor.removeChildByTag(tag);
    const engine::Size win = winSize();
    engine::Sprite* panel =
        addPanel(floor, kPanelImage, Localize::LocalizedString(kClosingTextKey, kClosingTextDefault));
    // The first bake's trophy or recipe banner slides into the first row at the same moment; the panel
    // rests below that row rather than under the banner.
    const float clearTop = PopupWindow::rowBottom(1) - kBannerGap - panel->contentSize().height / 2;
    // The lower of the two heights wins. In a window 1000 high with the row's bottom at 800 and a
    // panel 200 high, clearTop is 800 - 12 - 100 = 688, below the usual 750, so the panel's top
    // rests at 788, 12 under the row.
    panel->runAction(Sequence::create({
        moveInWithSound(0.3f, {0.5f * win.width, std::min(0.75f * win.height, clearTop)}),
        DelayTime::create(4),
        MoveTo::create(0.3f, above()),
    }));

    ShareButton::initTweetButton(floor);
    // The saved flag carries the finished tutorial beyond this run, while setTutorialDone tells
    // the floor at once, which lets the other empty trays react to touches.
    SaveData::saveBool(SaveData::kTutorial1, true);
    floor.setTutorialDone();
    for (int recipe : kUnlockedRecipes) SaveData::saveBool(SaveData::recipiKey(recipe), true);
    // The bar may be absent, and then the tutorial ends without it.
    if (InfomationLayer* bar = floor.getInfomationLayer()) bar->returnTutorial();
}

// One place for the tutorial's sound, used for the letter's arrival and for each panel.
void FloorTutorial::playSoundTutorial() {
    Sound::playerEffect(Sound::kMapDown);
}
