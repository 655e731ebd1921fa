#pragma once
// The small time plate of the floor: beside a baking tray's progress bar, the time the bake still needs at
// the rate the bar fills; over a bread on the shelf, the time until it sells. m:ss, or h:mm past an hour.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class TrayTimeLabel : public engine::Sprite {
  public:
    enum class Kind { Baking, Selling };

    // A baking tray's plate is a child of the floor: this + the tray index, just above its bar.
    static constexpr int kTagOffset = 141;
    static constexpr int kZOrder = 3;
    static constexpr engine::Vec2 kBelowBar{0, -26};
    // A bread's plate is its child.
    static constexpr int kBreadPlateTag = 30;
    static constexpr int kTextTag = 1;

    static engine::Ptr<TrayTimeLabel> create(Kind kind);
    bool init(Kind kind);
    const char* className() const override { return "TrayTimeLabel"; }

    // Follows a bake standing at percent and filling at rate a frame: counts down frame by frame while the
    // bar moves by its rate, and counts again whenever the bar or the rate moved otherwise (time away, a
    // new bake changing the rates).
    void followBake(float percent, float rate);
    // Shows seconds left as they are; a negative count shows that the bake never ends.
    void showSeconds(std::int64_t seconds);
    // Frames the followed bake still needs, or -1 when it never finishes.
    std::int64_t framesLeft() const { return framesLeft_; }
    const std::string& text() const;

    // m:ss below an hour, h:mm from an hour (minutes rounded up, as the seconds are), "--:--" for never.
    static std::string format(std::int64_t seconds);

  protected:
    // Made only through create().
    friend struct engine::Creation;
    TrayTimeLabel() = default;

  private:
    engine::Label* text_ = nullptr;
    bool following_ = false;
    float percent_ = 0;
    float rate_ = 0;
    std::int64_t framesLeft_ = -1;
};
