/*
 * Answers what a level or a number of owned recipes brings: the experience needed, the recipes
 * listed and the trophy earned. The functions are plain lookups in constant tables, with no shared
 * state and no order of calls. A value the tables do not cover gives 220 experience, an empty list
 * or -1.
 */
#include "LevelTable.h"

#include <array>
#include <span>

namespace LevelTable {
namespace {

// Upper end of each band of levels and the experience a level in it needs; past the last band, 220.
struct ExperienceBand {
    int lastLevel;
    int needed;
};
// Must stay sorted by lastLevel, since the first band that fits wins: level 9 passes over 4, stops
// at 9 and needs 80, while level 10 needs 100.
constexpr std::array<ExperienceBand, 6> kExperienceBands = {{
    {4, 40},
    {9, 80},
    {19, 100},
    {39, 120},
    {69, 150},
    {99, 180},
}};
constexpr int kExperienceFromLevel100 = 220;

// Each level lists a run of consecutive recipe numbers.
struct RecipeListing {
    int level;
    int firstRecipe;
    int count;
};
// {10, 15, 5} means that level 10 lists recipes 15 to 19.
constexpr RecipeListing kRecipeListings[] = {
    {5, 10, 5},  {10, 15, 5}, {20, 20, 5},  {30, 25, 5},  {40, 30, 3},   {45, 33, 2}, {50, 35, 3},
    {55, 38, 2}, {60, 40, 3}, {65, 43, 2},  {70, 45, 3},  {75, 48, 2},   {80, 50, 3}, {85, 53, 2},
    {90, 55, 3}, {95, 58, 2}, {100, 60, 3}, {110, 63, 2}, {200, 112, 1},
};

struct Award {
    int threshold;
    int trophy;
};
constexpr Award kLevelTrophies[] = {{10, 1}, {30, 7}, {50, 8}, {100, 15}, {200, 21}, {500, 22}, {999, 23}};
constexpr Award kOwnedRecipeTrophies[] = {{10, 4}, {50, 12}, {100, 17}};

int trophyAt(std::span<const Award> awards, int value) {
    // The match is exact, not "at least": 10 levels give trophy 1, 11 give none. Callers have to
    // ask at each value they pass through.
    for (const Award& award : awards)
        if (award.threshold == value) return award.trophy;
    // -1 stands for no trophy because 0 is a trophy number in the save.
    return -1;
}

}  // namespace

int experienceNeeded(int level) {
    for (const ExperienceBand& band : kExperienceBands)
        if (level <= band.lastLevel) return band.needed;
    return kExperienceFromLevel100;
}

std::vector<int> recipesListedAt(int level) {
    std::vector<int> recipes;
    for (const RecipeListing& listing : kRecipeListings)
        if (listing.level == level)
            for (int i = 0; i < listing.count; ++i) recipes.push_back(listing.firstRecipe + i);
    return recipes;
}

int trophyForLevel(int level) {
    return trophyAt(kLevelTrophies, level);
}

int trophyForOwnedRecipes(int ownedCount) {
    return trophyAt(kOwnedRecipeTrophies, ownedCount);
}

}  // namespace LevelTable
