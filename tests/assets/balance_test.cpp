// The balance formulas the simulated player uses, and the rules the shipped data must keep under them.
#include <gtest/gtest.h>

#include "ShippedData.h"
#include "tools/balance/Formulas.h"
#include "tools/balance/Rules.h"
#include "tools/balance/Simulation.h"

namespace {

using namespace balance;

TEST(Formulas, ExperienceWearsOffWithBakes) {
    struct Case {
        int experience, bakes, expected;
    };
    // 69 and 70 bakes sit on either side of a drop: 10 points stay 10, then become 8. The small
    // values show the floor of 1, which holds even for a recipe with 0 experience on its first
    // bake.
    const Case kCases[] = {{3, 100, 1}, {1, 100, 1}, {10, 70, 8}, {10, 69, 10}, {2, 70, 1}, {0, 1, 1}};
    for (const Case& c : kCases)
        EXPECT_EQ(experiencePerSale(c.experience, c.bakes), c.expected)
            << "exp " << c.experience << " on bake " << c.bakes;
}

TEST(Formulas, SellingTimeTakesFurnishingsAndLevel) {
    EXPECT_EQ(shopSellingBonus(40), 25);
    EXPECT_EQ(sellingTime(60, 0, 7), 70) << "level 7 adds 10 s";
    EXPECT_EQ(sellingTime(60, 0, 20), 60) << "level 20 adds nothing";
    EXPECT_EQ(sellingTime(60, 10, 200), 30) << "level 200 takes 20 s, furnishings 10 s";
    // The sale needs a tick strictly later than the selling time, so 30 gives 31. Adding one to -3
    // would give -2, so the result is also held at 1 or more.
    EXPECT_EQ(secondsUntilSale(30), 31) << "sells on the first tick past its selling time";
    EXPECT_EQ(secondsUntilSale(-3), 1) << "a negative selling time still waits for the first tick";
}

TEST(Formulas, BakingRateAndLength) {
    EXPECT_FLOAT_EQ(bakingRate(3, 10, 20), 0.17f);
    EXPECT_FLOAT_EQ(bakingRate(0, 20, 0), 0.15f) << "an unknown class bakes at 0.15";
    EXPECT_FLOAT_EQ(bakingRate(6, 20, 0), 0.15f) << "an unknown class bakes at 0.15";
    EXPECT_FLOAT_EQ(bakingRate(5, 1, 0), 0.05f);
    // The expected values fit a bake that ends when the summed rate reaches 100: 100 / 0.17 is
    // about 588 frames, or 9.8 s, and 100 / 0.25 is 400. The tolerance of 0.05 s allows three
    // frames of rounding.
    EXPECT_NEAR(*bakeFrames(0.17f) / 60.0, 9.8, 0.05) << "seconds for a class 3 bread, 10th bake, effects 20";
    EXPECT_EQ(bakeFrames(0.25f), 400);
    EXPECT_FALSE(bakeFrames(-0.01f).has_value()) << "a negative rate never finishes";
}

// Levels 4 and 5 are neighbours on either side of a band's edge, where the need doubles from 40 to
// 80.
TEST(Formulas, LevelNeedsRiseInBands) {
    EXPECT_EQ(experienceToLeaveLevel(4), 40);
    EXPECT_EQ(experienceToLeaveLevel(5), 80);
    EXPECT_EQ(experienceToLeaveLevel(99), 180);
    EXPECT_EQ(experienceToLeaveLevel(999), 220);
}

TEST(BalanceRules, EverySellingTimeStaysPositiveWithEveryBonus) {
    ASSERT_TRUE(datatest::shipped().loaded);
    const ShortestSale shortest = shortestSellingTime(datatest::shipped().catalogue);
    // A time of zero or less would not fail in play. The bread would just sell on the first tick,
    // so the data has to be checked here.
    EXPECT_GT(shortest.seconds, 0) << "recipe " << shortest.recipe << " sells in " << shortest.seconds
                                   << " s at level 200 with the furnishing bonus at 25";
}

TEST(BalanceRules, EveryRateStaysPositiveOnTheFirstBake) {
    // Bake 1 with no effects leaves the rate without help from practice or furnishings. A recipe
    // whose rate is negative there would never finish baking.
    for (const Recipe& r : datatest::shipped().catalogue.recipes)
        EXPECT_GT(bakingRate(r.timeClass, 1, 0), 0.0f) << "recipe " << r.number << " on its first bake";
}

// The opening of the game: level 5 within a quarter of an hour of play, level 10 within two hours.
TEST(BalanceRules, EarlyLevelsComeInTime) {
    ASSERT_TRUE(datatest::shipped().loaded);
    Strategy strategy;
    // The limit lies beyond the two hours allowed for level 10, so a run that is somewhat late
    // still reports its time.
    strategy.giveUpHours = 3;
    const SimulationResult result = simulate(datatest::shipped().catalogue, strategy);
    // The list is indexed by level, so reading entry 10 needs at least 11 entries. ASSERT stops
    // the test before the reads below.
    ASSERT_GT(result.levelSeconds.size(), 10u) << "level 10 not reached in 3 h";
    EXPECT_LE(result.levelSeconds[5], 15 * 60) << "level 5 after " << result.levelSeconds[5] << " s";
    EXPECT_LE(result.levelSeconds[10], 2 * 3600) << "level 10 after " << result.levelSeconds[10] << " s";
}

}  // namespace
