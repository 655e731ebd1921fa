// The expansion spot list buttleList.plist.
#include <gtest/gtest.h>

#include "ShippedData.h"
#include "tools/balance/Rules.h"

namespace {

using balance::MapArea;
using balance::Spot;
using datatest::shipped;

TEST(ButtleList, HasEverySpotWithNamesPriceAndRewards) {
    ASSERT_TRUE(shipped().loaded) << datatest::joinLines(shipped().problems);
    ASSERT_EQ(shipped().catalogue.spots.size(), 32u);
    for (const Spot& s : shipped().catalogue.spots) {
        EXPECT_FALSE(s.emptyName.empty()) << "shop" << s.number << " name2";
        EXPECT_FALSE(s.name.empty()) << "shop" << s.number << " name";
        EXPECT_GT(s.money, 0) << "shop" << s.number << " price per step";
    }
}

// Every step the player can buy pays something, and the own shop's first step (never bought) pays nothing.
TEST(ButtleList, EveryBoughtStepPaysARewardAndNoOther) {
    for (const Spot& s : shipped().catalogue.spots) {
        for (int level = 0; level < balance::kSpotMaxLevel; ++level) {
            const balance::Reward reward = s.rewards[level];
            const bool pays = reward.experience > 0 || reward.recipe > 0;
            if (level < balance::startingSpotLevel(s.number))
                EXPECT_FALSE(pays) << "shop" << s.number << " houshu" << level << " can never be paid";
            else
                EXPECT_TRUE(pays) << "shop" << s.number << " houshu" << level << " pays nothing";
        }
    }
}

// The country costs more than the town and the world more than the country, spot for spot.
TEST(ButtleList, LaterMapsCostMore) {
    const auto& spots = shipped().catalogue.spots;
    const MapArea order[] = {MapArea::Town, MapArea::Country, MapArea::World};
    for (int i = 1; i < 3; ++i) {
        int dearestBefore = 0;
        for (int s = balance::firstSpotOf(order[i - 1]); s <= balance::lastSpotOf(order[i - 1]); ++s)
            dearestBefore = std::max(dearestBefore, spots[s].money);
        for (int s = balance::firstSpotOf(order[i]); s <= balance::lastSpotOf(order[i]); ++s)
            EXPECT_GT(spots[s].money, dearestBefore)
                << "shop" << s << " is not dearer than the map before it";
    }
}

}  // namespace
