#pragma once
// The floor's eight oven trays as plain data: which bake, how far along and how fast, loaded from and saved
// to the store; a bake's start, its frames, its end, the bread it leaves on the shelf and that bread's sale,
// and the catch-up after time away in closed form. The floor shows the trays and animates what these decide.
#include <array>
#include <cstdint>
#include <string>

#include "GameRules.h"

class Ovens {
  public:
    static constexpr int kTrayCount = GameRules::kTrayCount;
    // Experience of a bake that finished and sold while the player was away.
    static constexpr int kSoldWhileAwayExp = 10;

    struct Tray {
        bool baking = false;
        // Percentage points baked, 0 to 100.
        float progress = 0;
        // Percentage points a frame.
        float rate = 0;
    };

    static bool validTray(int t) { return t >= 0 && t < kTrayCount; }
    const Tray& tray(int t) const { return trays_[static_cast<size_t>(t)]; }
    bool anyBaking() const;
    // Whether bread stands on every tray.
    static bool allTraysFull();

    // Every tray's baking flag from the store, each at 0 % until a catch-up or the bar says otherwise.
    void load();
    // The baking trays' rates, from the recipe and the installed furnishings.
    void refreshRates();
    // A bake starts on tray t at 0 % and is saved as baking; the rates are read again.
    void start(int t);
    void setProgress(int t, float percent) { trays_[static_cast<size_t>(t)].progress = percent; }
    // One frame of baking on from percent. True when the bake reached full: the tray is then saved as done
    // baking (the caller puts its bread on the shelf).
    bool advanceFrame(int t, float percent);
    // The tray stops baking: saved as not baking, with its progress at 0.
    void finish(int t);
    // The tray's progress in whole percent, saved so the next floor catches up from there.
    static void saveProgress(int t, float percent);

    // What time away did to a baking tray, at framesPerSecond frames a second from percent; negative time
    // away (a clock set back) is none.
    enum class Away { StillBaking, Done, Sold };
    struct CatchUp {
        Away outcome = Away::StillBaking;
        // Where the bake stands, when it still bakes.
        double percent = 0;
        // How many whole seconds ago the bake was done, when it was.
        std::int64_t secondsPastFull = 0;
    };
    CatchUp catchUp(int t, std::int64_t seconds, int framesPerSecond, double fromPercent) const;
    // A bake that sold while away: its money and experience wait with the pending sales.
    static void recordSoldWhileAway(int t);

    // The recipe tray t bakes.
    static std::string recipeOn(int t);
    // Bread of recipe name stands on tray t, done secondsAgo seconds before now.
    static void placeBread(int t, const std::string& name, std::int64_t secondsAgo);
    // The bread on tray t sold: the tray is free.
    static void sellBread(int t);

  private:
    std::array<Tray, kTrayCount> trays_{};
};
