#pragma once
// The game's fixed progression rules that the item lists have to fit: what the player owns at the start,
// what each level and bake count hands out, how the furnishings and spots are numbered.
#include <array>
#include <string>
#include <vector>

#include "ButtleSpots.h"
#include "GameApp.h"
#include "GameRules.h"
#include "tools/balance/Catalogue.h"

namespace balance {

inline constexpr const auto& kStartingRecipes = GameApp::kStartRecipes;
// Listed in the recipe shop when the floor tutorial's first bake is confirmed.
inline constexpr std::array<int, 5> kTutorialRecipes = {5, 6, 7, 8, 9};

struct LevelListing {
    int level;
    std::vector<int> recipes;
};
// Recipes put on sale when the shop reaches a level.
const std::vector<LevelListing>& levelListings();

// Recipes given (owned at once) when the total number of bakes reaches a count.
inline constexpr const auto& kBakeMilestones = GameRules::kBakeRecipes;

// The furnishings installed at first launch, one of each kind.
inline constexpr const auto& kStartingFurnishings = GameApp::kStartFurnishings;
// Kind of a furnishing by its number: ovens 0-3, counters 4-7, trays 8-12, name boards 13-19, floors 20-24,
// walls 25-28 (kinds 0 counter, 1 oven, 2 tray, 3 name board, 4 floor, 5 wall).
int furnishingKindOf(int item);

// The player's own shop: open (level 1) from the first launch, so its first step is never bought.
constexpr int kOwnShopSpot = ButtleSpots::kOwnShop;
// The expansion map opens at this level.
constexpr int kExpansionLevel = 10;

enum class MapArea { Town, Country, World };
MapArea areaOf(int spot);
int firstSpotOf(MapArea area);
int lastSpotOf(MapArea area);

// The level a spot stands at in a new game.
int startingSpotLevel(int spot);

// Each way by which a recipe can come to be owned, in words ("level 5", "store 12 step 2").
std::vector<std::vector<std::string>> recipeRoutes(const Catalogue& catalogue);

// Every recipe given by no route or by more than one, and every expansion reward that names no recipe of
// the list or can never be paid, each as a sentence with the numbers concerned.
std::vector<std::string> routeProblems(const Catalogue& catalogue);

struct ShortestSale {
    int seconds = 0;
    int recipe = 0;
};
// The shortest selling time of any recipe with every bonus applied: the furnishing bonus at its cap and
// the level adjustment at its lowest.
ShortestSale shortestSellingTime(const Catalogue& catalogue);

}  // namespace balance
