/*
 * Makes a medal tappable: it joins the touch dispatcher on entering the scene, accepts touches
 * that begin in a fixed box, and on release reports its number, bounces and plays a sound. The
 * number and the callback come from the page through the setters, so they have to be set before a
 * tap can describe the right trophy.
 */
#include "TrophySprite.h"

#include "Localize.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

using engine::ScaleTo;

engine::Ptr<TrophySprite> TrophySprite::createWithSpriteFrameName(const std::string& frameName) {
    engine::Ptr<TrophySprite> sprite(new TrophySprite());
    if (!sprite->init()) return nullptr;
    sprite->setDisplayFrameName(frameName);
    return sprite;
}

void TrophySprite::setSilhouette() {
    earned_ = false;
    setColor(kSilhouetteColor);
    setOpacity(kSilhouetteOpacity);
}

void TrophySprite::onEnter() {
    engine::Sprite::onEnter();
    engine::Director::instance().touchDispatcher().addHandler(this, kTouchPriority, true);
}

void TrophySprite::onExit() {
    engine::Director::instance().touchDispatcher().removeHandler(this);
    engine::Sprite::onExit();
}

// Removes the handler as onExit() does, so a medal that exits and is then cleaned up asks for
// removal twice.
void TrophySprite::cleanup() {
    engine::Director::instance().touchDispatcher().removeHandler(this);
    engine::Sprite::cleanup();
}

bool TrophySprite::onTouchBegan(engine::Touch* touch) {
    if (!parent()) return false;
    // The medal's place on screen from the positions of its page and the pages' row; its own bounce
    // does not change the box.
    const engine::Vec2 base = parent()->convertToWorldSpace(position());
    const engine::Vec2 p = touch->location();
    // Edges count as inside: with the base at (200, 300) the box runs from x 150 to 250 and y 300
    // to 470.
    return p.x >= base.x - kTouchWidth / 2 && p.x <= base.x + kTouchWidth / 2 && p.y >= base.y &&
           p.y <= base.y + kTouchHeight;
}

void TrophySprite::onTouchEnded(engine::Touch*) {
    showString();
    topAction();
    Sound::playerEffect(Sound::kAdWindowAction);
}

void TrophySprite::showString() {
    if (!onShowString_) {
        // Without a callback only the description is lost; the bounce and the sound still follow.
        engine::logWarningOnce("TrophySprite: no trophy book to show trophy " + std::to_string(trophyNum_) +
                               " in");
        return;
    }
    onShowString_(trophyNum_);
}

// Stopping the running bounce first lets a quick second tap start afresh. The scales are absolute
// and end at 1.0, so repeated taps leave no drift; the whole bounce takes 0.55 seconds.
void TrophySprite::topAction() {
    stopAllActions();
    runAction(engine::Sequence::create({ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.05f),
                                        ScaleTo::create(0.1f, 0.98f), ScaleTo::create(0.1f, 1.02f),
                                        ScaleTo::create(0.05f, 0.99f), ScaleTo::create(0.05f, 1.01f),
                                        ScaleTo::create(0.05f, 1.0f)}));
}
