#pragma once
// A finished bread waiting on its tray (its tag is the tray number 1 to 8). A one-second tick counts the
// seconds since it was finished and sells it once they pass its selling time.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

class PanImageSprite : public engine::Sprite {
  public:
    static constexpr float kTickInterval = 1.0f;

    // The bread picture from the bread atlas.
    static engine::Ptr<PanImageSprite> create(const std::string& frameName);
    bool init(const std::string& frameName);
    const char* className() const override { return "PanImageSprite"; }
    std::vector<engine::ShownContent> shownContent() const override;

    // Sets the selling time, counts the seconds since completion and starts the tick.
    void setTimer(int sellingTime);
    void setBuyMoneyAndGetExp(int money, int exp);
    // What the floor that placed the bread does with its sale (told the bread's tag, money and experience):
    // sold in front of the player, or sold while the game was away.
    using Sale = std::function<void(int tag, int money, int exp)>;
    void setSale(Sale sold, Sale soldAway);
    // The saved completion time of its own tray; 0 for a tag outside 1 to 8.
    std::int64_t typeNum() const;
    void timerUpdate();
    // The tray is empty again and the bread leaves the floor.
    void removeFlag(int i);
    // Adds the background absence to the clock and sells the bread when it is due.
    void panImageReturnBackground();
    // Sells the bread at once when its clock is already past the selling time.
    void panImageReturnGame();
    // Moves the saved finishing second back in step with a clock set back behind it, so the wait counted
    // so far survives a rebuild.
    void keepFinishBehindClock() const;

    int sellingTime() const { return sellingTime_; }
    std::int64_t elapsed() const { return elapsed_; }
    int money() const { return money_; }
    int exp() const { return exp_; }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    PanImageSprite() = default;

  private:
    // The plate over the bread with the time until it sells.
    void showTimeUntilSold();
    // Sold while away: the sale waits with the floor's pending sales.
    void sellPending();

    int sellingTime_ = 0;
    // Seconds since completion; whole seconds of any absence, so 64 bits.
    std::int64_t elapsed_ = 0;
    int money_ = 0;
    int exp_ = 0;
    Sale sold_;
    Sale soldAway_;
};
