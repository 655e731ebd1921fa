#pragma once
// The panel that greets a player coming back after a while: how long they were away and what the bakery
// did meanwhile (breads finished and sold, money and experience waiting), with one button that closes it
// and hands the waiting sales to the floor's payout. Until then the saved pending sales stay the record,
// so a process ended while it shows pays them once, at the next floor.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class WelcomeBackPanel : public engine::Layer {
  public:
    // On the floor, above its result banners.
    static constexpr int kTag = 4450;
    static constexpr int kZOrder = 20;
    // Modal as the confirmation dialog is: nothing beneath it takes a touch while it shows.
    static constexpr int kTouchPriority = -133;
    static constexpr int kMenuTouchPriority = -134;
    static constexpr int kPictureTag = 1;
    static constexpr int kMenuTag = 20;
    // Labels on the picture.
    static constexpr int kTitleTag = 10;
    static constexpr int kAwayTag = 11;
    static constexpr int kFinishedTag = 12;
    static constexpr int kSoldTag = 13;
    static constexpr int kMoneyTag = 14;
    static constexpr int kExpTag = 15;

    // The shortest absence the panel greets.
    static constexpr std::int64_t kLeastSecondsAway = 60;

    // What one or more catch-ups found.
    struct Report {
        std::int64_t secondsAway = 0;
        // Bakes that reached full while away, those that also sold included.
        int breadsFinished = 0;
        // Breads sold while away: from the shelf, and bakes that finished and sold.
        int breadsSold = 0;
        Report& operator+=(const Report& other);
    };
    // An absence of a minute or more in which something happened or sales wait to be paid.
    static bool worthShowing(const Report& report, int pendingMoney, int pendingExp);

    // The panel with the report and the pending sales as saved now; onClose runs once, when its button is
    // tapped.
    static engine::Ptr<WelcomeBackPanel> create(const Report& report, std::function<void()> onClose);
    bool init(const Report& report, std::function<void()> onClose);
    const char* className() const override { return "WelcomeBackPanel"; }
    bool onTouchBegan(engine::Touch*) override { return true; }

    const Report& report() const { return report_; }
    // The button: the panel goes and the payout begins.
    void close();

    // An absence in the player's words: minutes, hours and minutes, or days and hours.
    static std::string awayText(std::int64_t seconds);

  protected:
    // Made only through create().
    friend struct engine::Creation;
    WelcomeBackPanel() = default;

  private:
    void addTexts(engine::Node& picture, int money, int exp);

    Report report_;
    std::function<void()> onClose_;
    bool closed_ = false;
};
