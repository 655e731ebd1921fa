/*
 * Plays a short burst over a screen: turning rays, stars flying outwards and the level number,
 * built as children of one node that removes itself when its time is up. Showing it first clears a
 * burst still on that screen, then builds and attaches the new one. The children run their
 * animations independently of each other, so their timings have to end within the node's own
 * lifetime.
 */
#include "LevelUpCelebration.h"

#include <cmath>
#include <string>

#include "RecipeCardParts.h"
#include "Screen.h"
#include "Sound.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;

namespace {

constexpr const char* kAtlas = "info-button.plist";
constexpr const char* kBurstFrame = "levelup-burst.png";
constexpr const char* kStarFrame = "levelup-star.png";
constexpr const char* kLevelFormat = "Lv %i";
constexpr float kLevelFontSize = 56;
constexpr engine::Color3B kInk{74, 42, 18};
// The middle of the room under the information bar, a little high, clear of the trays' lower row.
constexpr float kHeightFraction = 0.58f;

constexpr float kGrowSeconds = 0.3f;
constexpr float kFadeDelay = 0.5f;
constexpr float kFadeSeconds = 0.6f;
constexpr float kTurnDegrees = 40;
constexpr float kStarSeconds = 0.9f;
constexpr float kStarDistance = 210;
constexpr float kPi = 3.14159265f;

}  // namespace

void LevelUpCelebration::show(engine::Node* screen, int level, bool withSound) {
    if (!screen) return;
    if (engine::Node* older = screen->getChildByTag(kTag)) older->removeFromParent(true);
    Ptr<LevelUpCelebration> burst = create(level);
    if (!burst) return;
    screen->addChild(burst, kZOrder, kTag);
    // PopupWindow plays this same sound when it builds a level-up banner, so passing true beside a
    // new banner would sound it twice.
    if (withSound) Sound::playerEffect(Sound::kLevelUp);
}

Ptr<LevelUpCelebration> LevelUpCelebration::create(int level) {
    return engine::makeInit<LevelUpCelebration>(level);
}

bool LevelUpCelebration::init(int level) {
    if (!Node::init()) return false;
    engine::Director& director = engine::Director::instance();
    director.spriteFrameCache().addSpriteFramesWithFile(kAtlas);
    const engine::Size win = director.winSize();
    setPosition(win.width / 2, (win.height - RecipeCardParts::kDimTopGap) * kHeightFraction);

    if (Ptr<engine::Sprite> rays = engine::Sprite::createWithSpriteFrameName(kBurstFrame)) {
        rays->setScale(0.2f);
        // The rays grow for 0.3 s and fade from 0.5 s to 1.1 s; the turn is spread over the node's
        // whole 1.4 s, so they are still turning as they vanish.
        rays->runAction(engine::Spawn::create(
            {engine::ScaleTo::create(kGrowSeconds, 1.1f), engine::RotateBy::create(kSeconds, kTurnDegrees),
             engine::Sequence::create(
                 {engine::DelayTime::create(kFadeDelay), engine::FadeOut::create(kFadeSeconds)})}));
        addChild(rays, 0);
    }
    for (int i = 0; i < kStars; ++i) {
        Ptr<engine::Sprite> star = engine::Sprite::createWithSpriteFrameName(kStarFrame);
        // The stars share one frame, so when one cannot be made the rest are skipped too; the
        // label and the timed removal still follow.
        if (!star) break;
        // Eight stars stand 45 degrees apart, and the quarter step turns the ring by 11.25
        // degrees, so none flies exactly along an axis.
        const float a = 2 * kPi * (static_cast<float>(i) + 0.25f) / kStars;
        star->setScale(0.6f);
        star->runAction(engine::Spawn::create(
            {engine::MoveBy::create(kStarSeconds, {std::cos(a) * kStarDistance, std::sin(a) * kStarDistance}),
             engine::ScaleTo::create(kStarSeconds, 1.1f), engine::RotateBy::create(kStarSeconds, 180),
             engine::Sequence::create(
                 {engine::DelayTime::create(kStarSeconds / 2), engine::FadeOut::create(kStarSeconds / 2)})}));
        addChild(star, 1);
    }
    const std::string text = RecipeCardParts::formatInt(kLevelFormat, level);
    if (Ptr<engine::Label> label = engine::Label::create(text, Screen::kFontName, kLevelFontSize)) {
        label->setColor(kInk);
        label->setScale(0.3f);
        // Growing, settling and resting take 0.3 + 0.1 + 0.4 = 0.8 s, and the 0.6 s fade then ends
        // at 1.4 s, just as the node goes. Longer steps here would be cut off unless kSeconds
        // grows with them.
        label->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kGrowSeconds, 1.15f), engine::ScaleTo::create(0.1f, 1.0f),
             engine::DelayTime::create(kFadeDelay - 0.1f), engine::FadeOut::create(kFadeSeconds)}));
        addChild(label, 2, kLevelLabelTag);
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSeconds), engine::CallFunc::create([this] { removeFromParent(true); })}));
    return true;
}
