// One bake in the real game, headless: the recipe chooser opened for tray 2 as the floor opens it, then only
// taps at screen positions: a bread tile, yes on the bake card; the tray bakes, the bread shows and sells.
// The saved store and the scene tree are checked at each step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "FloorTouchMenu.h"
#include "InfomationLayer.h"
#include "NewMainLayer.h"
#include "PerformanceLayer.h"
#include "SaveData.h"
#include "ThisAppLayer.h"
#include "YesnoLayer.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "game_session_fixture.h"

namespace {

constexpr int kTray = 1;  // tray 2, the second of the upper row

class BakeScenario : public GameSession {
  protected:
    void SetUp() override {
        GameSession::SetUp();
        SaveData::saveBool(SaveData::kTutorial1, true);
        ASSERT_TRUE(session_->relaunch());
        session_->wait(8);  // the opening animations
    }
    static PerformanceLayer* chooser() {
        return scene()->childByTag<PerformanceLayer>(PerformanceLayer::kTag);
    }
    // Opens the recipe chooser for a tray as the floor does when an empty tray is tapped; or the records
    // list over the floor.
    void openChooser(int tray, bool bakeSelection) {
        auto* floor = scene()->childByTag<NewMainLayer>(InfomationLayer::kScreenLayerTag);
        ASSERT_TRUE(floor);
        if (bakeSelection) {
            FloorTouchMenu::showPanWindew(
                *floor, floor->getChildByTag(NewMainLayer::kTrayMenuTag)->getChildByTag(tray));
        } else {
            engine::Ptr<PerformanceLayer> list = PerformanceLayer::create();
            scene()->addChild(list, PerformanceLayer::kZOrder, PerformanceLayer::kTag);
            list->setPerBg(0);
        }
        session_->wait(1);
    }
    void shoot(const char* name) {
        if (const char* dir = std::getenv("OSTRENA_SCREENSHOTS")) {
            EXPECT_TRUE(session_->screenshot(std::string(dir) + "/" + name));
        }
    }
    bool treeShows(const std::string& text) const {
        return session_->dumpTree().find(text) != std::string::npos;
    }
};

TEST_F(BakeScenario, FromTheChooserToTheSale) {
    auto* floor = scene()->childByTag<NewMainLayer>(InfomationLayer::kScreenLayerTag);
    ASSERT_TRUE(floor);
    const int moneyBefore = SaveData::loadInt(SaveData::kMoney);

    openChooser(kTray, true);
    ASSERT_TRUE(chooser());
    EXPECT_TRUE(treeShows("\"PerformanceLayer\""));
    shoot("chooser.png");

    tapNode(chooser()->tileFor(0));
    session_->wait(0.5);
    // The lambda returns the first bake card among the chooser's children as a plain node. The
    // cast on the null return keeps both return types the same, which the lambda's deduction
    // needs.
    auto* dialog = dynamic_cast<YesnoLayer*>([] {
        for (const auto& child : chooser()->children())
            if (dynamic_cast<YesnoLayer*>(child.get())) return child.get();
        return static_cast<engine::Node*>(nullptr);
    }());
    ASSERT_TRUE(dialog) << "a tile opens the bake card";
    EXPECT_TRUE(treeShows("作成個数 0個"));
    shoot("bake_card.png");

    tapNode(dialog->getChildByTag(YesnoLayer::kMenuTag)->getChildByTag(0));
    EXPECT_FALSE(chooser()) << "yes closes the chooser";
    EXPECT_EQ(SaveData::loadString(SaveData::makePanNameKey(kTray)), "recipi0");
    // The recipe name is kept under the tray's index, 1, but this count under the recipe's, 0.
    EXPECT_EQ(SaveData::loadInt(SaveData::makePanNumsKey(0)), 1);
    EXPECT_EQ(SaveData::loadInt(SaveData::kMakePanNums), 1);
    EXPECT_TRUE(SaveData::loadBool(SaveData::trophyKey(0))) << "the first bake's trophy";
    EXPECT_TRUE(SaveData::loadBool(SaveData::startMakePanKey(kTray))) << "the tray bakes";
    EXPECT_TRUE(floor->isTrayBaking(kTray));
    EXPECT_TRUE(scene()
                    ->getChildByTag(InfomationLayer::kInfomationLayerTag)
                    ->getChildByTag(YesnoLayer::kBakeRewardPopupTag))
        << "the trophy banner on the information bar";

    bool baked = false;
    // Stepping one frame at a time stops at the very frame the bread appears, before a sale could
    // clear the same flag unseen. The limit is 7200 frames, 120 s at 60 a second.
    for (int frame = 0; frame < 120 * 60 && !baked; ++frame) {
        session_->frames(1);
        baked = SaveData::loadBool(SaveData::panKey(kTray));
    }
    ASSERT_TRUE(baked) << "the bar filled and the bread is on display";
    EXPECT_FALSE(SaveData::loadBool(SaveData::startMakePanKey(kTray)));
    EXPECT_EQ(SaveData::loadString(SaveData::panImageNameKey(kTray)), "recipi0");

    bool sold = false;
    // The same flag going false marks the sale, with up to 18000 frames allowed.
    for (int frame = 0; frame < 300 * 60 && !sold; ++frame) {
        session_->frames(1);
        sold = !SaveData::loadBool(SaveData::panKey(kTray));
    }
    ASSERT_TRUE(sold);
    // Gives the payment time to reach the saved money after the bread has left the tray.
    session_->wait(3);
    EXPECT_GT(SaveData::loadInt(SaveData::kMoney), moneyBefore) << "the sale is paid";
}

TEST_F(BakeScenario, RecordsCardOverTheList) {
    // With false the same list opens for records, so the tile must bring a ThisAppLayer and not
    // the yes-or-no card.
    openChooser(kTray, false);
    tapNode(chooser()->tileFor(3));
    session_->wait(0.5);
    bool card = false;
    for (const auto& child : chooser()->children()) card = card || dynamic_cast<ThisAppLayer*>(child.get());
    ASSERT_TRUE(card) << "in records a tile opens the detail card";
    EXPECT_TRUE(treeShows("これまでに0個作成"));
    shoot("detail_card.png");
}

}  // namespace
