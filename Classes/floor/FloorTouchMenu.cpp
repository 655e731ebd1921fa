/*
 * Turns finger positions on the floor into tray lights and, on release, into the recipe chooser.
 * It keeps no state of its own: a tray item's visibility says whether it is lit, and tagged
 * actions on it say whether a release or a wait is under way. judgeTouchMenu lights trays, while
 * judgeRelease either fades them or plays the flash, which ends in showPanWindew, directly or
 * after awaitChooser has waited for the pictures. The chooser's callbacks then lead back to the
 * floor to start the bake and, on a first bake, to close the tutorial.
 */
#include "FloorTouchMenu.h"

#include "FloorLayer.h"
#include "FloorTags.h"
#include "FloorTutorial.h"
#include "InfomationLayer.h"
#include "PerformanceLayer.h"
#include "PopupWindow.h"
#include "SaveData.h"
#include "SceneAccess.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr const char* kTrayItemFrame = "MainLayer-makePan-bg.png";
constexpr const char* kTrayItemFlashFrame = "MainLayer-makePan2-bg005.png";
// A tray lights up within twice its size and takes a release within 1.25 times its size.
constexpr float kLightScale = 2;
// Measured from the centre, a tray 100 wide lights up to 100 to either side and accepts a release
// up to 62.5 to either side.
constexpr float kReleaseScale = 1.25f;
constexpr float kFadeSeconds = 0.2f;
// A tray whose chooser waits for the lists' pictures breathes until they are there.
constexpr float kAwaitPulseSeconds = 0.5f;
constexpr uint8_t kAwaitPulseOpacity = 110;
constexpr const char* kAwaitKey = "awaitListPictures";

engine::MenuItemSprite* asItem(Node* node) {
    return dynamic_cast<engine::MenuItemSprite*>(node);
}

}  // namespace

// Scales about the centre, so the origin moves as well. For a rect at (10, 20) sized 100 by 80 and
// f = 2, the centre is (60, 60) and the result is at (-40, -20), sized 200 by 160.
engine::Rect FloorTouchMenu::makeRectSize(const engine::Rect& rect, float f) {
    const float cx = rect.origin.x + rect.size.width / 2;
    const float cy = rect.origin.y + rect.size.height / 2;
    return {cx - f * rect.size.width / 2, cy - f * rect.size.height / 2, f * rect.size.width,
            f * rect.size.height};
}

// Null when the tray menu is not on the floor or the child tagged t is not a sprite item; the
// callers below then do nothing.
engine::MenuItemSprite* FloorTouchMenu::trayItem(const FloorLayer& floor, int t) {
    Node* menu = floor.getChildByTag(FloorTags::kTrayMenu);
    return menu ? asItem(menu->getChildByTag(t)) : nullptr;
}

// An index outside the trays counts as not empty, and is turned away before the floor or the save
// data is asked. A tray that has finished baking stays busy for as long as its saved flag is set.
bool FloorTouchMenu::isTouchIcon(const FloorLayer& floor, int t) {
    if (t < 0 || t >= FloorLayer::kTrayCount) return false;
    return !floor.isTrayBaking(t) && !SaveData::loadBool(SaveData::panKey(t));
}

bool FloorTouchMenu::trayReacts(const FloorLayer& floor, int t) {
    if (!floor.isTutorialDone()) return t == FloorTutorial::kTutorialTray;
    return isTouchIcon(floor, t);
}

// Goes on after a match, since the doubled areas of neighbouring trays can overlap and light
// together. A tray the finger has left behind is simply passed over here; its light stays until
// judgeRelease or cancelTouch fades it.
void FloorTouchMenu::judgeTouchMenu(FloorLayer& floor, Vec2 point) {
    for (int t = 0; t < FloorLayer::kTrayCount; ++t) {
        const engine::Rect area = floor.trayTouchArea(t);
        if (!trayReacts(floor, t) || !makeRectSize(area, kLightScale).containsPoint(point)) continue;
        touchBeganMenuAction(floor, t);
        touchMoveingMenuSelectid(floor, t, !area.containsPoint(point));
    }
}

// Trays away from the point fade, which also clears lights left along the finger's path. A busy
// tray under the point gets neither the fade nor the flash.
void FloorTouchMenu::judgeRelease(FloorLayer& floor, Vec2 point) {
    for (int t = 0; t < FloorLayer::kTrayCount; ++t) {
        if (!floor.isTutorialDone() && t != FloorTutorial::kTutorialTray) continue;
        if (!makeRectSize(floor.trayTouchArea(t), kReleaseScale).containsPoint(point))
            touchEndMenuAction(floor, t);
        else if (trayReacts(floor, t))
            touchEndMenuActivate(floor, t);
    }
}

void FloorTouchMenu::cancelTouch(FloorLayer& floor) {
    for (int t = 0; t < FloorLayer::kTrayCount; ++t) touchEndMenuAction(floor, t);
}

void FloorTouchMenu::touchBeganMenuAction(FloorLayer& floor, int t) {
    engine::MenuItemSprite* item = trayItem(floor, t);
    // A moving finger calls this again and again; the visibility check keeps the fade-in from
    // restarting each time.
    if (!item || item->isVisible()) return;
    item->setVisible(true);
    item->runAction(engine::FadeIn::create(kFadeSeconds));
}

void FloorTouchMenu::touchMoveingMenuSelectid(FloorLayer& floor, int t, bool outside) {
    engine::MenuItemSprite* item = trayItem(floor, t);
    if (!item) return;
    if (outside)
        item->unselected();
    else
        item->selected();
}

// Hide after the fade matters: touchBeganMenuAction takes a visible item for one already lit and
// would not light it again.
void FloorTouchMenu::touchEndMenuAction(FloorLayer& floor, int t) {
    engine::MenuItemSprite* item = trayItem(floor, t);
    if (!item || !item->isVisible()) return;
    item->runAction(
        engine::Sequence::create({engine::FadeOut::create(kFadeSeconds), engine::Hide::create()}));
}

// The flash takes 0.125 seconds: grow to 1.2, swap in the flash picture, shrink back. What happens
// next is decided at its end, because the floor may have stopped being the screen shown in the
// meantime.
void FloorTouchMenu::touchEndMenuActivate(FloorLayer& floor, int t) {
    engine::MenuItemSprite* item = trayItem(floor, t);
    if (!item) return;
    item->unselected();
    if (item->getActionByTag(kReleaseActionTag)) return;
    engine::Ptr<engine::Action> release = engine::Sequence::create({
        engine::ScaleTo::create(0.075f, 1.2f),
        engine::CallFuncN::create([](Node* node) {
            if (engine::MenuItemSprite* lit = asItem(node))
                lit->setNormalImage(engine::MenuItemImage::spriteFor(kTrayItemFlashFrame));
        }),
        engine::ScaleTo::create(0.05f, 1.0f),
        // The item is the floor's own node, so its action runs only while the floor does.
        engine::CallFuncN::create([floorNode = &floor](Node* node) {
            engine::MenuItemSprite* done = asItem(node);
            if (!done) return;
            // Puts the ordinary picture back, or the next touch would light the tray with the
            // flash picture.
            done->setNormalImage(engine::MenuItemImage::spriteFor(kTrayItemFrame));
            done->unselected();
            // The chooser opens only over a floor that is still the screen showing and is not on its way
            // out: a chooser opened during a switch would be left over the next screen.
            if (!floorNode->showsAsScreen()) {
                done->setVisible(false);
            } else if (PerformanceLayer::picturesArriving()) {
                // The item is left visible here because it has to pulse; awaitChooser hides it
                // when the wait is over.
                awaitChooser(*floorNode, done);
            } else {
                showPanWindew(*floorNode, done);
                done->setVisible(false);
            }
        }),
    });
    // The tag is what the check above looks for, so a release without it could be started twice on
    // one tray.
    release->setTag(kReleaseActionTag);
    item->runAction(release);
}

void FloorTouchMenu::awaitChooser(FloorLayer& floor, engine::MenuItemSprite* item) {
    // A pulse already running means this tray is already waiting, so no second check is scheduled.
    if (item->getActionByTag(kAwaitPulseTag)) return;
    // One breath takes a second: half a second down to opacity 110 and half a second back to 255.
    auto pulse = engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(kAwaitPulseSeconds, kAwaitPulseOpacity),
                                  engine::FadeTo::create(kAwaitPulseSeconds, 255)}));
    pulse->setTag(kAwaitPulseTag);
    item->runAction(pulse);
    item->schedule(
        [&floor, item](float) {
            if (PerformanceLayer::picturesArriving()) return;
            item->unschedule(kAwaitKey);
            item->stopActionByTag(kAwaitPulseTag);
            // The pulse can be stopped at any point of its breath, so full opacity is restored by
            // hand.
            item->setOpacity(255);
            // Still only over a floor that is the screen showing and staying.
            if (floor.showsAsScreen()) showPanWindew(floor, item);
            // Hidden whether or not the chooser opened, so the tray can be lit again by a later
            // touch.
            item->setVisible(false);
        },
        0, kAwaitKey);
}

// The item's tag is the tray index, and it reaches the chooser and the save data from here. The
// chooser is added to the running scene rather than to the floor.
void FloorTouchMenu::showPanWindew(FloorLayer& floor, Node* item) {
    if (!item) return;
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return;
    // Two trays released within one flash would otherwise stack two choosers.
    if (scene->getChildByTag(PerformanceLayer::kTag)) return;
    Sound::playerEffect(Sound::kConfirm);
    engine::Ptr<PerformanceLayer> chooser = PerformanceLayer::create();
    if (!chooser) {
        engine::logWarning("FloorTouchMenu: the recipe chooser could not be built");
        return;
    }
    chooser->setInfomationLayer(floor.getInfomationLayer());
    scene->addChild(chooser, PerformanceLayer::kZOrder, PerformanceLayer::kTag);
    // The floor answers the chooser and its card only while it is still the screen shown.
    engine::Ptr<FloorLayer> shown(&floor);
    // Both callbacks hold the floor through a Ptr, so it stays alive for as long as the chooser
    // keeps them.
    chooser->setOnClosed([shown] {
        if (!SceneAccess::showsUnder(*shown, InfomationLayer::kScreenLayerTag)) return;
        shown->setStartPositon();
        shown->startAnimation();
    });
    // Starts the bake for the tray the chooser hands back. When it reports the tutorial as not
    // done, this bake was the tutorial's and the closing panel follows.
    chooser->setMakePanWindow(item->tag(), [shown](int tray, bool tutorialDone) {
        if (!SceneAccess::showsUnder(*shown, InfomationLayer::kScreenLayerTag)) return;
        shown->startTimerUpdate(tray);
        if (!tutorialDone) FloorTutorial::returnTutorial(*shown);
    });
    chooser->setPerBg(PerformanceLayer::kNumberSort);
    // Remembers the tray the chooser is open for. The early returns above leave the earlier value
    // in place.
    SaveData::saveInt(SaveData::kCookPanPos, item->tag());
}

// Sends off whichever of the listed popups are on the floor; a tag with no popup behind it is
// skipped.
void FloorTouchMenu::isStandingPopUpWindow(FloorLayer& floor) {
    for (int tag : kStandingPopupTags)
        if (auto* popup = floor.childByTag<PopupWindow>(tag)) {
            // The leaving popup gives up its tag, so a second call does not send it off again.
            popup->setTag(Node::kInvalidTag);
            popup->removeLevelPopup();
        }
}
