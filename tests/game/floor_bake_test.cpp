// Baking and selling during play: a tray fills at its recipe's rate frame by frame, the finished bread
// stands on its tray under its name board and sells on the tick its selling time says, paying the bar.
#include "ItemCatalogue.h"
#include "engine/services/Audio.h"
#include "floor_fixture.h"

namespace {

// Frames a tray starting at percent needs to reach 100 at rate, as the bar accumulates them.
int framesToFinish(float percent, float rate) {
    int frames = 0;
    while (percent < 100) {
        percent = std::min(percent, 100.0f) + rate;
        ++frames;
    }
    return frames;
}

TEST_F(FloorScenario, BakeFinishesShowsItsBreadAndSellsOnTheTickAfterItsSellingTime) {
    const int tray = 3;
    relaunchPlayer([&] { saveBake(tray, kFastRecipe, kFastRecipeNumber, 0); });
    ASSERT_NE(progress(tray), nullptr);
    ASSERT_TRUE(floor()->isTrayBaking(tray - 1));
    ASSERT_EQ(floor()->trayRate(tray - 1), kFastRate);

    const int left = framesToFinish(progress(tray)->percentage(), kFastRate);
    session_->frames(left - 1);
    ASSERT_NE(progress(tray), nullptr) << "finished a frame early";
    EXPECT_EQ(bread(tray), nullptr);
    const int played = engine::Audio::record().effectsPlayed;
    session_->frames(1);
    EXPECT_EQ(progress(tray), nullptr);
    ASSERT_NE(bread(tray), nullptr);
    EXPECT_EQ(engine::Audio::record().effectsPlayed, played + 1);
    EXPECT_EQ(engine::Audio::record().lastEffect, "oven-ding.wav") << "the bread comes out of the oven";
    EXPECT_TRUE(SaveData::loadBool(SaveData::panKey(tray - 1)));
    EXPECT_EQ(SaveData::loadString(SaveData::panImageNameKey(tray - 1)), kFastRecipe);
    EXPECT_EQ(SaveData::loadInt(SaveData::makePanFinishTimeKey(tray - 1)), now());
    EXPECT_FALSE(SaveData::loadBool(SaveData::startMakePanKey(tray - 1)));
    EXPECT_EQ(SaveData::loadInt(SaveData::makePanTimeKey(tray - 1)), 0);
    // The bread stands where the tray's bread goes, its board under it with the title.
    EXPECT_EQ(bread(tray)->position().x, floor()->trayPosition(tray - 1).x);
    ASSERT_NE(boardLabel(tray), nullptr);
    EXPECT_EQ(boardLabel(tray)->string(), "バターロール");
    EXPECT_TRUE(boardLabel(tray)->isVisible());

    // One tick a second: after its selling time in ticks it still stands, the next tick sells it.
    const int selling = sellingTime(kFastRecipe);
    const int before = money();
    session_->frames(selling * 60 + 30);
    ASSERT_NE(bread(tray), nullptr) << "sold before its selling time of " << selling << " s";
    EXPECT_EQ(bread(tray)->elapsed(), selling);
    EXPECT_EQ(money(), before);
    session_->frames(60);
    EXPECT_EQ(bread(tray), nullptr);
    EXPECT_EQ(floor()->getChildByTag(tray + NewMainLayer::kPanBordTagOffset), nullptr);
    EXPECT_FALSE(SaveData::loadBool(SaveData::panKey(tray - 1)));
    EXPECT_EQ(money(), before + price(kFastRecipe));
    EXPECT_NE(floor()->childByTag<PopupWindow>(NewMainLayer::kSalePopupTag), nullptr);
}

TEST_F(FloorScenario, TheLastTrayFinishingRemovesItsOwnBarsAndKeepsTheSignBoard) {
    const int tray = NewMainLayer::kTrayCount;
    relaunchPlayer([&] { saveBake(tray, kFastRecipe, kFastRecipeNumber, 0); });
    ASSERT_NE(progress(tray), nullptr);
    session_->frames(framesToFinish(progress(tray)->percentage(), kFastRate));
    ASSERT_NE(bread(tray), nullptr);
    EXPECT_EQ(floor()->getChildByTag(NewMainLayer::kProgressBackgroundTag + tray - 1), nullptr);
    EXPECT_NE(floor()->getChildByTag(NewMainLayer::kSignBoardTag), nullptr);
}

TEST_F(FloorScenario, TwoBreadsSellingInTheSameSecondLeaveOnePopupAndPayBoth) {
    relaunchPlayer([&] {
        saveBread(1, kFastRecipe, now());
        saveBread(2, kFastRecipe, now());
    });
    const int before = money();
    session_->wait(sellingTime(kFastRecipe) + 1);
    EXPECT_EQ(bread(1), nullptr);
    EXPECT_EQ(bread(2), nullptr);
    EXPECT_EQ(money(), before + 2 * price(kFastRecipe));
    // Each sale replaces the previous banner; only one keeps the sale tag.
    int tagged = 0;
    for (const auto& child : floor()->children()) tagged += child->tag() == NewMainLayer::kSalePopupTag;
    EXPECT_EQ(tagged, 1);
}

TEST_F(FloorScenario, StartingABakeFromTheChosenTrayUsesTheSavedRecipe) {
    relaunchPlayer();
    SaveData::saveString(SaveData::makePanNameKey(6), kFastRecipe);
    SaveData::saveInt(SaveData::makePanNumsKey(kFastRecipeNumber), 1);
    floor()->startTimerUpdate(6);
    EXPECT_TRUE(SaveData::loadBool(SaveData::startMakePanKey(6)));
    ASSERT_NE(progress(7), nullptr);
    EXPECT_EQ(progress(7)->percentage(), 0);
    EXPECT_EQ(floor()->trayRate(6), kFastRate);
    session_->frames(10);
    EXPECT_FLOAT_EQ(progress(7)->percentage(), 10 * kFastRate);
}

// The recipe list is read from its file once; bakes, sales, the time away and a relaunch all use that copy.
TEST_F(FloorScenario, RecipeListIsParsedOnceAcrossBakesSalesAndRelaunches) {
    relaunchPlayer([&] {
        saveBake(1, kFastRecipe, kFastRecipeNumber, 90);
        saveBread(2, kFastRecipe, now());
    });
    const int parsed = ItemCatalogue::parseCount(ItemCatalogue::kRecipeFile);
    ASSERT_GE(parsed, 1);
    session_->wait(sellingTime(kFastRecipe) + 5);
    ASSERT_EQ(bread(2), nullptr) << "the bread sold";
    session_->background();
    session_->away(600);
    session_->foreground();
    relaunchPlayer([&] { saveBake(4, kFastRecipe, kFastRecipeNumber, 10); });
    session_->wait(2);
    EXPECT_EQ(ItemCatalogue::parseCount(ItemCatalogue::kRecipeFile), parsed);
}

}  // namespace
