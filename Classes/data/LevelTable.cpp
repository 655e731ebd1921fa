/*
 * Answers questions about levels from constant tables and keeps no state between calls.
 * experienceNeeded finds the band of a level, and addExperience uses it to turn points into levels
 * one band at a time. The reward lookups match exactly, so a caller that crosses several levels at
 * once has to ask about each one.
 */
#include "LevelTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>

namespace LevelTable {
namespace {

// Upper end of each band of levels and the experience a level in it needs; past the last band, 220.
struct ExperienceBand {
    int lastLevel;
    int needed;
};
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
// The row {10, 15, 5} puts recipes 15 to 19 on sale at level 10.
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

// Equality, not "at least": with the level table, 10 gives trophy 1 but 11 gives -1.
int trophyAt(std::span<const Award> awards, int value) {
    for (const Award& award : awards)
        if (award.threshold == value) return award.trophy;
    return -1;
}

}  // namespace

// The first match wins, so the bands must stay in ascending order. Level 4 needs 40, level 5 needs
// 80 and level 100 needs 220.
int experienceNeeded(int level) {
    for (const ExperienceBand& band : kExperienceBands)
        if (level <= band.lastLevel) return band.needed;
    return kExperienceFromLevel100;
}

// Each pass fills the current level, then skips whole levels of the band reached. From level 1
// with 30 exp, 500 points first spend 10 to reach level 2, then 120 to reach 5; the next pass
// spends 80 and 240 to reach 9, where the last 50 stay as exp.
Progress addExperience(Progress from, int points) {
    constexpr int kTop = std::numeric_limits<int>::max();
    Progress at = from;
    // A negative exp would enlarge the room computed below and could overflow it.
    at.exp = std::max(at.exp, 0);
    while (points > 0 && at.level < kTop) {
        const int needed = experienceNeeded(at.level);
        const int room = needed - at.exp;
        if (room <= 0 || points < room) break;
        points -= room;
        at.exp = 0;
        ++at.level;
        // Whole levels of the band reached, all at once: they need the same points each.
        int bandEnd = kTop;
        for (const ExperienceBand& band : kExperienceBands)
            if (at.level <= band.lastLevel) {
                bandEnd = band.lastLevel + 1;
                break;
            }
        const int bandNeed = experienceNeeded(at.level);
        // Capped at the band's end because the next band has a different price per level. The
        // 64-bit subtraction cannot overflow even from a negative level.
        const int64_t whole = std::min<int64_t>(points / bandNeed, static_cast<int64_t>(bandEnd) - at.level);
        at.level += static_cast<int>(whole);
        points -= static_cast<int>(whole * bandNeed);
    }
    at.exp = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(at.exp) + points, kTop));
    return at;
}

int lastRewardingLevel() {
    int last = 0;
    // Taking the maximum over both tables lets rows stand in any order; the present rows give 999,
    // from the trophies.
    for (const RecipeListing& listing : kRecipeListings) last = std::max(last, listing.level);
    for (const Award& award : kLevelTrophies) last = std::max(last, award.threshold);
    return last;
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
