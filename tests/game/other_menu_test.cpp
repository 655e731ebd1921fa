// The other menu in the real game: its buttons slide in and out, the trophy badge follows "pochi3", the
// records list slides the buttons back in when it closes, and the review and maker's page buttons reach the
// dialog and the browser. The sound button's settings card is settings_card_test.
#include <gtest/gtest.h>

#include "AppLinks.h"
#include "PerformanceLayer.h"
#include "SettingsCard.h"
#include "YesnoLayer.h"
#include "engine/services/Audio.h"
#include "other_menu_fixture.h"

namespace {

using engine::Vec2;

class OtherMenu : public OtherMenuGame {
  protected:
    // Pairs button(i) with rest[i], so the array must follow the menu's button numbering and have
    // an entry for each index below kButtonCount. On the 640 by 1136 screen, index 0 is expected
    // at (320, 795.2) and index 2 at (510, 454.4).
    static void expectButtonsAtRest(const char* when) {
        const Vec2 rest[] = {kTrophyButton, kRecordsButton, kSoundButton, kMakerButton, kReviewButton};
        for (int i = 0; i < AnotherLayer::kButtonCount; ++i) {
            const Vec2 at = menu()->button(i)->position();
            EXPECT_FLOAT_EQ(at.x, rest[i].x) << "button " << i << " " << when;
            EXPECT_FLOAT_EQ(at.y, rest[i].y) << "button " << i << " " << when;
        }
    }
};

TEST_F(OtherMenu, ButtonsSlideInAndTheMenuLeavesForTheFloor) {
    openMenu();
    expectButtonsAtRest("after the entrance");
    EXPECT_FLOAT_EQ(menu()->getChildByTag(AnotherLayer::kBoardTag)->boundingBox().minX(), 0)
        << "the board's left edge meets the screen's";
    EXPECT_EQ(SaveData::loadInt(SaveData::kLayerNum), AnotherLayer::kLayerNum);

    AnotherLayer* leaving = menu();
    // Holds a reference while the screen changes: the loop below still reads this menu's buttons,
    // and by then screen() may already return the next layer.
    engine::Ptr<AnotherLayer> keep(leaving);
    tapOn({80, 140});
    session_->wait(0.3);
    for (int i = 0; i < AnotherLayer::kButtonCount; ++i)
        EXPECT_LT(leaving->button(i)->boundingBox().maxX(), 0)
            << "button " << i << " has slid out to the left";
    // openMenu cleared the recorded calls once the menu was up, so this counts what leaving it
    // sent and nothing from the launch.
    EXPECT_EQ(calls("controlAdfuriIcon2", 1), 1);
    session_->wait(1);
    EXPECT_STREQ(screen()->className(), "NewMainLayer");
}

TEST_F(OtherMenu, TrophyBadgeFollowsTheSavedFlag) {
    for (bool badge : {false, true}) {
        // The flag has to be saved before openMenu, which relaunches the game and so builds a new
        // menu for each value.
        SaveData::saveBool(SaveData::kPochi3, badge);
        openMenu();
        EXPECT_EQ(
            menu()->button(AnotherLayer::kTrophyButton)->getChildByTag(AnotherLayer::kBadgeTag) != nullptr,
            badge)
            << "pochi3 " << badge;
    }
}

TEST_F(OtherMenu, RecordsListOpensInRecordsModeAndTheButtonsComeBackWhenItCloses) {
    openMenu();
    tapOn(kRecordsButton);
    session_->wait(1);
    engine::Scene* scene = engine::Director::instance().runningScene();
    auto* list = scene->childByTag<PerformanceLayer>(PerformanceLayer::kTag);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->openingMode(), PerformanceLayer::kRecordsMode);
    // 320 + 640 = 960, a full screen width to the right of the resting place.
    EXPECT_FLOAT_EQ(menu()->button(0)->position().x, kTrophyButton.x + kW) << "the buttons wait off screen";
    EXPECT_EQ(calls("controlAdfuriIcon2", 1), 1);

    tapOn({kW / 2, 180});
    session_->wait(1);
    EXPECT_FALSE(scene->getChildByTag(PerformanceLayer::kTag));
    expectButtonsAtRest("after the list closed");
}

TEST_F(OtherMenu, ReviewOpensTheDialogAndTheMakersPageOpensInTheBrowser) {
    openMenu();
    tapOn(kMakerButton);
    EXPECT_EQ(calls("showInternet", std::string(AppLinks::kMakerPage)), 1);

    tapOn(kReviewButton);
    session_->wait(1);
    engine::Scene* scene = engine::Director::instance().runningScene();
    YesnoLayer* dialog = nullptr;
    // The dialog is a child of the scene, not of the menu, and is found by its type; with several,
    // the last one would be taken.
    for (const auto& child : scene->children())
        if (auto* d = dynamic_cast<YesnoLayer*>(child.get())) dialog = d;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->zOrder(), YesnoLayer::kZOrder);
    EXPECT_EQ(calls("controlAdfuriIcon2", 1), 1);
    // Touches the spot where the sound button rests while the dialog is open. Two frames give a
    // settings card time to appear if the touch got through.
    tapOn(kSoundButton);
    session_->frames(2);
    EXPECT_FALSE(menu()->getChildByTag(SettingsCard::kTag)) << "the dialog keeps the menu beneath it still";
}

}  // namespace
