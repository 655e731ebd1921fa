// A level-up on the floor: a burst over the floor beside the banner, gone within 1.5 s and never in the way
// of a touch, and a banner that names the new level and what it opened.
#include "ItemTexts.h"
#include "LevelTable.h"
#include "LevelUpCelebration.h"
#include "PerformanceLayer.h"
#include "engine/services/Audio.h"
#include "floor_fixture.h"

namespace {

class LevelUp : public FloorScenario {
  protected:
    // One point short of leaving level, then the point, and the level number's jump.
    void levelUpTo(int level) {
        relaunchPlayer([&] {
            SaveData::saveInt(SaveData::kLevel, level - 1);
            SaveData::saveInt(SaveData::kExp, LevelTable::experienceNeeded(level - 1) - 1);
        });
        InfomationLayer::runningBar()->caluPoint(1);
        session_->frames(13);  // the point at 0.02 s, the jump's 0.175 s
        ASSERT_EQ(SaveData::loadInt(SaveData::kLevel), level);
    }
    engine::Node* celebration() const { return floor()->getChildByTag(LevelUpCelebration::kTag); }
    std::string bannerNote() const {
        // At level 10 the banner is pushed aside for the expansion map's announcement.
        for (int tag : {InfomationLayer::kLevelPopupTag, InfomationLayer::kPushedAsidePopupTag})
            if (const engine::Node* popup = floor()->getChildByTag(tag))
                for (const auto& banner : popup->children())
                    if (auto* note = banner->childByTag<engine::Label>(PopupWindow::kLevelUpNoteTag))
                        return note->string();
        return {};
    }
};

TEST_F(LevelUp, BurstsOverTheFloorForUnderASecondAndAHalfAndLetsTouchesThrough) {
    levelUpTo(3);
    ASSERT_NE(celebration(), nullptr);
    EXPECT_NE(floor()->getChildByTag(InfomationLayer::kLevelPopupTag), nullptr) << "the banner beside it";
    const auto* level = celebration()->childByTag<engine::Label>(LevelUpCelebration::kLevelLabelTag);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->string(), "Lv 3");
    EXPECT_EQ(engine::Audio::record().lastEffect, "4-006.mp3");

    // A tray tapped through the burst opens the recipe chooser.
    tapOn(floor()->trayPosition(0));
    session_->wait(0.3);
    EXPECT_NE(celebration(), nullptr);
    EXPECT_NE(scene()->getChildByTag(PerformanceLayer::kTag), nullptr);
    // Up a frame before the tap, two for the tap, then the 0.3 s: 1.5 s after it came, it is gone.
    session_->wait(1.5 - 21 / 60.0);
    EXPECT_EQ(celebration(), nullptr);
}

TEST_F(LevelUp, ABannerStillStandingTakesTheNewerLevelAndTheBurstSoundsItself) {
    levelUpTo(3);
    const int played = engine::Audio::record().effectsPlayed;
    session_->wait(2);
    SaveData::saveInt(SaveData::kExp, LevelTable::experienceNeeded(3) - 1);
    InfomationLayer::runningBar()->caluPoint(LevelTable::experienceNeeded(3));
    session_->wait(1);
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 4);
    EXPECT_EQ(bannerNote(), "レベル4");
    EXPECT_NE(celebration(), nullptr);
    EXPECT_GT(engine::Audio::record().effectsPlayed, played);
    EXPECT_EQ(engine::Audio::record().lastEffect, "4-006.mp3");
}

// What each level opened, as the banner names it.
TEST_F(LevelUp, TheBannerNamesTheRecipesPutOnSaleAndTheExpansionMap) {
    const ItemCatalogue::Catalogue& list = PanCatalogue::loadShopList();
    auto title = [&](int recipe) { return ItemTexts::title(*list.recipe(recipe)); };

    levelUpTo(3);
    EXPECT_EQ(bannerNote(), "レベル3") << "a level that opens nothing names only itself";

    levelUpTo(5);
    const std::vector<int> five = LevelTable::recipesListedAt(5);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(bannerNote(), "レベル5 · 新発売：" + title(five[0]) + "、" + title(five[1]) + "ほか3種");

    levelUpTo(10);
    const std::vector<int> ten = LevelTable::recipesListedAt(10);
    EXPECT_EQ(bannerNote(), "レベル10 · 新発売：" + title(ten[0]) + "、" + title(ten[1]) +
                                "ほか3種 · 「出店」が開きました");
}

}  // namespace
