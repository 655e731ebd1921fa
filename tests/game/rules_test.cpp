// The rules beneath the screens, with no scene: the wallet (paying, earning at the ends of int, what a count
// of experience unlocks, the pending sales) and the ovens (a bake's frames, the catch-up after time away).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "Ovens.h"
#include "PanCatalogue.h"
#include "SaveData.h"
#include "Wallet.h"
#include "engine/assets/FileUtils.h"
#include "engine/services/Clock.h"
#include "engine/services/UserDefaults.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
// Butter roll, a first bake at level 1 with no furnishings: 0.2 points a frame, 51 s on the shelf.
constexpr const char* kButterRoll = "recipi1";
constexpr std::int64_t kStart = 1'767'225'600;
constexpr std::int64_t kYear = 365LL * 24 * 3600;

class RulesLayer : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::UserDefaults::closeShared();
        engine::UserDefaults::openSharedInMemory();
        if (const char* assets = std::getenv("OSTRENA_ASSETS")) engine::FileUtils::setSearchPaths({assets});
        engine::Clock::useVirtualClock(kStart);
        SaveData::saveInt(SaveData::kLevel, 1);
    }
    void TearDown() override {
        engine::Clock::useSystemClock();
        engine::UserDefaults::closeShared();
    }
    // Tray t was saved baking a butter roll at percent.
    static void saveBake(int t, int percent) {
        SaveData::saveBool(SaveData::startMakePanKey(t), true);
        SaveData::saveString(SaveData::makePanNameKey(t), kButterRoll);
        SaveData::saveInt(SaveData::makePanNumsKey(1), 1);
        SaveData::saveInt(SaveData::makePanTimeKey(t), percent);
    }
    static int price() { return PanCatalogue::returnPanMoney(kButterRoll, PanCatalogue::loadShopList()); }
};

// ---- Wallet ----

TEST_F(RulesLayer, PayTakesWhatTheMoneyCoversAndRefusesTheRestAtBothEndsOfInt) {
    struct Case {
        int money, price;
        bool covered, paid;
        int after;
    };
    const Case cases[] = {
        {500, 500, true, true, 0},      // exact money
        {499, 500, false, false, 499},  // one coin short
        {0, 0, true, true, 0},          // a free item
        {100, -1, true, false, 100},    // a negative price is covered but gives no money
        {100, kMin, true, false, 100},  // nor does the lowest int
        {kMax, kMax, true, true, 0},    // the top of int pays the top of int
        {kMax - 1, kMax, false, false, kMax - 1},
        {kMin, 0, false, false, kMin},  // a damaged negative balance covers nothing
        {kMin, kMax, false, false, kMin},
        {kMin, kMin, true, false, kMin},  // the lowest int covers only itself
        {kMax, kMin, true, false, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " paying " + std::to_string(c.price));
        EXPECT_EQ(Wallet::covers(c.money, c.price), c.covered);
        SaveData::saveInt(SaveData::kMoney, c.money);
        EXPECT_EQ(Wallet::covers(c.price), c.covered) << "the saved money, by the same rule";
        EXPECT_EQ(Wallet::pay(c.price), c.paid);
        EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), c.after);
    }
}

TEST_F(RulesLayer, EarningStopsAtTheTopOfIntAndSaysWhatWasAdded) {
    struct Case {
        int money, amount, added, after;
    };
    const Case cases[] = {
        {200, 20, 20, 220},        {kMax - 5, 10, 5, kMax}, {kMax, kMax, 0, kMax},
        {kMin, 10, 10, kMin + 10}, {200, -50, 0, 200},  // earning never takes
        {200, kMin, 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " earning " + std::to_string(c.amount));
        SaveData::saveInt(SaveData::kMoney, c.money);
        EXPECT_EQ(Wallet::earnMoney(c.amount), c.added);
        EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), c.after);
    }
}

// What a count of experience unlocks, saved before any of it shows.
TEST_F(RulesLayer, ExperienceSavesTheLevelsAndWhatTheyUnlock) {
    struct Case {
        const char* name;
        int level, exp, points;
        int endLevel, endExp;
        std::vector<int> recipes;
        std::vector<int> trophies;
    };
    const Case cases[] = {
        {"short of a level", 4, 10, 29, 4, 39, {}, {}},
        {"onto level 5", 4, 39, 1, 5, 0, {10, 11, 12, 13, 14}, {}},
        {"onto level 10", 9, 79, 3, 10, 2, {15, 16, 17, 18, 19}, {1}},
        {"over levels 5 to 10", 4, 0, 40 + 5 * 80, 10, 0, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {1}},
        // A saved experience past the level's need counts from just below it.
        {"a damaged experience", 4, 5000, 1, 5, 0, {10, 11, 12, 13, 14}, {}},
        {"at the top level", kMax, 0, 1000, kMax, 1000, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UserDefaults::closeShared();
        engine::UserDefaults::openSharedInMemory();
        SaveData::saveInt(SaveData::kLevel, c.level);
        SaveData::saveInt(SaveData::kExp, c.exp);
        const Wallet::Reached reached = Wallet::earnExperience(c.points);
        EXPECT_EQ(reached.fromLevel, c.level);
        EXPECT_EQ(reached.end.level, c.endLevel);
        EXPECT_EQ(reached.end.exp, c.endExp);
        EXPECT_EQ(reached.recipesListed, c.recipes);
        EXPECT_EQ(reached.trophies, c.trophies);
        EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), c.endLevel);
        EXPECT_EQ(SaveData::loadInt(SaveData::kExp), c.endExp);
        for (int recipe : c.recipes) EXPECT_TRUE(SaveData::loadBool(SaveData::recipiKey(recipe))) << recipe;
        for (int trophy : c.trophies) EXPECT_TRUE(SaveData::loadBool(SaveData::trophyKey(trophy))) << trophy;
    }
}

TEST_F(RulesLayer, PendingSalesAddUpWithoutWrappingUntilCleared) {
    Wallet::addPendingSale(30, 2);
    Wallet::addPendingSale(40, 10);
    EXPECT_EQ(Wallet::pendingMoney(), 70);
    EXPECT_EQ(Wallet::pendingExp(), 12);
    Wallet::addPendingSale(kMax, kMax);
    EXPECT_EQ(Wallet::pendingMoney(), kMax);
    EXPECT_EQ(Wallet::pendingExp(), kMax);
    Wallet::clearPendingSales();
    EXPECT_EQ(Wallet::pendingMoney(), 0);
    EXPECT_EQ(Wallet::pendingExp(), 0);
}

// ---- Ovens ----

TEST_F(RulesLayer, ABakeRunsItsFramesToFullThenLeavesBreadThatSells) {
    SaveData::saveString(SaveData::makePanNameKey(2), kButterRoll);
    Ovens ovens;
    ovens.load();
    EXPECT_FALSE(ovens.anyBaking());
    ovens.start(2);
    EXPECT_TRUE(SaveData::loadBool(SaveData::startMakePanKey(2)));
    EXPECT_FLOAT_EQ(ovens.tray(2).rate, 0.2f);

    int frames = 0;
    float shown = 0;
    while (!ovens.advanceFrame(2, shown)) {
        shown = ovens.tray(2).progress;
        ASSERT_LT(++frames, 1000) << "the bake never ends";
    }
    EXPECT_GE(ovens.tray(2).progress, 100);
    EXPECT_NEAR(frames, 500, 1) << "100 points at 0.2 a frame";
    EXPECT_FALSE(ovens.tray(2).baking);
    EXPECT_FALSE(SaveData::loadBool(SaveData::startMakePanKey(2)));
    EXPECT_EQ(SaveData::loadInt(SaveData::makePanTimeKey(2)), 0);

    Ovens::placeBread(2, Ovens::recipeOn(2), 7);
    EXPECT_TRUE(SaveData::loadBool(SaveData::panKey(2)));
    EXPECT_EQ(SaveData::loadString(SaveData::panImageNameKey(2)), kButterRoll);
    EXPECT_EQ(SaveData::loadTime(SaveData::makePanFinishTimeKey(2)), kStart - 7);
    Ovens::sellBread(2);
    EXPECT_FALSE(SaveData::loadBool(SaveData::panKey(2)));
}

TEST_F(RulesLayer, TraysLoadTheirBakesAndSaveWholePercents) {
    saveBake(0, 30);
    saveBake(7, 90);
    Ovens ovens;
    ovens.load();
    ovens.refreshRates();
    for (int t = 0; t < Ovens::kTrayCount; ++t) EXPECT_EQ(ovens.tray(t).baking, t == 0 || t == 7) << t;
    EXPECT_FLOAT_EQ(ovens.tray(7).rate, 0.2f);
    EXPECT_EQ(ovens.tray(7).progress, 0) << "until a catch-up says where it stands";
    Ovens::saveProgress(7, 99.9f);
    EXPECT_EQ(SaveData::loadInt(SaveData::makePanTimeKey(7)), 99);
    Ovens::saveProgress(7, 1e30f);
    EXPECT_EQ(SaveData::loadInt(SaveData::makePanTimeKey(7)), kMax);
}

// Tray 3 bakes a butter roll from 30 %: at f frames a second, s seconds away make 30 + s x f x 0.2; past 100
// the roll was done (p - 100) / 0.2 / f whole seconds ago and sold when that is more than its 51 s.
TEST_F(RulesLayer, TheCatchUpFollowsTheClosedForm) {
    struct Case {
        const char* name;
        std::int64_t seconds;
        int framesPerSecond;
        Ovens::Away outcome;
        double percent;
        double secondsPastFull;
    };
    const Case cases[] = {
        {"no time", 0, 60, Ovens::Away::StillBaking, 30, 0},
        {"one second", 1, 60, Ovens::Away::StillBaking, 42, 0},
        {"one second in the background", 1, 30, Ovens::Away::StillBaking, 36, 0},
        {"just full", 5, 70, Ovens::Away::StillBaking, 100, 0},
        {"done a while ago", 59, 30, Ovens::Away::Done, 384, 47},
        {"a year", kYear, 60, Ovens::Away::Sold, 30 + kYear * 60 * 0.2, (kYear * 60 * 0.2 - 70) / 0.2 / 60},
        // A clock set back a day is no time away.
        {"a clock set back", -86400, 60, Ovens::Away::StillBaking, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveBake(3, 30);
        Ovens ovens;
        ovens.load();
        ovens.refreshRates();
        const Ovens::CatchUp away = ovens.catchUp(3, c.seconds, c.framesPerSecond, 30);
        EXPECT_EQ(away.outcome, c.outcome);
        if (c.outcome != Ovens::Away::Sold) {
            EXPECT_NEAR(away.percent, c.percent, 0.05) << "at the rate's float precision";
        }
        EXPECT_NEAR(static_cast<double>(away.secondsPastFull), c.secondsPastFull, 1.0);
        EXPECT_TRUE(SaveData::loadBool(SaveData::startMakePanKey(3))) << "judging saves nothing";
    }
}

TEST_F(RulesLayer, ABakeSoldWhileAwayWaitsWithThePendingSales) {
    saveBake(3, 30);
    Wallet::addPendingSale(5, 1);
    Ovens::recordSoldWhileAway(3);
    EXPECT_EQ(Wallet::pendingMoney(), 5 + price());
    EXPECT_EQ(Wallet::pendingExp(), 1 + Ovens::kSoldWhileAwayExp);
}

}  // namespace
