#pragma once
// One earned medal in the trophy book. Tapping it shows its description in the book's header line and
// bounces it; a swipe that starts on it belongs to the pages instead.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

class TrophySprite : public engine::Sprite, public engine::TouchDelegate {
  public:
    static constexpr int kTouchPriority = 0;
    // The box a touch must start in: this wide and high, its bottom edge centred on the medal.
    static constexpr float kTouchWidth = 100;
    static constexpr float kTouchHeight = 170;

    static engine::Ptr<TrophySprite> createWithSpriteFrameName(const std::string& frameName);
    const char* className() const override { return "TrophySprite"; }

    void setType(int number) { trophyNum_ = number; }
    int trophyNum() const { return trophyNum_; }
    // The book that placed the medal shows its description; it is told the trophy's number.
    void setOnShowString(std::function<void(int)> show) { onShowString_ = std::move(show); }
    // The medal's description into the book's header line.
    void showString();
    // The bounce of a tapped medal.
    void topAction();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    engine::Ref* touchOwner() override { return this; }
    bool takesTouches() const override { return !ignoresTouchesInTree(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

  protected:
    // Made only through create().
    friend struct engine::Creation;
    TrophySprite() = default;

  private:
    int trophyNum_ = 0;
    std::function<void(int)> onShowString_;
};
