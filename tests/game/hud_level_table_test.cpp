// The shop's progression tables: experience per level, recipes listed and trophies awarded by level, and
// the trophies for the number of recipes owned.
#include <gtest/gtest.h>

#include <vector>

#include "LevelTable.h"

// Checks the shop's progression tables value by value: each test walks its own list of cases and
// compares one LevelTable call with the number or list beside it. The calls take a plain number
// and need no scene or store, so the cases can stand in any order. A mismatch doesn't stop its
// loop, so one run reports each wrong row with its level or count.
TEST(LevelTable, ExperienceNeededFollowsTheLevelBands) {
    struct Case {
        int level, needed;
    };
    // Both ends of the bands are listed, so a limit moved by one shows up: level 9 still needs 80
    // and level 10 already needs 100. From level 100 on the need stays at 220.
    const Case cases[] = {{0, 40},   {1, 40},    {4, 40},    {5, 80},     {9, 80},     {10, 100},
                          {19, 100}, {20, 120},  {39, 120},  {40, 150},   {69, 150},   {70, 180},
                          {99, 180}, {100, 220}, {999, 220}, {1000, 220}, {50000, 220}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelTable::experienceNeeded(c.level), c.needed)
            << "experience needed at level " << c.level;
}

TEST(LevelTable, RecipesGoOnSaleOnlyAtTheirLevels) {
    struct Case {
        int level;
        std::vector<int> recipes;
    };
    const Case cases[] = {
        {5, {10, 11, 12, 13, 14}},
        {10, {15, 16, 17, 18, 19}},
        {20, {20, 21, 22, 23, 24}},
        {30, {25, 26, 27, 28, 29}},
        {40, {30, 31, 32}},
        {45, {33, 34}},
        {50, {35, 36, 37}},
        {55, {38, 39}},
        {60, {40, 41, 42}},
        {65, {43, 44}},
        {70, {45, 46, 47}},
        {75, {48, 49}},
        {80, {50, 51, 52}},
        {85, {53, 54}},
        {90, {55, 56, 57}},
        {95, {58, 59}},
        {100, {60, 61, 62}},
        {110, {63, 64}},
        {200, {112}},
        // Levels between the rows, and past the last one, list nothing.
        {1, {}},
        {4, {}},
        {6, {}},
        {15, {}},
        {105, {}},
        {120, {}},
        {500, {}},
        {999, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelTable::recipesListedAt(c.level), c.recipes) << "recipes listed at level " << c.level;
}

TEST(LevelTable, LevelTrophies) {
    struct Case {
        int level, trophy;
    };
    // -1 stands for no trophy. Levels 9 and 11 around 10 show that the match is exact, not "from
    // level 10 on".
    const Case cases[] = {{10, 1}, {30, 7}, {50, 8},  {100, 15}, {200, 21}, {500, 22}, {999, 23},
                          {5, -1}, {9, -1}, {11, -1}, {20, -1},  {998, -1}, {1000, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelTable::trophyForLevel(c.level), c.trophy) << "level " << c.level;
}

TEST(LevelTable, OwnedRecipeTrophiesAtExactCounts) {
    struct Case {
        int owned, trophy;
    };
    // Count 50 gives trophy 12 but 49 gives none, and 101 no longer gives trophy 17.
    const Case cases[] = {{10, 4}, {50, 12}, {100, 17}, {9, -1}, {11, -1}, {49, -1}, {101, -1}, {0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelTable::trophyForOwnedRecipes(c.owned), c.trophy) << c.owned << " recipes owned";
}
