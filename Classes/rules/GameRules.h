#pragma once
// Rules of play on the saved state and the item catalogue alone: buying a recipe or a furnishing, counting
// a bake with the milestones the total earns, and catching a tray up after time away. The layers show the
// outcome; the dialog takes a price through the information bar so the money counts down.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ItemCatalogue.h"

namespace GameRules {

// The floor's oven trays, by index 0 to 7.
inline constexpr int kTrayCount = 8;

enum class Purchase {
    Bought,
    // The saved money is below the price; nothing changed.
    NotEnoughMoney,
    // The list gives a number outside the recipes or items (logged); nothing changed.
    NotForSale,
};

// The bake milestones over all breads: a trophy or a recipe owned at once when the total reaches bakes.
struct Milestone {
    int bakes;
    int number;
};
inline constexpr std::array<Milestone, 7> kBakeTrophies{
    {{1, 0}, {10, 2}, {50, 3}, {100, 9}, {500, 10}, {1000, 18}, {5000, 20}}};
inline constexpr std::array<Milestone, 6> kBakeRecipes{
    {{30, 65}, {120, 66}, {300, 67}, {750, 68}, {1500, 69}, {3000, 70}}};

// Recipe recipe becomes owned and leaves the shop when money covers price. The money is not taken here.
Purchase buyRecipe(int recipe, int price);
// The item is installed in place of the one of its kind (which goes back on sale), with its effects, when
// money covers its price. The money is not taken here.
Purchase buyFurnishing(const ItemCatalogue::Furnishing& item);

// A bake of recipe (recipeName, bakes so far) starts on tray index tray: the tray keeps the recipe and the
// recipe's count grows by one. False (logged, nothing saved) for a tray outside 0 to 7.
bool startBake(int tray, const std::string& recipeName, int recipe, int bakesBefore);

// What a new total of bakes earns: trophies and recipes, each already saved as owned.
struct Milestones {
    std::vector<int> trophies;
    std::vector<int> recipes;
};
// Counts one more bake over all breads and saves what the new total earns.
Milestones countBake();
// What a total earns, without saving anything.
Milestones milestonesAt(int totalBakes);

// The catch-up of a baking tray after time away. Play runs at 60 frames a second; the return from the
// background counts 30 frames for each second away, and how long ago a bake finished there is measured at
// the same 30, so it is in real seconds.
inline constexpr int kFramesPerSecond = 60;
inline constexpr int kBackgroundFramesPerSecond = 30;
// A bake is done at this percentage.
inline constexpr float kFullPercent = 100;
// Seconds away from a saved wall-clock second until now. A clock set back before the saved second counts as
// no time away, so nothing bakes backwards or sells early; a damaged saved second cannot overflow it.
std::int64_t secondsAway(std::int64_t savedSecond, std::int64_t now);
// The tray's percentage after seconds at rate percentage points a frame.
double progressAfter(std::int64_t seconds, int framesPerSecond, float rate, double percent);
// A catch-up completes a bake past 100, judged at the bar's own float precision, so 40 % and 5 s at 0.2 a
// frame land on exactly 100 and go on baking.
bool pastFull(double percent);
// How many whole seconds ago a bake reached full, when catching up put it at percent.
std::int64_t secondsPastFull(double percent, float rate, int framesPerSecond);
// A bread finished that long ago has sold while the player was away once it waited past its selling time.
bool soldWhileAway(std::int64_t secondsSinceDone, int sellingTime);

// Frames of baking a tray at percent still needs at rate points a frame, counted the way the frame step
// adds them (in float, done at 100), so a countdown shows what the bar will do; -1 when it never gets there
// (a rate of 0 or below, or one too small to move the bar).
std::int64_t framesToFull(float percent, float rate);
// Whole seconds that many frames of play take, rounded up.
std::int64_t secondsOfFrames(std::int64_t frames);
// Whole seconds until a bread on the shelf sells: its tick sells it once more than its selling time has
// passed, one tick a second; 0 when it is due at the next tick's end or past it.
std::int64_t secondsUntilSold(std::int64_t secondsSinceDone, int sellingTime);

}  // namespace GameRules
