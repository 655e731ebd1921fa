#pragma once
// How the shop grows with its level: the experience each level needs, the recipes that go on sale and the
// trophies awarded on reaching a level, and the trophies for the number of recipes owned.
#include <vector>

namespace LevelTable {

// Experience needed to leave the given level.
int experienceNeeded(int level);

// Where a count of points ends, from a level and the experience gained in it; in a handful of steps
// however many levels the points cross. The level stops at the top of int.
struct Progress {
    int level;
    int exp;
};
Progress addExperience(Progress from, int points);

// No level above this one puts recipes on sale or awards a trophy.
int lastRewardingLevel();

// The recipe numbers put on sale in the recipe shop on reaching the level; empty for most levels.
std::vector<int> recipesListedAt(int level);

// The trophy awarded on reaching the level, or -1 when the level awards none.
int trophyForLevel(int level);

// Owned recipes are counted over these numbers; the three special breads (117 to 119) are left out.
inline constexpr int kFirstCountedRecipe = 0;
inline constexpr int kLastCountedRecipe = 110;

// The trophy for owning exactly this many recipes, or -1.
int trophyForOwnedRecipes(int ownedCount);

}  // namespace LevelTable
