/*
 * Builds a plate with a text on it and turns a number of seconds into that text. A selling plate
 * gets its seconds through showSeconds, while a baking plate goes through followBake, which keeps
 * a frame count between calls and ends in showSeconds too.
 */
#include "TrayTimeLabel.h"

#include <cmath>
#include <cstdio>

#include "GameRules.h"
#include "Screen.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kAtlas = "buttons.plist";
constexpr const char* kBakingPlate = "tray-time-bg.png";
constexpr const char* kSellingPlate = "pan-sell-time-bg.png";
constexpr float kFontSize = 18;
constexpr engine::Color3B kInk{74, 42, 18};
// The text stands right of the plate's little icon.
constexpr float kTextCentreX = 0.6f;
constexpr const char* kNever = "--:--";

}  // namespace

engine::Ptr<TrayTimeLabel> TrayTimeLabel::create(Kind kind) {
    return engine::makeInit<TrayTimeLabel>(kind);
}

bool TrayTimeLabel::init(Kind kind) {
    if (!Sprite::init()) return false;
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(kAtlas);
    // A missing plate leaves the time on the floor, still readable; the cache logs the name.
    if (engine::Ptr<engine::SpriteFrame> frame =
            engine::Director::instance().spriteFrameCache().spriteFrameByName(
                kind == Kind::Baking ? kBakingPlate : kSellingPlate))
        setDisplayFrame(frame);
    engine::Ptr<engine::Label> label = engine::Label::create("", Screen::kFontName, kFontSize);
    if (!label) return false;
    label->setColor(kInk);
    // On whole points, so the digits fall on the same pixels whichever renderer draws them.
    label->setPosition(std::round(contentSize().width * kTextCentreX), std::round(contentSize().height / 2));
    // The plate holds the label as its child, so a plain pointer is enough.
    text_ = label.get();
    addChild(label, 1, kTextTag);
    return true;
}

void TrayTimeLabel::followBake(float percent, float rate) {
    // The exact comparison asks whether the bar moved by just one rate. With 100 frames left at
    // percent 50 and rate 0.5, a call with 50.5 leaves 99, while one with 60 counts afresh.
    const bool oneStep = following_ && rate == rate_ && percent == percent_ + rate_ && framesLeft_ > 0;
    framesLeft_ = oneStep ? framesLeft_ - 1 : GameRules::framesToFull(percent, rate);
    following_ = true;
    percent_ = percent;
    rate_ = rate;
    showSeconds(framesLeft_ < 0 ? -1 : GameRules::secondsOfFrames(framesLeft_));
}

void TrayTimeLabel::showSeconds(std::int64_t seconds) {
    const std::string shown = format(seconds);
    // The label is touched only when the text changes, though followBake may run far more often.
    if (text_ && text_->string() != shown) text_->setString(shown);
}

const std::string& TrayTimeLabel::text() const {
    // Gives the returned reference something lasting to point at when there is no label.
    static const std::string none;
    return text_ ? text_->string() : none;
}

std::string TrayTimeLabel::format(std::int64_t seconds) {
    if (seconds < 0) return kNever;
    char text[32];
    // 125 seconds show as 2:05, and 3599 as 59:59.
    if (seconds < 3600) {
        std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(seconds / 60),
                      static_cast<int>(seconds % 60));
    } else {
        // A started minute counts as whole: 3600 seconds show as 1:00, and 3601 as 1:01.
        const std::int64_t minutes = seconds / 60 + (seconds % 60 != 0);
        std::snprintf(text, sizeof text, "%lld:%02d", static_cast<long long>(minutes / 60),
                      static_cast<int>(minutes % 60));
    }
    return text;
}
