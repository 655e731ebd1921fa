// The information bar's layout from the saved state, its badges, lock and tutorial visibility, and the
// taps it ignores.
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "hud_fixture.h"

namespace {

// Menu items carry their index as their tag, so button 0 is the menu's child with tag 0. The
// result is null when that child is absent or no MenuItem. The bar's menu must exist, since its
// lookup is not checked here.
engine::MenuItem* item(InfomationLayer* bar, int index) {
    return dynamic_cast<engine::MenuItem*>(
        bar->getChildByTag(InfomationLayer::kMenuTag)->getChildByTag(index));
}

}  // namespace

using HudBar = HudScene;

TEST_F(HudBar, ShowsTheSavedLevelExperienceAndMoney) {
    SaveData::saveInt(SaveData::kLevel, 7);
    SaveData::saveInt(SaveData::kExp, 30);
    SaveData::saveInt(SaveData::kMoney, 12345);
    build();
    EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), "7");
    EXPECT_EQ(barText(InfomationLayer::kExpTextTag), "30/80");
    auto* expBar = bar_->childByTag<engine::ProgressTimer>(InfomationLayer::kExpBarTag);
    ASSERT_TRUE(expBar);
    // 30 * 100 / 80 is 37.5, and the bar keeps only the whole part.
    EXPECT_EQ(expBar->percentage(), 37) << "30 of 80 points, rounded down";
    EXPECT_EQ(expBar->midpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(expBar->barChangeRate(), engine::Vec2(1, 0));
    EXPECT_EQ(moneyText(), "12345");
}

// The saved value is the largest int, so adding even one point to it unchecked would overflow. It
// has to be cut to one below the 80 points that level 7 needs.
TEST_F(HudBar, SavedExperienceBeyondTheLevelIsHeldJustBelowIt) {
    SaveData::saveInt(SaveData::kLevel, 7);
    SaveData::saveInt(SaveData::kExp, 2147483647);
    build();
    EXPECT_EQ(barText(InfomationLayer::kExpTextTag), "79/80")
        << "a damaged saved value must not overflow the count";
    // From the held 79, one point makes 80 and must carry level 7 to 8, which shows that the cut
    // value still counts on as usual.
    bar_->addExp(1, 0.02f);
    frame_steps::step(120);
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 8) << "the next point levels up";
}

TEST_F(HudBar, NavigationButtonsSitSideBySideAboveTheBottomPanel) {
    build();
    engine::MenuItem* first = item(bar_.get(), 0);
    ASSERT_TRUE(first);
    const engine::Size b = first->contentSize();
    const float w = engine::Director::instance().winSize().width;
    // The row is centred on the screen: the four centres lie -1.5, -0.5, 0.5 and 1.5 button widths
    // from the middle. With a 640 wide screen and 100 wide buttons they would be at 170, 270, 370
    // and 470.
    for (int i = 0; i < 4; ++i) {
        engine::MenuItem* button = item(bar_.get(), i);
        ASSERT_TRUE(button) << "button " << i;
        EXPECT_FLOAT_EQ(button->position().x, w / 2 + (static_cast<float>(i) - 1.5f) * b.width)
            << "button " << i;
        // Half the height loses its fraction before the 90 is added, so a button 75 high would sit
        // at 37 + 90 = 127 and not at 127.5.
        EXPECT_FLOAT_EQ(button->position().y, static_cast<float>(static_cast<int>(b.height * 0.5f) + 90))
            << "button " << i;
    }
    EXPECT_TRUE(first->isSelected()) << "the floor's button is selected on the floor";
    EXPECT_FALSE(item(bar_.get(), 3)->isSelected());
}

// With layer 4 saved the bar keeps that number as the current one, yet it selects no button, not
// even the one at index 3.
TEST_F(HudBar, OnlyTheFloorPreselectsItsButton) {
    SaveData::saveInt(SaveData::kLayerNum, 4);
    build();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(item(bar_.get(), i)->isSelected()) << "button " << i;
    EXPECT_EQ(bar_->currentLayerNumber(), 4);
}

struct LockCase {
    int level;
    bool locked;
};
class ExpansionLock : public HudScene, public ::testing::WithParamInterface<LockCase> {};

// The bar's own answer and the lock picture must agree. The lock exists as a child only below
// level 10; above that it is absent, not merely hidden, hence the null check before its position
// is compared with that of button 1.
TEST_P(ExpansionLock, StaysUntilLevelTen) {
    const LockCase& c = GetParam();
    SaveData::saveInt(SaveData::kLevel, c.level);
    build();
    EXPECT_EQ(bar_->isButtleLocked(), c.locked) << "level " << c.level;
    engine::Node* lock = bar_->getChildByTag(InfomationLayer::kLockTag);
    EXPECT_EQ(lock != nullptr, c.locked) << "level " << c.level;
    if (lock) {
        EXPECT_EQ(lock->position(), item(bar_.get(), 1)->position());
    }
}

// Levels 9 and 10 stand on the two sides of the limit, so moving it by one level fails a case.
INSTANTIATE_TEST_SUITE_P(HudBar, ExpansionLock,
                         ::testing::Values(LockCase{1, true}, LockCase{9, true}, LockCase{10, false},
                                           LockCase{57, false}));

TEST_F(HudBar, FirstTutorialStepHidesMenuAndLockButNotBadges) {
    SaveData::saveBool(SaveData::kTutorial1, false);
    SaveData::saveBool(SaveData::kPochi2, true);
    build();
    EXPECT_FALSE(bar_->getChildByTag(InfomationLayer::kMenuTag)->isVisible());
    EXPECT_FALSE(bar_->getChildByTag(InfomationLayer::kLockTag)->isVisible());
    EXPECT_TRUE(bar_->getChildByTag(InfomationLayer::kShopBadgeTag)->isVisible());

    // The end of the tutorial step works on the bar already built: the menu and the lock come back
    // without a new bar.
    bar_->returnTutorial();
    EXPECT_TRUE(bar_->getChildByTag(InfomationLayer::kMenuTag)->isVisible());
    EXPECT_TRUE(bar_->getChildByTag(InfomationLayer::kLockTag)->isVisible());
}

// Each element has to flip from its own state. From a uniform start, a call that set all of them
// to one value could pass; the mixed start rules that out.
TEST_F(HudBar, HidingTwiceRestoresEveryElementsVisibility) {
    SaveData::saveBool(SaveData::kTutorial1, false);  // lock and menu start hidden
    build();
    engine::Node* lock = bar_->getChildByTag(InfomationLayer::kLockTag);
    lock->setVisible(true);  // the menu hidden, the lock shown: a mixed start
    const int tags[] = {InfomationLayer::kMenuTag, InfomationLayer::kLockTag,
                        InfomationLayer::kExpansionBadgeTag, InfomationLayer::kShopBadgeTag,
                        InfomationLayer::kOtherMenuBadgeTag};
    // Recorded before the first call, since both loops compare with this state: after one call
    // each element must differ from it, after two calls each must match it again.
    std::vector<bool> before;
    for (int tag : tags) before.push_back(bar_->getChildByTag(tag)->isVisible());

    bar_->inviInfoButton();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NE(bar_->getChildByTag(tags[i])->isVisible(), before[i])
            << "tag " << tags[i] << " after one call";
    bar_->inviInfoButton();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(bar_->getChildByTag(tags[i])->isVisible(), before[i])
            << "tag " << tags[i] << " after two calls";
}

TEST_F(HudBar, BadgesFollowTheirSavedFlags) {
    SaveData::saveBool(SaveData::kPochi1, true);
    build();
    engine::Node* shown = bar_->getChildByTag(InfomationLayer::kExpansionBadgeTag);
    engine::Node* hidden = bar_->getChildByTag(InfomationLayer::kShopBadgeTag);
    EXPECT_EQ(shown->opacity(), 255) << "a badge saved as shown pulses at once, without fading in";
    EXPECT_EQ(shown->numberOfRunningActions(), 1);
    EXPECT_EQ(hidden->opacity(), 0);

    // Showing a badge saves its flag and starts it from opacity 0. Half a second later the fade
    // must have ended and left one action, so that repeated showing does not pile actions up.
    bar_->showPochi(2);
    EXPECT_TRUE(SaveData::loadBool(SaveData::kPochi2));
    seconds(0.5);
    EXPECT_GT(hidden->opacity(), 150) << "faded in";
    EXPECT_EQ(hidden->numberOfRunningActions(), 1) << "only the endless pulse is left";
    seconds(0.6);
    EXPECT_NE(hidden->scale(), 0.4f);

    // Removing a badge clears its flag, stops its pulse and makes it transparent, but keeps the
    // node, so a later call to show it still finds it to work on.
    bar_->removePochi(1);
    EXPECT_FALSE(SaveData::loadBool(SaveData::kPochi1));
    EXPECT_EQ(shown->opacity(), 0);
    EXPECT_EQ(shown->numberOfRunningActions(), 0);
    EXPECT_EQ(shown->parent(), bar_.get()) << "an invisible badge stays a child";

    // A kind outside 1 to 3 saves nothing and works on the first badge.
    bar_->showPochi(7);
    // Kind 7 sets the first badge pulsing while that badge's saved flag stays false, so what is
    // shown and what is saved differ here.
    EXPECT_FALSE(SaveData::loadBool(SaveData::kPochi1));
    EXPECT_EQ(shown->numberOfRunningActions(), 1);
}

// At level 12 the bar is built without a lock, and the third badge is taken out by hand. Each call
// below then meets a child that is not there and must pass over it, and the saved flag of badge 3
// must still end cleared.
TEST_F(HudBar, LockRemovalAndBadgesToleratesMissingChildren) {
    SaveData::saveInt(SaveData::kLevel, 12);
    build();
    bar_->removeChildByTag(InfomationLayer::kOtherMenuBadgeTag);
    bar_->reliefRockButton();
    bar_->returnTutorial();
    bar_->showPochi(3);
    bar_->removePochi(3);
    bar_->inviInfoButton();
    EXPECT_FALSE(bar_->isButtleLocked());
    EXPECT_FALSE(SaveData::loadBool(SaveData::kPochi3));
}

TEST_F(HudBar, IgnoredTapsChangeNothing) {
    build();
    // Kept to compare by address at the end. The fixture holds this layer in screen_, so a rebuilt
    // floor could not turn up at the same address.
    engine::Node* floor = screen_.get();

    // The floor's own button only replays the press animation.
    bar_->goMainLayer();
    EXPECT_EQ(engine::Audio::record().effectsPlayed, 0) << "no sound for the current screen's button";
    EXPECT_TRUE(item(bar_.get(), 0)->isSelected());
    // The press is the one action left on the button, and a tenth of a second is enough for it to
    // end at normal size.
    EXPECT_EQ(item(bar_.get(), 0)->numberOfRunningActions(), 1);
    seconds(0.1);
    EXPECT_FLOAT_EQ(item(bar_.get(), 0)->scale(), 1.0f);

    // The locked expansion button switches nothing; it only says, quietly, which level opens the map, once
    // however often it is tapped.
    bar_->goshop();
    bar_->goshop();
    // No switch may be waiting on the bar, since a waiting one would replace the screen only
    // later.
    EXPECT_FALSE(bar_->getActionByTag(InfomationLayer::kSwitchActionTag));
    EXPECT_EQ(engine::Audio::record().effectsPlayed, 0);
    const engine::Node* notice = bar_->getChildByTag(InfomationLayer::kLockedNoticeTag);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->childrenCount(), 1u) << "one banner";
    // The wording is looked for among all parts of the banner, so the test does not depend on the
    // label's place in it; parts that are no label are skipped.
    bool told = false;
    for (const auto& part : notice->children().front()->children())
        if (auto* label = dynamic_cast<const engine::Label*>(part.get()))
            told |= label->string() == "The store map opens at level 10.";
    EXPECT_TRUE(told) << "the level that opens the map";

    // One second is well past the 0.35 s that a switch from the other menu takes, so a switch
    // started by mistake would have shown itself.
    seconds(1);
    EXPECT_EQ(scene_->getChildByTag(InfomationLayer::kScreenLayerTag), floor) << "the floor was not rebuilt";
    EXPECT_EQ(bar_->currentLayerNumber(), 1);
}

TEST_F(HudBar, SwitchReplacesTheScreenAfterItsDelay) {
    SaveData::saveInt(SaveData::kLayerNum, 4);
    build();
    bar_->goMainLayer();
    EXPECT_EQ(engine::Audio::record().lastEffect, "4-008.mp3") << "the bar's button sound";
    EXPECT_TRUE(item(bar_.get(), 0)->isSelected());
    EXPECT_EQ(bar_->currentLayerNumber(), 1) << "the bar counts the floor as showing at once";
    bar_->goMainLayer();  // a second tap during the switch builds no second floor

    // The two waits enclose the delay: at 0.3 s the old screen must still stand, at 0.4 s the new
    // one must have replaced it.
    seconds(0.3);
    EXPECT_EQ(scene_->getChildByTag(InfomationLayer::kScreenLayerTag), screen_.get())
        << "leaving the other menu takes 0.35 s";
    seconds(0.1);
    // Counted over all children by class name, because a lookup by tag gives back a single node
    // and would hide a second floor.
    int floors = 0;
    for (const auto& child : scene_->children())
        if (std::string(child->className()) == "NewMainLayer") ++floors;
    EXPECT_EQ(floors, 1);
    engine::Node* shown = scene_->getChildByTag(InfomationLayer::kScreenLayerTag);
    ASSERT_TRUE(shown);
    EXPECT_STREQ(shown->className(), "NewMainLayer");
    EXPECT_EQ(shown->zOrder(), InfomationLayer::kScreenLayerZOrder);
    // The fixture's pointer keeps the old layer alive after it leaves the scene, so its missing
    // parent can still be read.
    EXPECT_FALSE(screen_->parent()) << "the old screen layer is gone";
    EXPECT_FALSE(bar_->getActionByTag(InfomationLayer::kSwitchActionTag));
    EXPECT_EQ(scene_->getChildByTag(InfomationLayer::kInfomationLayerTag), bar_.get()) << "the bar stays";
}
