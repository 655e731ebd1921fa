#pragma once
// The game's baking, selling and level formulas on plain numbers: the game's own catalogue and level table,
// named as the balance reads them.
#include <optional>

#include "GameRules.h"
#include "PanCatalogue.h"

namespace balance {

constexpr int kFramesPerSecond = GameRules::kFramesPerSecond;
// The furnishing selling bonus never takes more than this many seconds off a selling time.
constexpr int kMaxShopSellingBonus = PanCatalogue::kMostSellingBonus;

// Seconds the shop's level adds to every selling time (negative from level 50 on).
int levelTimeAdjustment(int level);

// Seconds the installed furnishings take off every selling time: their popularity sum, capped.
int shopSellingBonus(int popularitySum);

// Selling time of one bread in whole seconds; not clamped, as the game does not clamp it.
int sellingTime(int reputation, int popularitySum, int level);

// Seconds from completion to sale: the one-second tick sells on the first tick past the selling time.
int secondsUntilSale(int sellingSeconds);

// Percentage points per frame for a baking-time class before any bonus (0.15 for an unknown class).
float baseBakingRate(int timeClass);

// Rate adjustment for how often this bread has been baked, the current bake included.
float bakeCountTerm(int bakes);

// Percentage points per frame, summed in single precision in the game's order; 0 becomes 0.01.
float bakingRate(int timeClass, int bakes, int furnishingTimeSum);

// Frames until a bake at this rate reaches 100 percent; none when it never does (a rate not above 0)
// or would take more than a day.
std::optional<int> bakeFrames(float rate);

// Experience one sale pays once the bread has been baked `bakes` times: less for worn-out favourites,
// never below 1.
int experiencePerSale(int experience, int bakes);

// Experience needed to leave a level.
int experienceToLeaveLevel(int level);

}  // namespace balance
