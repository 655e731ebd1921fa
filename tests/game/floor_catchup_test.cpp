// The time away applied when the player comes back: from another screen (the floor is rebuilt), from the
// background with the floor showing, and after the process ended in the background.
#include "floor_fixture.h"

namespace {

// How a tray baking kFastRecipe (0.2 points a frame) stands after a rebuild.
struct RebuildCase {
    // Becomes the suffix of the generated test's name, so it must be unique and free of spaces.
    const char* name;
    int savedPercent;
    int secondsAway;
    enum { StillBaking, BreadShown, SoldWhileAway } outcome;
    // SoldWhileAway does not read it, and its case passes 0.
    int shown;  // the bar's percentage, or the bread's clock in seconds
};

class FloorRebuild : public FloorScenario, public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(FloorRebuild, TrayCatchesUpBySixtyFramesASecond) {
    const RebuildCase& c = GetParam();
    // Trays count from 1 in the floor's node tags but from 0 in the saved keys, hence tray - 1 in
    // the lookups below.
    const int tray = 3;
    relaunchPlayer();
    leaveFloor();
    saveBake(tray, kFastRecipe, kFastRecipeNumber, c.savedPercent);
    // The absence is measured from this saved second, so writing it just before the clock moves
    // makes it exactly secondsAway long.
    SaveData::saveInt(SaveData::kPreviousMainLayerTime, now());
    const int before = money();
    session_->away(c.secondsAway);
    returnToFloor();

    switch (c.outcome) {
        case RebuildCase::StillBaking:
            ASSERT_NE(progress(tray), nullptr);
            // The bar shows what the catch-up found.
            EXPECT_EQ(progress(tray)->percentage(), c.shown);
            EXPECT_TRUE(SaveData::loadBool(SaveData::startMakePanKey(tray - 1)));
            EXPECT_EQ(bread(tray), nullptr);
            break;
        case RebuildCase::BreadShown:
            EXPECT_EQ(progress(tray), nullptr);
            ASSERT_NE(bread(tray), nullptr);
            EXPECT_EQ(bread(tray)->elapsed(), c.shown);
            EXPECT_FALSE(SaveData::loadBool(SaveData::startMakePanKey(tray - 1)));
            break;
        case RebuildCase::SoldWhileAway:
            EXPECT_EQ(progress(tray), nullptr);
            EXPECT_EQ(bread(tray), nullptr);
            EXPECT_FALSE(SaveData::loadBool(SaveData::panKey(tray - 1)));
            // The sale is held as pending until the summary has paid it, so the player's money is
            // compared only after the wait below.
            EXPECT_EQ(NewMainLayer::pendingMoney(), price(kFastRecipe));
            // A bread both baked and sold during the absence earns this fixed experience, not its
            // recipe's own.
            EXPECT_EQ(NewMainLayer::pendingExp(), NewMainLayer::kSoldWhileAwayExp);
            EXPECT_EQ(popups(), 1);  // the summary
            session_->wait(3);
            EXPECT_EQ(money(), before + price(kFastRecipe));
            EXPECT_EQ(NewMainLayer::pendingMoney(), 0);
            break;
    }
    EXPECT_FALSE(SaveData::loadBool(SaveData::kRemoveNewMainLayer));
}

// At 60 frames x 0.2 the bar gains 12 points a second, so 30 + 5 x 12 = 90. From 0 the bread is
// done after 8.33 s; of 20 s that leaves 11.67, shown as 11 whole seconds, and of 600 s more than
// its selling time.
INSTANTIATE_TEST_SUITE_P(
    Absence, FloorRebuild,
    ::testing::Values(RebuildCase{"FiveSecondsAtThirty", 30, 5, RebuildCase::StillBaking, 90},
                      // 40 + 5 x 60 x 0.2 is exactly 100, which the catch-up does not count as done
                      RebuildCase{"ExactlyFullStaysBaking", 40, 5, RebuildCase::StillBaking, 100},
                      // 0 + 20 x 12 = 240: full 11.67 s ago
                      RebuildCase{"FinishedElevenSecondsAgo", 0, 20, RebuildCase::BreadShown, 11},
                      RebuildCase{"FinishedAndSold", 0, 600, RebuildCase::SoldWhileAway, 0}),
    [](const ::testing::TestParamInfo<RebuildCase>& p) { return std::string(p.param.name); });

TEST_F(FloorScenario, BreadPastItsSellingTimeAtARebuildIsCreditedWithoutItsOwnPopup) {
    relaunchPlayer();
    leaveFloor();
    const int selling = sellingTime(kFastRecipe);
    // The clock is not moved in this test: the saved finish time alone puts the bread 40 s past
    // its selling time.
    saveBread(5, kFastRecipe, now() - selling - 40);
    const int before = money();
    returnToFloor();
    EXPECT_EQ(bread(5), nullptr);
    EXPECT_FALSE(SaveData::loadBool(SaveData::panKey(4)));
    EXPECT_EQ(floor()->getChildByTag(NewMainLayer::kSalePopupTag), nullptr);
    EXPECT_EQ(popups(), 1);
    // This bread was finished before the rebuild, so it earns its recipe's experience instead of
    // kSoldWhileAwayExp.
    EXPECT_EQ(NewMainLayer::pendingExp(),
              PanCatalogue::returnPanExp(kFastRecipe, PanCatalogue::loadShopList()));
    session_->wait(3);
    EXPECT_EQ(money(), before + price(kFastRecipe));
}

TEST_F(FloorScenario, ForegroundCatchUpCountsThirtyFramesASecondInRealSecondsAndHoldsTheNewBoardTitleBack) {
    const int tray = 1;
    relaunchPlayer();
    leaveFloor();
    saveBake(tray, kFastRecipe, kFastRecipeNumber, 50);
    // With no time between this second and the rebuild, the bar comes back at the saved 50 and the
    // foreground catch-up starts from a known value.
    SaveData::saveInt(SaveData::kPreviousMainLayerTime, now());
    returnToFloor();
    ASSERT_EQ(progress(tray)->percentage(), 50);

    session_->background();
    // Set because the floor is showing when the game goes to the background; on another screen it
    // stays false.
    EXPECT_TRUE(SaveData::loadBool(SaveData::kSetEndGame));
    session_->away(10);
    session_->foreground();
    // 50 + 10 x 30 x 0.2 = 110: full (110 - 100) / 0.2 / 30 = 1.67 s ago, so its clock starts at 1.
    EXPECT_EQ(progress(tray), nullptr);
    ASSERT_NE(bread(tray), nullptr);
    EXPECT_EQ(bread(tray)->elapsed(), 1);
    // The finish time is saved back-dated by the same second the bread's clock shows, so the two
    // agree.
    EXPECT_EQ(SaveData::loadTime(SaveData::makePanFinishTimeKey(tray - 1)), now() - 1);
    EXPECT_FALSE(SaveData::loadBool(SaveData::kIsBackground));
    EXPECT_FALSE(SaveData::loadBool(SaveData::kSetEndGame));
    ASSERT_NE(boardLabel(tray), nullptr);
    // The label exists as soon as the bread does but stays hidden at first; three seconds of play
    // reveal it.
    EXPECT_FALSE(boardLabel(tray)->isVisible());
    session_->wait(3);
    EXPECT_TRUE(boardLabel(tray)->isVisible());
    EXPECT_EQ(boardLabel(tray)->string(), "バターロール");
}

TEST_F(FloorScenario, HourInTheBackgroundSellsEverythingBehindOneSummaryPaidThreeSecondsAfterTheWelcomeBack) {
    // The keys are written before the launch, so its first floor restores all eight trays: four
    // finished breads and four bakes at 0 %.
    relaunchPlayer([&] {
        for (int tray = 1; tray <= 4; ++tray) saveBread(tray, kFastRecipe, now());
        for (int tray = 5; tray <= 8; ++tray) saveBake(tray, kFastRecipe, kFastRecipeNumber, 0);
    });
    const int before = money();
    const int exp = PanCatalogue::returnPanExp(kFastRecipe, PanCatalogue::loadShopList());
    session_->background();
    session_->away(3600);
    session_->foreground();
    for (int tray = 1; tray <= 8; ++tray) {
        EXPECT_EQ(bread(tray), nullptr) << "tray " << tray;
        EXPECT_EQ(progress(tray), nullptr) << "tray " << tray;
    }
    EXPECT_EQ(NewMainLayer::pendingMoney(), 8 * price(kFastRecipe));
    // Trays 1 to 4 held finished breads and earn the recipe's experience. Trays 5 to 8 needed at
    // most 100 / 6 = 16.7 s to bake, then sold within the hour, and earn the fixed amount.
    EXPECT_EQ(NewMainLayer::pendingExp(), 4 * exp + 4 * NewMainLayer::kSoldWhileAwayExp);
    EXPECT_EQ(popups(), 0);

    // An hour away is greeted; the summary and its payment wait for the panel's button.
    session_->wait(3);
    EXPECT_EQ(popups(), 0);
    tapWelcomeBack();
    EXPECT_EQ(popups(), 1);
    // The tap only brings up the summary; the money follows three seconds later.
    EXPECT_EQ(money(), before);
    session_->wait(3);
    EXPECT_EQ(money(), before + 8 * price(kFastRecipe));
    EXPECT_EQ(NewMainLayer::pendingMoney(), 0);
    EXPECT_EQ(NewMainLayer::pendingExp(), 0);
}

TEST_F(FloorScenario, BackgroundOnAnotherScreenIsLeftToTheNextRebuild) {
    const int tray = 2;
    relaunchPlayer();
    leaveFloor();
    saveBake(tray, kFastRecipe, kFastRecipeNumber, 10);
    SaveData::saveInt(SaveData::kPreviousMainLayerTime, now());
    session_->background();
    EXPECT_FALSE(SaveData::loadBool(SaveData::kSetEndGame));
    session_->away(4);
    session_->foreground();
    // Without a floor, coming to the foreground applies nothing: the saved percentage is untouched
    // and kIsBackground stays set until the rebuild clears it.
    EXPECT_EQ(SaveData::loadInt(SaveData::makePanTimeKey(tray - 1)), 10);
    EXPECT_TRUE(SaveData::loadBool(SaveData::kIsBackground));

    // Adds to the 4 s spent in the background, making 5 s since the saved time.
    session_->away(1);
    returnToFloor();
    // The whole absence since the floor closed: 10 + 5 x 60 x 0.2 = 70.
    ASSERT_NE(progress(tray), nullptr);
    EXPECT_FLOAT_EQ(progress(tray)->percentage(), 70);
    EXPECT_FALSE(SaveData::loadBool(SaveData::kIsBackground));
}

TEST_F(FloorScenario, ProcessEndedInTheBackgroundCatchesUpAtTheFirstFloorOfTheNextLaunch) {
    relaunchPlayer([&] { saveBread(4, kFastRecipe, now()); });
    const int before = money();
    session_->background();
    // Ten seconds more than the selling time, so the bread is overdue whatever the recipe's figure
    // is.
    session_->away(sellingTime(kFastRecipe) + 10);
    // Takes the place of foreground(): the new process has only the saved keys from which to work
    // out the absence.
    ASSERT_TRUE(session_->relaunch());
    session_->wait(kOpeningSeconds);
    EXPECT_EQ(bread(4), nullptr);
    EXPECT_FALSE(SaveData::loadBool(SaveData::panKey(3)));
    // The sale is already counted, but as after an hour in the background, payment waits for the
    // panel's button.
    EXPECT_EQ(NewMainLayer::pendingMoney(), price(kFastRecipe));
    tapWelcomeBack();
    session_->wait(3);
    EXPECT_EQ(money(), before + price(kFastRecipe));
    EXPECT_FALSE(SaveData::loadBool(SaveData::kSetEndGame));
}

}  // namespace
