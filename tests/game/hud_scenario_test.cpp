// The information bar in the real game, headless: bread sold on the floor is counted into money and
// experience, levels are crossed with their banners, and a count under way survives going to the background
// and the process being killed there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "InfomationLayer.h"
#include "LevelTable.h"
#include "NewMainLayer.h"
#include "PopupWindow.h"
#include "SaveData.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "game_session_fixture.h"
#include "scene_probes.h"

namespace {

using scene_probes::rowOf;

// The recipe on the tray: "食パン", 20 money and 2 experience a sale.
constexpr const char* kBread = "recipi0";
constexpr int kBreadMoney = 20;
constexpr int kBreadExp = 2;

// The helpers look up the bar, the floor and the banners afresh on each call and keep no pointers,
// because every startShop relaunches the game and a test may do so several times.
class HudScenario : public GameSession {
  protected:
    // Relaunches on a shop past its tutorial, with the given level, experience and money and a bread that
    // has just been put on tray 1.
    void startShop(int level, int exp, int money) {
        // The whole state goes into the store before the relaunch, since the relaunched game is to
        // start from it. A value saved after the relaunch would come too late for what is built at
        // launch.
        SaveData::saveBool(SaveData::kTutorial1, true);
        SaveData::saveInt(SaveData::kLevel, level);
        SaveData::saveInt(SaveData::kExp, exp);
        SaveData::saveInt(SaveData::kMoney, money);
        SaveData::saveBool(SaveData::panKey(0), true);
        SaveData::saveString(SaveData::panImageNameKey(0), kBread);
        // A finish time of now leaves no baking to wait for, so the tests only wait for a
        // customer.
        SaveData::saveInt(SaveData::makePanFinishTimeKey(0), static_cast<int>(session_->now()));
        // A failed ASSERT here ends only startShop, not the test that called it.
        ASSERT_TRUE(session_->relaunch());
    }
    // Runs frames until the bread on tray 1 has sold; false when it never does.
    bool waitForSale() {
        // The limit is 5400 frames, 90 s of play at 60 frames a second, so a bread that never
        // sells fails the test instead of hanging it.
        for (int frame = 0; frame < 90 * 60; ++frame) {
            session_->frames(1);
            // A sale clears the tray's saved flag. Checking after each single frame returns on the
            // frame of the sale, while money and experience are still being counted.
            if (!SaveData::loadBool(SaveData::panKey(0))) return true;
        }
        return false;
    }

    static InfomationLayer* bar() { return InfomationLayer::runningBar(); }
    // Null when no scene is running.
    static engine::Node* floor() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        return scene ? scene->getChildByTag(InfomationLayer::kScreenLayerTag) : nullptr;
    }
    static std::string barText(int tag) { return scene_probes::barText(bar(), tag); }
    static std::string moneyText() { return scene_probes::moneyText(bar()); }
    static const engine::Node* firstBanner(const engine::Node* popup) {
        return popup && popup->childrenCount() > 0 ? popup->children().front().get() : nullptr;
    }
};

}  // namespace

TEST_F(HudScenario, SellingBreadCountsMoneyUpAndExperiencePointByPoint) {
    startShop(1, 0, 200);
    ASSERT_TRUE(waitForSale()) << "the bread never sold";
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), 200 + kBreadMoney) << "money is saved at once";
    EXPECT_TRUE(floor()->getChildByTag(NewMainLayer::kSalePopupTag)) << "the sale banner";
    std::string firstExpText;
    // The loop stops at the first text other than "0/40". A count that jumped straight to "2/40"
    // would be caught here, and one that never starts within ten frames leaves the text empty and
    // fails too.
    for (int frame = 0; frame < 10 && firstExpText.empty(); ++frame) {
        session_->frames(1);
        if (barText(InfomationLayer::kExpTextTag) != "0/40")
            firstExpText = barText(InfomationLayer::kExpTextTag);
    }
    EXPECT_EQ(firstExpText, "1/40") << "experience comes one point at a time";
    session_->wait(2.6);
    EXPECT_EQ(moneyText(), std::to_string(200 + kBreadMoney));
    EXPECT_EQ(barText(InfomationLayer::kExpTextTag), "2/40");
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), kBreadExp);
}

TEST_F(HudScenario, CrossingALevelShowsItsBannersRecipesAndTrophy) {
    struct Case {
        int level, trophy;  // -1: none
    };
    for (const Case c : {Case{5, -1}, Case{10, 1}, Case{30, 7}, Case{100, 15}, Case{999, 23}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The shop starts exactly one sale short of the level, so the bread's 2 points land on the
        // threshold and leave 0 over. For level 5 that is level 4 with 38 of 40 points.
        startShop(c.level - 1, LevelTable::experienceNeeded(c.level - 1) - kBreadExp, 500);
        ASSERT_TRUE(waitForSale());
        // Long enough for the points and the level-up, yet well inside the sale banner's five
        // seconds, so the banners checked below are still standing.
        session_->wait(1.5);
        EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), c.level);
        EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), std::to_string(c.level));
        EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 0);
        for (int recipe : LevelTable::recipesListedAt(c.level))
            EXPECT_TRUE(SaveData::loadBool(SaveData::recipiKey(recipe)))
                << "recipe " << recipe << " for sale";
        if (c.trophy >= 0) {
            EXPECT_TRUE(SaveData::loadBool(SaveData::trophyKey(c.trophy)));
        }

        const engine::Node* levelPopup = floor()->getChildByTag(InfomationLayer::kLevelPopupTag);
        ASSERT_TRUE(levelPopup);
        EXPECT_EQ(rowOf(firstBanner(levelPopup)), 2);
        // Row 3 is filled in every case: by the recipes where the level lists some, otherwise by
        // the trophy, as at level 999.
        const engine::Node* recipeRow = floor()->getChildByTag(InfomationLayer::kRecipePopupTag);
        ASSERT_TRUE(recipeRow);
        EXPECT_EQ(rowOf(firstBanner(recipeRow)), 3);
        const engine::Node* trophyRow = floor()->getChildByTag(InfomationLayer::kSecondTrophyPopupTag);
        // A fourth row is needed only when a level brings both. Level 5 lists recipes but has no
        // trophy, so it must have none.
        const bool recipesAndTrophy = c.trophy >= 0 && !LevelTable::recipesListedAt(c.level).empty();
        EXPECT_EQ(trophyRow != nullptr, recipesAndTrophy);
        if (trophyRow) {
            EXPECT_EQ(rowOf(firstBanner(trophyRow)), 4);
        }
        if (c.level == 999) {
            EXPECT_TRUE(recipeRow->getChildByTag(PopupWindow::kTrophyBannerTag))
                << "the trophy alone takes row 3";
        }
        // At level 10 two popups stand at once: the expansion map's announcement holds the level
        // popup's tag, and the level banner has moved to the pushed-aside tag.
        if (c.level == 10) {
            EXPECT_FALSE(bar()->getChildByTag(InfomationLayer::kLockTag)) << "the expansion map is unlocked";
            EXPECT_TRUE(SaveData::loadBool(SaveData::kPochi1));
            EXPECT_TRUE(floor()->getChildByTag(InfomationLayer::kPushedAsidePopupTag));
        }

        // The sale banner's five seconds over, it takes the resting banners with it.
        session_->wait(6);
        for (int tag : {InfomationLayer::kLevelPopupTag, InfomationLayer::kRecipePopupTag,
                        InfomationLayer::kSecondTrophyPopupTag, NewMainLayer::kSalePopupTag})
            EXPECT_FALSE(floor()->getChildByTag(tag)) << "tag " << tag;
    }
}

TEST_F(HudScenario, BackgroundingDuringACountLosesNothing) {
    // With 38 of 40 points at level 4, the sale's 2 points also cross into level 5, so a lost
    // point would show as a lost level.
    startShop(4, 38, 300);
    ASSERT_TRUE(waitForSale());
    // The experience points are still to be counted when the phone sends the app away and ends it.
    session_->background();
    // Relaunching without a foreground call stands for the process being killed, so only what was
    // saved on the way to the background can survive.
    ASSERT_TRUE(session_->relaunch());
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), 300 + kBreadMoney);
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 5) << "the level reached by the last points";
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 0);
    session_->wait(8);
    EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), "5");
    EXPECT_EQ(barText(InfomationLayer::kExpTextTag), "0/80");
}

TEST_F(HudScenario, BackgroundThenForegroundFinishesTheCountOnScreen) {
    // 10 + 2 = 12 points stay far below the 40 needed, which keeps a level-up out of this count.
    startShop(1, 10, 1000);
    ASSERT_TRUE(waitForSale());
    session_->frames(1);
    session_->background();
    // No frame runs between the background call and this check, so the label must have jumped to
    // its final amount during that call.
    EXPECT_EQ(moneyText(), std::to_string(1000 + kBreadMoney));
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 10 + kBreadExp);
    session_->foreground();
    session_->wait(3);
    EXPECT_EQ(moneyText(), std::to_string(1000 + kBreadMoney));
    // Points left queued after the background save would be added again here and show 13 or 14.
    EXPECT_EQ(barText(InfomationLayer::kExpTextTag), "12/40");
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 10 + kBreadExp) << "no point counted twice";
}

TEST_F(HudScenario, TappingTheCurrentOrTheLockedButtonRebuildsNothing) {
    startShop(3, 0, 200);
    session_->wait(6);  // the opening animation shows the bar
    // Kept to compare identity: a rebuilt floor would be a different node even if it looked the
    // same.
    engine::Node* shownFloor = floor();
    ASSERT_TRUE(bar()->isVisible());
    engine::Node* menu = bar()->getChildByTag(InfomationLayer::kMenuTag);
    // At level 3 these two are the button of the screen already shown and the one still locked
    // until level 10.
    for (int index : {0, 1}) {
        const engine::Rect box = menu->getChildByTag(index)->worldBoundingBox();
        // Cleared before each tap, so a sound played earlier can't be taken for this button's.
        engine::Audio::resetRecord();
        session_->tap(box.midX(), box.midY());
        session_->wait(1);
        EXPECT_EQ(floor(), shownFloor) << "button " << index;
        EXPECT_NE(engine::Audio::record().lastEffect, "4-008.mp3") << "no button sound for button " << index;
    }
    EXPECT_EQ(bar()->currentLayerNumber(), 1);
}

TEST_F(HudScenario, NotEnoughMoneyBannerLeavesAfterItsTime) {
    startShop(3, 0, 200);
    session_->wait(6);
    engine::Scene* scene = engine::Director::instance().runningScene();
    // This reference keeps the popup alive after it leaves the scene, so its parent can still be
    // read at the end.
    auto popup = PopupWindow::create();
    popup->setPopUpWindowtype(PopupWindow::kNoMoney, 0, 0, 0);
    scene->addChild(popup, 4);
    EXPECT_EQ(engine::Audio::record().lastEffect, "Buza.mp3");
    // The banner's full time is 0.35 + 3 + 1.5 = 4.85 s. The checks at 4.7 s and 5.0 s lie on
    // either side of it.
    session_->wait(4.7);
    EXPECT_EQ(popup->parent(), scene) << "still fading";
    session_->wait(0.3);
    EXPECT_EQ(popup->parent(), nullptr) << "gone after 0.35 s + 3 s + 1.5 s";
}
