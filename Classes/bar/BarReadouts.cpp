/*
 * Builds the readouts on the bar's top panel and works out how experience reads as text and as a
 * percentage. addTo makes all the nodes, then places the labels by screen kind, and returns what
 * the bar needs to update them later. The two text helpers also serve the bar after each counted
 * point, so the first display and later ones agree.
 */
#include "BarReadouts.h"

#include <cstdint>
#include <string>

#include "Screen.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kSeekbarBackFrame = "info-seekbar-bg.png";
constexpr const char* kSeekbarFrame = "info-seekbar.png";
constexpr const char* kMoneyFrame = "money-sprite.png";
constexpr const char* kFontName = Screen::kFontName;
constexpr const char* kLevelCaption = "Lv:";
constexpr int kExpFontSize = 20;
constexpr int kBarFontSize = 28;
constexpr float kLevelCaptionX = 50;
constexpr float kLevelNumberX = 75;
constexpr int kExpBarBackZOrder = 2;
constexpr int kExpBarZOrder = 3;
constexpr int kExpTextZOrder = 4;

}  // namespace

std::string BarReadouts::expText(int exp, int needed) {
    return std::to_string(exp) + "/" + std::to_string(needed);
}

int BarReadouts::percentOf(int exp, int needed) {
    // Widened to 64 bits because exp * 100 passes the int range once exp exceeds 21,474,836. The
    // division cuts off the fraction, so 2 of 3 gives 66. A need of 0 or less gives 0 instead of
    // dividing by it.
    return needed > 0 ? static_cast<int>(static_cast<int64_t>(exp) * 100 / needed) : 0;
}

BarReadouts::Shown BarReadouts::addTo(engine::Node& bar, const At& at) {
    const engine::Size win = engine::Director::instance().winSize();
    const float w = win.width, h = win.height;
    auto expLabel = engine::Label::create(expText(at.exp, at.needed), kFontName, kExpFontSize);
    expLabel->setColor(engine::kWhite);
    // Drawn over the experience bar it sits on, so the count stays readable.
    bar.addChild(expLabel, kExpTextZOrder, kExpTextTag);

    auto seekBack = engine::Sprite::createWithSpriteFrameName(kSeekbarBackFrame);
    const engine::Size s = seekBack->contentSize();
    seekBack->setPosition(s.width + 20, h - at.topBarHeight / 2);
    bar.addChild(seekBack, kExpBarBackZOrder);
    auto expBar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(kSeekbarFrame));
    // The bar fills from its left end, and only its width follows the percentage.
    expBar->setMidpoint({0, 0});
    expBar->setBarChangeRate({1, 0});
    expBar->setPosition(seekBack->position());
    expBar->setPercentage(static_cast<float>(percentOf(at.exp, at.needed)));
    bar.addChild(expBar, kExpBarZOrder, kExpBarTag);

    auto coin = engine::Sprite::createWithSpriteFrameName(kMoneyFrame);
    coin->setPosition(w / 10 * 7, h - at.topBarHeight / 2.5f);
    bar.addChild(coin, 2);
    auto money = engine::Label::create(std::to_string(at.money), kFontName, kBarFontSize);
    money->setColor(engine::kWhite);
    // Anchored at its right edge, so a longer amount grows to the left and stays on the screen.
    // The level number below is anchored at its left edge and grows away from its caption.
    money->setAnchorPoint({1, 0.5f});
    bar.addChild(money);

    auto caption = engine::Label::create(kLevelCaption, kFontName, kBarFontSize);
    bar.addChild(caption);
    auto levelLabel = engine::Label::create(std::to_string(at.level), kFontName, kBarFontSize);
    levelLabel->setColor(engine::kWhite);
    levelLabel->setAnchorPoint({0, 0.5f});
    bar.addChild(levelLabel, 0, kLevelLabelTag);

    // The two cases differ only in height. With a screen 960 high and a top panel of 80, the money
    // stands at 928 on an HD screen and at 922.4 otherwise.
    if (at.hd) {
        money->setPosition(0.95f * w, h - at.topBarHeight / 2.5f);
        expLabel->setPosition(s.width + 80, h - at.topBarHeight / 2 + s.height / 3);
        caption->setPosition(kLevelCaptionX, h - at.topBarHeight / 2);
        levelLabel->setPosition(kLevelNumberX, h - at.topBarHeight / 2);
    } else {
        money->setPosition(0.95f * w, h - 0.47f * at.topBarHeight);
        expLabel->setPosition(s.width + 80, h - 0.4f * at.topBarHeight);
        caption->setPosition(kLevelCaptionX, h - 0.57f * at.topBarHeight);
        levelLabel->setPosition(kLevelNumberX, h - 0.57f * at.topBarHeight);
    }
    // Read after the placing above, since the level jump is put back to this position. The bar
    // holds the money label as its child, so the plain pointer is good while the label stays
    // there.
    return {money.get(), levelLabel->position()};
}
