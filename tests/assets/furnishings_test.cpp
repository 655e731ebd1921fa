// The furnishing list kagu.plist.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShippedData.h"
#include "tools/balance/Formulas.h"
#include "tools/balance/Rules.h"

namespace {

using balance::Furnishing;
using datatest::shipped;

// Checks the furnishing list for complete fields, the layout of kinds by item number, and prices
// and effects that rise together. The tests all read the one catalogue from shipped(), and the
// first asserts that it loaded with 29 items. Later tests use an item number as a position in the
// list, so number and position have to agree. kindName turns a kind into a word for failure
// messages and answers "unknown kind" outside 0 to 5.
const char* kindName(int kind) {
    static const char* const kNames[] = {"counter", "oven", "tray", "name board", "floor", "wall"};
    return kind >= 0 && kind < 6 ? kNames[kind] : "unknown kind";
}

TEST(KaguList, HasEveryItemWithEveryField) {
    ASSERT_TRUE(shipped().loaded) << datatest::joinLines(shipped().problems);
    ASSERT_EQ(shipped().catalogue.furnishings.size(), 29u);
    for (const Furnishing& f : shipped().catalogue.furnishings) {
        EXPECT_FALSE(f.title.empty()) << "kagu" << f.number;
        EXPECT_FALSE(f.image.empty()) << "kagu" << f.number;
        EXPECT_FALSE(f.info.empty()) << "kagu" << f.number;
    }
}

TEST(KaguList, KindsFollowTheItemNumbers) {
    struct Range {
        int first, last, kind;
    };
    // First item, last item, kind. The ranges cover 0 to 28 without a gap, so a change in the
    // number of items has to be made here as well as in the count of 29.
    const Range kRanges[] = {{0, 3, 1}, {4, 7, 0}, {8, 12, 2}, {13, 19, 3}, {20, 24, 4}, {25, 28, 5}};
    for (const Range& range : kRanges)
        for (int n = range.first; n <= range.last; ++n)
            EXPECT_EQ(shipped().catalogue.furnishings[n].kind, range.kind)
                << "kagu" << n << " is a " << kindName(shipped().catalogue.furnishings[n].kind)
                << ", expected a " << kindName(range.kind);
}

TEST(KaguList, StartingItemsAreFreeAndHaveNoEffect) {
    for (int n : balance::kStartingFurnishings) {
        const Furnishing& f = shipped().catalogue.furnishings[n];
        EXPECT_EQ(f.time, 0) << "kagu" << n << " baking effect";
        EXPECT_EQ(f.popularity, 0) << "kagu" << n << " selling effect";
        EXPECT_EQ(f.money, 0) << "kagu" << n << " price";
    }
}

// Within a kind, each next item costs more and helps at least as much on both counts, and more on one.
TEST(KaguList, BetterItemsCostMoreAndHelpMore) {
    const auto& items = shipped().catalogue.furnishings;
    for (size_t n = 1; n < items.size(); ++n) {
        const Furnishing& before = items[n - 1];
        const Furnishing& f = items[n];
        // Each kind is one unbroken run of items, so comparing neighbours orders the whole kind.
        // Items 3 and 4 are of kinds 1 and 0, so that pair is skipped.
        if (before.kind != f.kind) continue;
        SCOPED_TRACE("kagu" + std::to_string(before.number) + " then kagu" + std::to_string(f.number));
        EXPECT_GT(f.money, before.money) << "price";
        EXPECT_GE(f.time, before.time) << "baking effect";
        EXPECT_GE(f.popularity, before.popularity) << "selling effect";
        // Since neither effect may fall, a larger sum proves that one rose: effects 2 and 3
        // followed by 2 and 4 give 5, then 6.
        EXPECT_GT(f.time + f.popularity, before.time + before.popularity) << "no help for the extra price";
    }
}

// Negative effects could stop a bake from ever finishing; the best items together reach the selling cap.
TEST(KaguList, EffectsAreNeverNegativeAndTheBestReachTheSellingCap) {
    int bestOfKind[balance::kFurnishingKinds] = {};
    for (const Furnishing& f : shipped().catalogue.furnishings) {
        EXPECT_GE(f.time, 0) << "kagu" << f.number << " baking effect";
        EXPECT_GE(f.popularity, 0) << "kagu" << f.number << " selling effect";
        if (f.kind >= 0 && f.kind < balance::kFurnishingKinds)
            bestOfKind[f.kind] = std::max(bestOfKind[f.kind], f.popularity);
    }
    int bestPopularity = 0;
    // Adds one best item for each kind below kWallKind, so the cap has to be reached without the
    // walls.
    for (int kind = 0; kind < balance::kWallKind; ++kind) bestPopularity += bestOfKind[kind];
    EXPECT_GE(bestPopularity, balance::kMaxShopSellingBonus) << "selling bonus of the best furnishings";
}

}  // namespace
