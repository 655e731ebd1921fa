// Catch-up figures for absences from nothing to a year, on both ways back to the floor: a rebuilt floor
// (sixty frames a second of absence) and the foreground with the floor showing (thirty); a minute or more
// away from the game brings the welcome-back panel with the same figures, and time on another screen none.
// Tray 3 bakes a butter roll (0.2 points a frame) from 30 %, and a butter roll finished on tray 5 just before
// the absence.
#include "floor_fixture.h"

namespace {

enum class Way { Rebuild, Foreground };

struct CatchUpCase {
    const char* name;
    Way way;
    std::int64_t secondsAway;
    // Tray 3 afterwards: still baking at barPercent, or finished breadClock seconds ago, or sold.
    enum { Baking, Finished, Sold } bake;
    float barPercent;
    std::int64_t breadClock;
    bool standingBreadSold;  // the bread of tray 5, standing secondsAway
    int salesPaidInSixSeconds;
    // A minute or more away from the game is greeted, and its payout waits for the panel's button.
    bool greeted = false;
};

constexpr int kBakingTray = 3;
constexpr int kStandingTray = 5;
// Butter roll at level 1 with no furnishing effects.
constexpr int kSellingSeconds = 51;
constexpr std::int64_t kYear = 365LL * 24 * 3600;

class FloorCatchUpTable : public FloorScenario, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(FloorCatchUpTable, MatchesTheClosedForm) {
    const CatchUpCase& c = GetParam();
    relaunchPlayer();
    leaveFloor();
    ASSERT_EQ(sellingTime(kFastRecipe), kSellingSeconds);
    saveBake(kBakingTray, kFastRecipe, kFastRecipeNumber, 30);
    saveBread(kStandingTray, kFastRecipe, now());
    SaveData::saveTime(SaveData::kPreviousMainLayerTime, now());
    const int before = money();

    if (c.way == Way::Rebuild) {
        session_->away(c.secondsAway);
        returnToFloor();
    } else {
        returnToFloor();
        ASSERT_FLOAT_EQ(progress(kBakingTray)->percentage(), 30);
        session_->background();
        session_->away(c.secondsAway);
        session_->foreground();
    }

    switch (c.bake) {
        case CatchUpCase::Baking:
            ASSERT_NE(progress(kBakingTray), nullptr);
            EXPECT_FLOAT_EQ(progress(kBakingTray)->percentage(), c.barPercent);
            EXPECT_TRUE(SaveData::loadBool(SaveData::startMakePanKey(kBakingTray - 1)));
            break;
        case CatchUpCase::Finished:
            EXPECT_EQ(progress(kBakingTray), nullptr);
            ASSERT_NE(bread(kBakingTray), nullptr);
            EXPECT_EQ(bread(kBakingTray)->elapsed(), c.breadClock);
            EXPECT_EQ(SaveData::loadTime(SaveData::makePanFinishTimeKey(kBakingTray - 1)),
                      now() - c.breadClock);
            break;
        case CatchUpCase::Sold:
            EXPECT_EQ(progress(kBakingTray), nullptr);
            EXPECT_EQ(bread(kBakingTray), nullptr);
            EXPECT_FALSE(SaveData::loadBool(SaveData::startMakePanKey(kBakingTray - 1)));
            break;
    }
    if (c.standingBreadSold) {
        EXPECT_EQ(bread(kStandingTray), nullptr);
        EXPECT_FALSE(SaveData::loadBool(SaveData::panKey(kStandingTray - 1)));
    } else {
        ASSERT_NE(bread(kStandingTray), nullptr);
        EXPECT_EQ(bread(kStandingTray)->elapsed(), std::max<std::int64_t>(c.secondsAway, 0));
    }

    const int sales = (c.bake == CatchUpCase::Sold) + c.standingBreadSold;
    const int exp =
        (c.bake == CatchUpCase::Sold ? NewMainLayer::kSoldWhileAwayExp : 0) +
        (c.standingBreadSold ? PanCatalogue::returnPanExp(kFastRecipe, PanCatalogue::loadShopList()) : 0);
    EXPECT_EQ(NewMainLayer::pendingMoney(), sales * price(kFastRecipe));
    EXPECT_EQ(NewMainLayer::pendingExp(), exp);
    ASSERT_EQ(welcomeBack() != nullptr, c.greeted);
    if (c.greeted) {
        const int finished = c.bake != CatchUpCase::Baking;
        EXPECT_EQ(welcomeBackText(WelcomeBackPanel::kFinishedTag),
                  "焼き上がったパン：" + std::to_string(finished) + "個");
        EXPECT_EQ(welcomeBackText(WelcomeBackPanel::kSoldTag), "売れたパン：" + std::to_string(sales) + "個");
        EXPECT_EQ(welcomeBackText(WelcomeBackPanel::kMoneyTag),
                  "+" + std::to_string(sales * price(kFastRecipe)));
        EXPECT_EQ(welcomeBackText(WelcomeBackPanel::kExpTag), "EXP +" + std::to_string(exp));
        session_->frames(6 * 60 + 1);
        EXPECT_EQ(money(), before) << "paid before the panel's button";
        tapWelcomeBack();
        EXPECT_EQ(welcomeBack(), nullptr);
    }
    session_->frames(6 * 60 + 1);  // the summary comes within 3 s and is paid 3 s later
    EXPECT_EQ(money(), before + c.salesPaidInSixSeconds * price(kFastRecipe));
    EXPECT_EQ(NewMainLayer::pendingMoney(), 0);
}

// Rebuild: 30 + s x 60 x 0.2; foreground: 30 + s x 30 x 0.2. Past 100 the bread finished
// (p - 100) / 0.2 / (60 or 30) whole seconds ago and sold too when that is more than 51.
INSTANTIATE_TEST_SUITE_P(
    Absence, FloorCatchUpTable,
    ::testing::Values(
        CatchUpCase{"RebuildNoTime", Way::Rebuild, 0, CatchUpCase::Baking, 30, 0, false, 0},
        CatchUpCase{"RebuildOneSecond", Way::Rebuild, 1, CatchUpCase::Baking, 42, 0, false, 0},
        // 738: full 53 s ago, past its 51 s on the shelf
        CatchUpCase{"RebuildFiftyNineSeconds", Way::Rebuild, 59, CatchUpCase::Sold, 0, 0, true, 2},
        CatchUpCase{"RebuildAnHour", Way::Rebuild, 3600, CatchUpCase::Sold, 0, 0, true, 2},
        CatchUpCase{"RebuildAYear", Way::Rebuild, kYear, CatchUpCase::Sold, 0, 0, true, 2},
        CatchUpCase{"ForegroundNoTime", Way::Foreground, 0, CatchUpCase::Baking, 30, 0, false, 0},
        CatchUpCase{"ForegroundOneSecond", Way::Foreground, 1, CatchUpCase::Baking, 36, 0, false, 0},
        // 384: full 284 / 6 = 47.3 s ago, still on the shelf; it sells there 5 s later
        CatchUpCase{"ForegroundFiftyNineSeconds", Way::Foreground, 59, CatchUpCase::Finished, 0, 47, true, 2},
        CatchUpCase{"ForegroundAnHour", Way::Foreground, 3600, CatchUpCase::Sold, 0, 0, true, 2, true},
        CatchUpCase{"ForegroundAYear", Way::Foreground, kYear, CatchUpCase::Sold, 0, 0, true, 2, true},
        // A clock set back a day is no time away: the bar stays and nothing sells.
        CatchUpCase{"RebuildClockSetBack", Way::Rebuild, -86400, CatchUpCase::Baking, 30, 0, false, 0},
        CatchUpCase{"ForegroundClockSetBack", Way::Foreground, -86400, CatchUpCase::Baking, 30, 0, false, 0}),
    [](const ::testing::TestParamInfo<CatchUpCase>& p) { return std::string(p.param.name); });

}  // namespace
