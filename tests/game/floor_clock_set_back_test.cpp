// A clock set back behind the saved times is no time away, on every way back to the floor: the saved
// progress stays, nothing sells, and once the clock runs on, baking and selling go on from there. Tray 3
// bakes a butter roll (0.2 points a frame) from 50 %, and a butter roll finished on tray 5 stands beside it.
#include "floor_fixture.h"

namespace {

enum class Way { Foreground, Rebuild, Relaunch };

struct ClockCase {
    const char* name;
    Way way;
    std::int64_t clockOffset;  // where the clock stands against the saved times when the floor is back
    float barPercent;          // tray 3 once the floor is back
    std::int64_t breadClock;   // seconds the bread of tray 5 has waited by then
};

constexpr int kBakingTray = 3;
constexpr int kStandingTray = 5;
constexpr float kPointsPerSecond = 60 * 0.2f;
constexpr float kOneFrame = 0.2f;
constexpr std::int64_t kYear = 365LL * 24 * 3600;

class FloorClockSetBack : public FloorScenario, public ::testing::WithParamInterface<ClockCase> {
  protected:
    // The floor shows tray 3 at 50 % and the bread just finished, the saved times at this second.
    void showFloorAtHalf() {
        relaunchPlayer();
        leaveFloor();
        saveBake(kBakingTray, kFastRecipe, kFastRecipeNumber, 50);
        saveBread(kStandingTray, kFastRecipe, now());
        SaveData::saveTime(SaveData::kPreviousMainLayerTime, now());
        returnToFloor();
        ASSERT_FLOAT_EQ(progress(kBakingTray)->percentage(), 50);
    }

    // Another screen and back within one frame, so no second passes on the way.
    void switchScreenAndBack(std::int64_t away = 0) {
        scene()->removeChildByTag(InfomationLayer::kScreenLayerTag);
        session_->away(away);
        returnToFloor();
    }

    void comeBack(Way way, std::int64_t offset) {
        switch (way) {
            case Way::Foreground:
                session_->background();
                session_->away(offset);
                session_->foreground();
                break;
            case Way::Rebuild:
                leaveFloor();
                session_->away(offset);
                returnToFloor();
                break;
            case Way::Relaunch:
                // The phone ends the process in the background; the next launch opens the floor.
                session_->background();
                session_->away(offset);
                ASSERT_TRUE(session_->relaunch());
                ASSERT_TRUE(waitFor([&] { return floor() && floor()->isAbsenceApplied(); }, kOpeningSeconds));
                break;
        }
    }
};

TEST_P(FloorClockSetBack, KeepsTheSavedProgressAndGoesOnFromThere) {
    const ClockCase& c = GetParam();
    showFloorAtHalf();
    const int before = money();
    comeBack(c.way, c.clockOffset);

    ASSERT_NE(progress(kBakingTray), nullptr);
    EXPECT_FLOAT_EQ(progress(kBakingTray)->percentage(), c.barPercent);
    ASSERT_NE(bread(kStandingTray), nullptr) << "the bread has not sold";
    EXPECT_EQ(bread(kStandingTray)->elapsed(), c.breadClock);
    EXPECT_EQ(NewMainLayer::pendingMoney(), 0);
    EXPECT_EQ(NewMainLayer::pendingExp(), 0);

    // A second of play bakes a second's worth and the bread waits a second longer.
    const std::int64_t breadBefore = bread(kStandingTray)->elapsed();
    session_->wait(1);
    EXPECT_NEAR(progress(kBakingTray)->percentage(), c.barPercent + kPointsPerSecond, kOneFrame);
    EXPECT_EQ(bread(kStandingTray)->elapsed(), breadBefore + 1);

    // Another screen and back with the clock still where it is: nothing of the above is lost. The rebuilt
    // bread counts whole seconds of the clock, so it may be one ahead of its ticks.
    const float barLeft = progress(kBakingTray)->percentage();
    switchScreenAndBack();
    EXPECT_FLOAT_EQ(progress(kBakingTray)->percentage(), std::floor(barLeft));
    ASSERT_NE(bread(kStandingTray), nullptr);
    EXPECT_GE(bread(kStandingTray)->elapsed(), breadBefore + 1) << "the bread keeps its wait";
    EXPECT_LE(bread(kStandingTray)->elapsed(), breadBefore + 2);

    if (c.clockOffset < 0) {
        // With the clock still behind the first saved times, time away from then on counts in full.
        const std::int64_t breadLeft = bread(kStandingTray)->elapsed();
        switchScreenAndBack(2);
        ASSERT_NE(progress(kBakingTray), nullptr);
        EXPECT_FLOAT_EQ(progress(kBakingTray)->percentage(), std::floor(barLeft) + 2 * kPointsPerSecond);
        ASSERT_NE(bread(kStandingTray), nullptr);
        EXPECT_EQ(bread(kStandingTray)->elapsed(), breadLeft + 2);
    }
    EXPECT_EQ(money(), before) << "nothing sold on the way";
}

// The clock goes back while the floor is showing: the bread's ticks go on, and the wait they counted is
// still there when the floor is rebuilt, after another screen or after the process ended in the background.
TEST_F(FloorClockSetBack, ABreadKeepsItsWaitWhenTheClockGoesBackDuringPlay) {
    showFloorAtHalf();
    session_->away(-kYear);
    session_->wait(5);
    ASSERT_NE(bread(kStandingTray), nullptr);
    ASSERT_EQ(bread(kStandingTray)->elapsed(), 5);
    switchScreenAndBack();
    ASSERT_NE(bread(kStandingTray), nullptr);
    EXPECT_GE(bread(kStandingTray)->elapsed(), 5) << "after another screen";
    EXPECT_LE(bread(kStandingTray)->elapsed(), 6);

    session_->background();
    ASSERT_TRUE(session_->relaunch());
    ASSERT_TRUE(waitFor([&] { return floor() && floor()->isAbsenceApplied(); }, kOpeningSeconds));
    ASSERT_NE(bread(kStandingTray), nullptr);
    EXPECT_GE(bread(kStandingTray)->elapsed(), 5 + 2) << "after a relaunch, with the opening's two seconds";
    EXPECT_EQ(NewMainLayer::pendingMoney(), 0);
}

// Rebuild: 50 + s x 12; foreground: 50 + s x 6 (thirty frames a second); a relaunch adds the two whole
// seconds of the opening it plays before the trays are restored.
INSTANTIATE_TEST_SUITE_P(ClockOffsets, FloorClockSetBack,
                         ::testing::Values(ClockCase{"ForegroundTenSecondsBack", Way::Foreground, -10, 50, 0},
                                           ClockCase{"ForegroundAYearBack", Way::Foreground, -kYear, 50, 0},
                                           ClockCase{"ForegroundNoTime", Way::Foreground, 0, 50, 0},
                                           ClockCase{"ForegroundOneSecond", Way::Foreground, 1, 56, 1},
                                           ClockCase{"RebuildTenSecondsBack", Way::Rebuild, -10, 50, 0},
                                           ClockCase{"RebuildAYearBack", Way::Rebuild, -kYear, 50, 0},
                                           ClockCase{"RebuildNoTime", Way::Rebuild, 0, 50, 0},
                                           ClockCase{"RebuildOneSecond", Way::Rebuild, 1, 62, 1},
                                           ClockCase{"RelaunchTenSecondsBack", Way::Relaunch, -10, 50, 0},
                                           ClockCase{"RelaunchAYearBack", Way::Relaunch, -kYear, 50, 0},
                                           ClockCase{"RelaunchNoTime", Way::Relaunch, 0, 74, 2},
                                           ClockCase{"RelaunchOneSecond", Way::Relaunch, 1, 86, 3}),
                         [](const ::testing::TestParamInfo<ClockCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
