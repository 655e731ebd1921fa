/*
 * Puts a background, a bar and a time plate on the floor for one tray and finds them again by tag,
 * a base number plus the tray index. show comes first; bar and showTimeLeft then work on what it
 * added, and remove takes all three away. For indexes 0 to 7 the three tag ranges stay apart.
 */
#include "TrayProgress.h"

#include <cmath>

#include "TrayTimeLabel.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kBackgroundFrame = "pro-bg.png";
constexpr const char* kBarFrame = "pro-bar.png";
constexpr int kBackgroundZOrder = 2;
constexpr int kBarZOrder = 3;

}  // namespace

// Doesn't look for an earlier set, so remove has to run before the same tray is shown again.
engine::Sprite* TrayProgress::show(engine::Node& floor, engine::Vec2 point, int t, float percent,
                                   float rate) {
    engine::Ptr<engine::Sprite> background = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame);
    background->setPosition(point);
    floor.addChild(background, kBackgroundZOrder, kBackgroundTag + t);

    engine::Ptr<engine::ProgressTimer> progress =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(kBarFrame));
    progress->setMidpoint({0, 0});
    progress->setBarChangeRate({1, 0});
    progress->setPercentage(percent);
    progress->setPosition(point);
    floor.addChild(progress, kBarZOrder, kBarTag + t);
    if (engine::Ptr<TrayTimeLabel> left = TrayTimeLabel::create(TrayTimeLabel::Kind::Baking)) {
        // On whole points, so its edges and digits fall on the same pixels whichever renderer draws them.
        const engine::Vec2 at = point + TrayTimeLabel::kBelowBar;
        left->setPosition(std::round(at.x), std::round(at.y));
        floor.addChild(left, TrayTimeLabel::kZOrder, TrayTimeLabel::kTagOffset + t);
        // Needs both bar and plate on the floor already, since it finds them by tag.
        showTimeLeft(floor, t, rate);
    }
    // The floor holds the background, so the plain pointer is good only until remove.
    return background.get();
}

engine::ProgressTimer* TrayProgress::bar(const engine::Node& floor, int t) {
    return floor.childByTag<engine::ProgressTimer>(kBarTag + t);
}

// Reads the percentage from the bar, so move the bar first.
void TrayProgress::showTimeLeft(engine::Node& floor, int t, float rate) {
    auto* left = floor.childByTag<TrayTimeLabel>(TrayTimeLabel::kTagOffset + t);
    const engine::ProgressTimer* progress = bar(floor, t);
    if (left && progress) left->followBake(progress->percentage(), rate);
}

void TrayProgress::remove(engine::Node& floor, int t) {
    floor.removeChildByTag(kBackgroundTag + t);
    floor.removeChildByTag(kBarTag + t);
    floor.removeChildByTag(TrayTimeLabel::kTagOffset + t);
}
