/*
 * Answers the game's fixed numbering questions (the kind of a furnishing, the area of a spot, the
 * levels that list recipes) and checks a catalogue against them. recipeRoutes collects, per recipe
 * number, the ways to come by it; routeProblems reads that result and turns gaps, duplicates and
 * misplaced store rewards into sentences. shortestSellingTime stands apart and needs only the
 * recipes and the selling formula. The catalogue is only read, and the one stored state is the
 * level list, built on first use.
 */
#include "tools/balance/Rules.h"

#include <limits>

#include "LevelTable.h"
#include "tools/balance/Formulas.h"

namespace balance {
namespace {
// Levels past this list nothing new.
constexpr int kHighestLevel = 999;
}  // namespace

// Levels that list no recipe are left out, so an entry has to be found by its level field and not
// by its position. Entries are in ascending level order.
const std::vector<LevelListing>& levelListings() {
    // The game's own level table, read over every level the shop can reach.
    static const std::vector<LevelListing> listings = [] {
        std::vector<LevelListing> all;
        for (int level = 1; level <= kHighestLevel; ++level)
            if (std::vector<int> recipes = LevelTable::recipesListedAt(level); !recipes.empty())
                all.push_back({level, std::move(recipes)});
        return all;
    }();
    return listings;
}

// The bounds are tested upwards, so each line needs only its upper end: item 13 fails <= 12,
// passes <= 19 and is kind 3. The first two kinds run against the item order.
int furnishingKindOf(int item) {
    if (item <= 3) return 1;
    if (item <= 7) return 0;
    if (item <= 12) return 2;
    if (item <= 19) return 3;
    if (item <= 24) return 4;
    return kWallKind;
}

MapArea areaOf(int spot) {
    if (spot <= 9) return MapArea::Town;
    if (spot <= 19) return MapArea::Country;
    return MapArea::World;
}

// Has to agree with areaOf and lastSpotOf: the areas are spots 0-9, 10-19 and 20-31.
int firstSpotOf(MapArea area) {
    switch (area) {
        case MapArea::Town:
            return 0;
        case MapArea::Country:
            return 10;
        case MapArea::World:
            return 20;
    }
    return 0;
}

int lastSpotOf(MapArea area) {
    switch (area) {
        case MapArea::Town:
            return 9;
        case MapArea::Country:
            return 19;
        case MapArea::World:
            return 31;
    }
    return 0;
}

int startingSpotLevel(int spot) {
    return spot == kOwnShopSpot ? 1 : 0;
}

std::vector<std::vector<std::string>> recipeRoutes(const Catalogue& catalogue) {
    std::vector<std::vector<std::string>> routes(kRecipeCount);
    for (int r : kStartingRecipes) routes[r].push_back("owned from the start");
    for (int r : kTutorialRecipes) routes[r].push_back("the floor tutorial");
    for (const LevelListing& listing : levelListings())
        for (int r : listing.recipes) routes[r].push_back("level " + std::to_string(listing.level));
    for (const GameRules::Milestone& milestone : kBakeMilestones)
        routes[milestone.number].push_back(std::to_string(milestone.bakes) + " bakes");
    for (const Spot& spot : catalogue.spots) {
        // Steps below the starting level are already done in a new game, so they count as no
        // route.
        for (int level = startingSpotLevel(spot.number); level < kSpotMaxLevel; ++level) {
            const int r = spot.rewards[level].recipe;
            // Recipe 0 means the step gives none. The upper bound keeps a wrong number from
            // indexing past the routes; routeProblems reports it instead.
            if (r > 0 && r < kRecipeCount)
                routes[r].push_back("store " + std::to_string(spot.number) + " step " +
                                    std::to_string(level + 1));
        }
    }
    return routes;
}

std::vector<std::string> routeProblems(const Catalogue& catalogue) {
    std::vector<std::string> problems;
    const auto routes = recipeRoutes(catalogue);
    for (int r = 0; r < kRecipeCount; ++r) {
        if (routes[r].empty()) {
            problems.push_back("recipe " + std::to_string(r) + " is given by no route");
        } else if (routes[r].size() > 1) {
            std::string list;
            for (const std::string& route : routes[r]) list += (list.empty() ? "" : ", ") + route;
            problems.push_back("recipe " + std::to_string(r) + " is given by " +
                               std::to_string(routes[r].size()) + " routes: " + list);
        }
    }
    for (const Spot& spot : catalogue.spots) {
        // Starts at 0, unlike recipeRoutes, so that a recipe on the own shop's first step is
        // noticed.
        for (int level = 0; level < kSpotMaxLevel; ++level) {
            const int r = spot.rewards[level].recipe;
            const std::string where =
                "store " + std::to_string(spot.number) + " step " + std::to_string(level + 1);
            if (r < 0 || r >= kRecipeCount)
                problems.push_back(where + " gives recipe " + std::to_string(r) +
                                   ", which is not in the list");
            else if (r > 0 && level < startingSpotLevel(spot.number))
                problems.push_back(where + " gives recipe " + std::to_string(r) + " but is never bought");
        }
    }
    return problems;
}

ShortestSale shortestSellingTime(const Catalogue& catalogue) {
    constexpr int kHighestLevelBand = 200;
    ShortestSale shortest{std::numeric_limits<int>::max(), 0};
    for (const Recipe& r : catalogue.recipes) {
        const int seconds = sellingTime(r.reputation, kMaxShopSellingBonus, kHighestLevelBand);
        // The strict comparison keeps the first recipe of the list on a tie.
        if (seconds < shortest.seconds) shortest = {seconds, r.number};
    }
    return shortest;
}

}  // namespace balance
