// The time a baking tray shows beside its bar is the frames its bar still needs at its own rate, over
// recipes, bake counts and furnishings, from 0 %, 50 % and 99 % and after time away; a bread on the shelf
// shows the seconds until its tick sells it.
#include "TrayTimeLabel.h"
#include "floor_fixture.h"

namespace {

constexpr int kTray = 3;

struct RateCase {
    const char* name;
    const char* recipe;
    int recipeNumber;
    int bakesBefore;
    // Baking effect of the installed oven (kind 1).
    int furnishingEffect;
    int startPercent;
    // Seconds in the background before the time is read; 0 reads it on the floor as built.
    int secondsAway;
};

class TimeLeft : public FloorScenario, public ::testing::WithParamInterface<RateCase> {
  protected:
    TrayTimeLabel* timeLeft() const {
        return floor()->childByTag<TrayTimeLabel>(TrayTimeLabel::kTagOffset + kTray - 1);
    }
    // Plays frame by frame until the tray's bar is gone: the frames its bake still needed.
    int framesUntilDone() {
        for (int frames = 0; frames < 100000; ++frames) {
            if (!progress(kTray)) return frames;
            session_->frames(1);
        }
        return -1;
    }
};

TEST_P(TimeLeft, MatchesTheFramesTheBarStillNeeds) {
    const RateCase& c = GetParam();
    relaunchPlayer();
    // The floor is built again at once, so the bar stands exactly at the saved percentage.
    leaveFloor();
    saveBake(kTray, c.recipe, c.recipeNumber, c.startPercent);
    SaveData::saveInt(SaveData::makePanNumsKey(c.recipeNumber), c.bakesBefore);
    SaveData::saveInt(SaveData::douguEffectNumberKey(1), c.furnishingEffect);
    SaveData::saveTime(SaveData::kPreviousMainLayerTime, now());
    returnToFloor();
    ASSERT_FLOAT_EQ(progress(kTray)->percentage(), static_cast<float>(c.startPercent));
    if (c.secondsAway > 0) {
        session_->background();
        session_->away(c.secondsAway);
        session_->foreground();
    }
    ASSERT_NE(progress(kTray), nullptr) << "the bake is over before the time is read";
    ASSERT_NE(timeLeft(), nullptr);
    const std::string shown = timeLeft()->text();
    const std::int64_t counted = timeLeft()->framesLeft();
    const int frames = framesUntilDone();
    EXPECT_EQ(counted, frames) << "at " << floor()->trayRate(kTray - 1) << " a frame";
    EXPECT_EQ(shown, TrayTimeLabel::format(GameRules::secondsOfFrames(frames)))
        << frames << " frames at " << floor()->trayRate(kTray - 1) << " a frame";
    EXPECT_EQ(timeLeft(), nullptr) << "the plate goes with the bar";
}

INSTANTIATE_TEST_SUITE_P(RatesAndFurnishings, TimeLeft,
                         ::testing::Values(
                             // Butter roll, class 1, first bakes: 0.2 a frame.
                             RateCase{"ButterRollFromNothing", "recipi1", 1, 1, 0, 0, 0},
                             RateCase{"ButterRollHalfway", "recipi1", 1, 1, 0, 50, 0},
                             RateCase{"ButterRollAlmostDone", "recipi1", 1, 1, 0, 99, 0},
                             RateCase{"ButterRollAfterTimeAway", "recipi1", 1, 1, 0, 0, 5},
                             // Hot cross bun, class 3, 30 bakes, an oven of effect 13: 0.188.
                             RateCase{"HotCrossBunWithAnOvenFromNothing", "recipi40", 40, 30, 13, 0, 0},
                             RateCase{"HotCrossBunWithAnOvenHalfway", "recipi40", 40, 30, 13, 50, 0},
                             RateCase{"HotCrossBunWithAnOvenAlmostDone", "recipi40", 40, 30, 13, 99, 0},
                             RateCase{"HotCrossBunWithAnOvenAfterTimeAway", "recipi40", 40, 30, 13, 10, 7},
                             // Pandoro, class 5, first bakes: 0.05, half a minute and more.
                             RateCase{"PandoroFromNothing", "recipi60", 60, 1, 0, 0, 0},
                             RateCase{"PandoroHalfway", "recipi60", 60, 1, 0, 50, 0},
                             RateCase{"PandoroAlmostDone", "recipi60", 60, 1, 0, 99, 0},
                             RateCase{"PandoroAfterTimeAway", "recipi60", 60, 1, 0, 0, 20},
                             // Anpan, class 2, 150 bakes, an oven of effect 7: 0.257.
                             RateCase{"AnpanPractisedWithAnOvenHalfway", "recipi2", 2, 150, 7, 50, 0},
                             RateCase{"AnpanPractisedWithAnOvenAfterTimeAway", "recipi2", 2, 150, 7, 20, 3}),
                         [](const ::testing::TestParamInfo<RateCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(FloorScenario, ABreadOnTheShelfShowsTheSecondsUntilItSells) {
    const int tray = 6;
    const int stood = 20;
    relaunchPlayer([&] { saveBread(tray, kFastRecipe, now() - stood); });
    ASSERT_NE(bread(tray), nullptr);
    // It has stood a little longer by the time the door has opened.
    const int sellsIn = sellingTime(kFastRecipe) - static_cast<int>(bread(tray)->elapsed()) + 1;
    auto plate = [&] { return bread(tray)->childByTag<TrayTimeLabel>(TrayTimeLabel::kBreadPlateTag); };
    ASSERT_NE(plate(), nullptr);
    EXPECT_EQ(plate()->text(), TrayTimeLabel::format(sellsIn));
    session_->background();
    session_->away(10);
    session_->foreground();
    EXPECT_EQ(plate()->text(), TrayTimeLabel::format(sellsIn - 10)) << "after time away";
    int seconds = 0;
    while (bread(tray) && seconds < 100) {
        session_->frames(60);
        ++seconds;
    }
    EXPECT_EQ(seconds, sellsIn - 10) << "sold when the plate said";
}

TEST(TimeLeftText, ReadsMinutesAndSecondsThenHoursAndMinutes) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    } cases[] = {{0, "0:00"},
                 {9, "0:09"},
                 {61, "1:01"},
                 {3599, "59:59"},
                 {3600, "1:00"},
                 {3601, "1:01"},
                 {7 * 3600 + 59 * 60, "7:59"},
                 {-1, "--:--"}};
    for (const Case& c : cases) EXPECT_EQ(TrayTimeLabel::format(c.seconds), c.shown) << c.seconds;
}

TEST(TimeLeftRule, CountsTheFramesAsTheStepAddsThem) {
    EXPECT_EQ(GameRules::framesToFull(99.9f, 0.2f), 1);
    EXPECT_EQ(GameRules::framesToFull(100, 0.2f), 0);
    EXPECT_EQ(GameRules::framesToFull(50, 0), -1) << "a rate of 0 never finishes";
    EXPECT_EQ(GameRules::framesToFull(50, -0.1f), -1);
    EXPECT_EQ(GameRules::framesToFull(50, 1e-7f), -1) << "too small to move the bar";
    EXPECT_EQ(GameRules::secondsOfFrames(60), 1);
    EXPECT_EQ(GameRules::secondsOfFrames(61), 2);
    // The step's own float sums, not the closed form: 0.2 a frame from 0 is just short of 100 after 500
    // frames and needs one more.
    EXPECT_EQ(GameRules::framesToFull(0, 0.2f), 501);
    for (float rate : {0.1f, 0.15f, 0.188f, 0.05f, 0.257f}) {
        int steps = 0;
        for (float at = 0; at < 100; at = at + rate) ++steps;
        EXPECT_EQ(GameRules::framesToFull(0, rate), steps) << rate;
    }
}

}  // namespace
