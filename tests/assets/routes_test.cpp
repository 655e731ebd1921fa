// Each recipe reaches the player by exactly one route: the start, the tutorial, a level, a bake count or a
// store-expansion reward.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShippedData.h"
#include "tools/balance/Rules.h"

namespace {

using balance::Catalogue;
using balance::routeProblems;

// Runs routeProblems on the shipped lists, which must give no message, and on copies with changed
// store rewards, which must give the expected ones. The fixture copies the catalogue afresh for
// each test, so no change reaches the shared list. stepGiving finds the step that rewards a recipe
// so that a test can take it away, and mentions searches the messages for a text. The last test
// checks on its own how parseReward reads a reward.
bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(Routes, EveryShippedRecipeHasExactlyOne) {
    ASSERT_TRUE(datatest::shipped().loaded);
    const auto problems = routeProblems(datatest::shipped().catalogue);
    EXPECT_TRUE(problems.empty()) << datatest::joinLines(problems);
}

// A copy of the shipped lists whose store rewards each case changes.
class RoutesOfChangedList : public ::testing::Test {
  protected:
    Catalogue catalogue = datatest::shipped().catalogue;

    // The spot and step that give a recipe in the shipped list.
    std::pair<int, int> stepGiving(int recipe) const {
        // Returns the first match, with the level counted from 0. Callers use the spot's number as
        // its position in spots, so the two have to agree.
        for (const auto& spot : catalogue.spots)
            for (int level = 0; level < balance::kSpotMaxLevel; ++level)
                if (spot.rewards[level].recipe == recipe) return {spot.number, level};
        // No step gives the recipe. Callers assert that the spot is not negative before they index
        // with it.
        return {-1, -1};
    }
};

TEST_F(RoutesOfChangedList, MissingRecipeIsNamed) {
    const auto [spot, level] = stepGiving(73);
    ASSERT_GE(spot, 0) << "the shipped list gives recipe 73 as a store reward";
    // The step still pays experience, and recipe 0 stands for no recipe. Losing recipe 73 is then
    // the one thing wrong, which is why exactly one message is expected.
    catalogue.spots[spot].rewards[level] = {.experience = 50, .recipe = 0};
    const auto problems = routeProblems(catalogue);
    EXPECT_TRUE(mentions(problems, "recipe 73 is given by no route")) << datatest::joinLines(problems);
    EXPECT_EQ(problems.size(), 1u) << datatest::joinLines(problems);
}

TEST_F(RoutesOfChangedList, DoublyGivenRecipeIsNamedWithBothRoutes) {
    // Recipe 12 already comes with level 5, so this adds a second route. Index 0 is step 1 in the
    // message. The number of messages is not checked, since the recipe this step gave before may
    // have lost its route.
    catalogue.spots[3].rewards[0] = {.experience = 0, .recipe = 12};
    const auto problems = routeProblems(catalogue);
    EXPECT_TRUE(mentions(problems, "recipe 12 is given by 2 routes: level 5, store 3 step 1"))
        << datatest::joinLines(problems);
}

TEST_F(RoutesOfChangedList, OwnShopsFirstStepCountsForNothing) {
    const auto [spot, level] = stepGiving(80);
    ASSERT_GE(spot, 0);
    catalogue.spots[spot].rewards[level] = {.experience = 50, .recipe = 0};
    // Recipe 80 is now given here and nowhere else, so both messages are due: it has no route, and
    // this reward is never bought.
    catalogue.spots[balance::kOwnShopSpot].rewards[0] = {.experience = 0, .recipe = 80};
    const auto problems = routeProblems(catalogue);
    EXPECT_TRUE(mentions(problems, "recipe 80 is given by no route")) << datatest::joinLines(problems);
    EXPECT_TRUE(mentions(problems, "store 9 step 1 gives recipe 80 but is never bought"))
        << datatest::joinLines(problems);
}

TEST_F(RoutesOfChangedList, RewardOutsideTheListIsNamed) {
    // The 120 recipes are numbered 0 to 119, so 120 is the first number outside the list.
    catalogue.spots[20].rewards[0] = {.experience = 0, .recipe = 120};
    EXPECT_TRUE(
        mentions(routeProblems(catalogue), "store 20 step 1 gives recipe 120, which is not in the list"));
}

TEST(Reward, ReadsLikeTheExpansionDialog) {
    struct Case {
        const char* text;
        int experience;
        int recipe;
    };
    const Case kCases[] = {
        {"recipi12", 0, 12}, {"recipi116", 0, 116}, {"150", 150, 0},
        {"0", 0, 0},         {"recipi", 0, 0},  // six characters: not a recipe, and no number
    };
    for (const Case& c : kCases) {
        const balance::Reward r = balance::parseReward(c.text);
        EXPECT_EQ(r.experience, c.experience) << "experience of \"" << c.text << "\"";
        EXPECT_EQ(r.recipe, c.recipe) << "recipe of \"" << c.text << "\"";
    }
}

}  // namespace
