/*
 * Draws a thumb over a track sprite and maps a list's offset to the thumb's height on it.
 * setScrollBar picks the thumb and stores the travel limits and ratio that updateMoving uses, so
 * it has to run first; until then updateMoving does nothing and the fades touch the track alone.
 * Track and thumb run separate tagged fades, so that showing can stop a hide and the reverse.
 */
#include "MyScrollSprite.h"

#include <array>

#include "Screen.h"
#include "engine/action/Actions.h"

namespace {

// The thumb gets shorter as the list gets longer; the step limits differ by screen class.
struct ThumbStep {
    int maxRange;
    const char* image;
};
constexpr std::array<ThumbStep, 3> kThumbStepsHD{{
    {450, "scrollbar-main-450.png"},
    {900, "scrollbar-main-300.png"},
    {1500, "scrollbar-main-short.png"},
}};
constexpr const char* kLongestThumbHD = "scrollbar-main.png";
constexpr std::array<ThumbStep, 2> kThumbStepsShort{{
    {450, "scrollbar-main-300.png"},
    {1000, "scrollbar-main.png"},
}};
constexpr const char* kLongestThumbShort = "scrollbar-main-short.png";

}  // namespace

engine::Ptr<MyScrollSprite> MyScrollSprite::create(const std::string& trackFile) {
    engine::Ptr<MyScrollSprite> bar = engine::makeInit<MyScrollSprite>();
    if (!bar) return nullptr;
    // This sprite only loads the image; the bar takes over its frame and the sprite is dropped.
    engine::Ptr<engine::Sprite> track = engine::Sprite::create(trackFile);
    if (track && track->displayFrame())
        bar->setDisplayFrame(engine::Ptr<engine::SpriteFrame>(track->displayFrame()));
    return bar;
}

const char* MyScrollSprite::thumbImageFor(int range, bool hdScreen) {
    if (hdScreen) {
        // Limits are inclusive and ascending, so the first match wins: 450 takes the first step,
        // 451 the second, 1501 none.
        for (const ThumbStep& step : kThumbStepsHD)
            if (range <= step.maxRange) return step.image;
        return kLongestThumbHD;
    }
    for (const ThumbStep& step : kThumbStepsShort)
        if (range <= step.maxRange) return step.image;
    return kLongestThumbShort;
}

void MyScrollSprite::setScrollBar(int range) {
    // A second call replaces the thumb made by the first.
    if (thumb_) thumb_->removeFromParent();
    engine::Ptr<engine::Sprite> thumb = engine::Sprite::create(thumbImageFor(range, Screen::isHD()));
    const engine::Size track = contentSize();
    const float thumbHeight = thumb->contentSize().height;
    thumb->setPosition(track.width / 2, track.height - thumbHeight / 2);
    addChild(thumb);
    thumb_ = thumb.get();

    range_ = range;
    // The thumb's centre travels between these two: a track 400 high with a thumb of 100 gives 50
    // and 350, and a range of 600 then makes ratio_ 2 list points per thumb point.
    lowestY_ = static_cast<int>(thumbHeight / 2);
    highestY_ = static_cast<int>(thumb->position().y);
    // A thumb as tall as the track cannot travel; it then stays at the top.
    ratio_ = highestY_ > lowestY_ ? static_cast<float>(range_) / static_cast<float>(highestY_ - lowestY_) : 0;

    setOpacity(0);
    thumb_->setOpacity(0);
}

void MyScrollSprite::updateMoving(float y) {
    if (!thumb_) return;
    float p = static_cast<float>(highestY_);
    // With limits 50 and 350, range 600 and ratio 2, y = -600 gives 350, -300 gives 200 and 0
    // gives 50.
    if (ratio_ > 0) p = static_cast<float>(highestY_) - (static_cast<float>(range_) + y) / ratio_;
    // A list pulled past its ends gives values outside the limits, such as 400 for y = -700, so
    // the thumb is held at the edge.
    if (p > static_cast<float>(highestY_)) p = static_cast<float>(highestY_);
    if (p < static_cast<float>(lowestY_)) p = static_cast<float>(lowestY_);
    thumb_->setPosition(thumb_->contentSize().width, p);
}

void MyScrollSprite::showScrollBar() {
    // A fade-out still running would fight the fade-in frame by frame.
    stopActionByTag(kTrackFadeOutTag);
    stopActionByTag(kTrackFadeInTag);
    engine::Ptr<engine::Action> trackFade = engine::FadeTo::create(kFadeInSeconds, 255);
    trackFade->setTag(kTrackFadeInTag);
    runAction(trackFade);
    if (!thumb_) return;
    thumb_->stopActionByTag(kThumbFadeOutTag);
    thumb_->stopActionByTag(kThumbFadeInTag);
    engine::Ptr<engine::Action> thumbFade = engine::FadeTo::create(kFadeInSeconds, 255);
    thumbFade->setTag(kThumbFadeInTag);
    thumb_->runAction(thumbFade);
}

void MyScrollSprite::removeScrollBar() {
    stopActionByTag(kTrackFadeInTag);
    stopActionByTag(kTrackFadeOutTag);
    engine::Ptr<engine::Action> trackFade = engine::FadeTo::create(kFadeOutSeconds, 0);
    trackFade->setTag(kTrackFadeOutTag);
    runAction(trackFade);
    if (!thumb_) return;
    thumb_->stopActionByTag(kThumbFadeInTag);
    thumb_->stopActionByTag(kThumbFadeOutTag);
    engine::Ptr<engine::Action> thumbFade = engine::FadeTo::create(kFadeOutSeconds, 0);
    thumbFade->setTag(kThumbFadeOutTag);
    thumb_->runAction(thumbFade);
}
