// The bake dialog opened from the recipe chooser: its card, what yes stores and counts (with the bake-count
// trophies and recipes), no restoring the tutorial hint, the help page, and that nothing beneath it can be
// touched.
#include <gtest/gtest.h>

#include "PopupWindow.h"
#include "ThisAppLayer.h"
#include "TutorialWindow.h"
#include "YesnoLayer.h"
#include "records_scene_fixture.h"

namespace {

// A bar and four owned recipes form the setting, and openBakeDialog lays a dialog on the tray
// chooser, handing it the chooser's bake opener and the bar before choosing the recipe. Tests
// prepare saved values first, then answer through yesAction, noAction or a tap, and run frames
// where an animation has to finish. Results are read back from SaveData, from the recorded native
// calls and from the nodes left under the chooser or the bar. The last test needs no scene and
// checks only the star rating.
class BakeDialog : public ListScene {
  protected:
    void SetUp() override {
        ListScene::SetUp();
        addBar();
        own({0, 1, 2, 3});
    }
    // The chooser of a tray with the bake dialog of a recipe open on it, its card fully shown.
    YesnoLayer* openBakeDialog(int recipe, int tray = 0) {
        // The tray argument counts only when no chooser is open. With one already showing, the
        // dialog goes on that list and keeps its tray, so close the list before asking for another
        // tray.
        PerformanceLayer* panel = list() ? list() : openList(true, tray);
        engine::Ptr<YesnoLayer> dialog = YesnoLayer::create();
        panel->addChild(dialog, YesnoLayer::kZOrder);
        dialog->setBakeOpener(panel->bakeOpener());
        dialog->setInfomationLayer(bar_.get());
        dialog->setTextAndImage(recipe);
        seconds(0.5);
        // The panel's child list keeps the dialog alive after the local pointer goes. The returned
        // raw pointer is therefore good only while the dialog stays on the panel.
        return dialog.get();
    }
    engine::Node* rewardPopup() const { return bar_->getChildByTag(YesnoLayer::kBakeRewardPopupTag); }
};

struct Milestone {
    int total;
    const char* trophy;
    const char* recipe;
};

class BakeMilestone : public BakeDialog, public ::testing::WithParamInterface<Milestone> {};

TEST_P(BakeMilestone, TheTotalOfAllBakesEarnsTrophiesAndRecipes) {
    const Milestone& m = GetParam();
    // The saved total starts one below the milestone, so a single yes lands exactly on it: 29 is
    // stored for the row of 30, and 0 for the very first bake.
    SaveData::saveInt(SaveData::kMakePanNums, m.total - 1);
    openBakeDialog(2, 1)->yesAction();

    EXPECT_EQ(SaveData::loadInt(SaveData::kMakePanNums), m.total);
    // A null trophy or recipe in a row means that it is not checked, not that it must be absent.
    // The row of 30 checks its recipe and the popup, but no trophy keys.
    if (m.trophy) {
        EXPECT_TRUE(SaveData::loadBool(m.trophy)) << "bake " << m.total;
    }
    if (m.recipe) {
        EXPECT_TRUE(SaveData::loadBool(m.recipe)) << "bake " << m.total;
    }
    const bool rewarded = m.trophy || m.recipe;
    EXPECT_EQ(rewardPopup() != nullptr, rewarded) << "bake " << m.total;
    // Rows 2 and 29 earn nothing. Scanning the trophy keys 0 to 23 and recipe 65 catches an award
    // given one bake too early or repeated one bake too late.
    if (!rewarded) {
        for (int t = 0; t < 24; ++t)
            EXPECT_FALSE(SaveData::loadBool(SaveData::trophyKey(t))) << "bake " << m.total;
        EXPECT_FALSE(SaveData::loadBool(SaveData::panRecipiKey(65)));
    }
}

// Row 2 follows the award at 1 and row 29 precedes the one at 30, so a comparison that is not
// exact shows up next to its threshold.
INSTANTIATE_TEST_SUITE_P(YesnoLayer, BakeMilestone,
                         ::testing::Values(Milestone{1, "trophy0", nullptr}, Milestone{2, nullptr, nullptr},
                                           Milestone{10, "trophy2", nullptr}, Milestone{29, nullptr, nullptr},
                                           Milestone{30, nullptr, "panRecipi65"},
                                           Milestone{50, "trophy3", nullptr},
                                           Milestone{120, nullptr, "panRecipi66"},
                                           Milestone{5000, "trophy20", nullptr}));

TEST_F(BakeDialog, YesStoresTheRecipeUnderTheChosenTrayAndClosesTheList) {
    openBakeDialog(3, 2)->yesAction();
    EXPECT_FALSE(list()) << "the chooser closes with the dialog";
    EXPECT_EQ(SaveData::loadString(SaveData::makePanNameKey(2)), "recipi3");
    EXPECT_EQ(SaveData::loadInt(SaveData::makePanNumsKey(3)), 1);

    // The first yes closed the chooser, so this call opens a new one and tray 5 takes effect. The
    // same recipe on both trays shows that its own count adds up, from 1 to 2, whatever the tray.
    openBakeDialog(3, 5)->yesAction();
    EXPECT_EQ(SaveData::loadString(SaveData::makePanNameKey(5)), "recipi3");
    EXPECT_EQ(SaveData::loadString(SaveData::makePanNameKey(2)), "recipi3")
        << "the first tray keeps its bread";
    EXPECT_EQ(SaveData::loadInt(SaveData::makePanNumsKey(3)), 2);
    EXPECT_EQ(SaveData::loadInt(SaveData::kMakePanNums), 2);
    EXPECT_EQ(countCalls("controlAdfuriIcon3", 1), 2);
}

TEST_F(BakeDialog, ABadTrayBakesNothingAndSaysSo) {
    // Tray 9 reaches the dialog through the chooser's opener. Yes still closes the list, but the
    // recipe's count and the overall total are stored separately, so both must be seen to stay at
    // 0.
    openBakeDialog(3, 9)->yesAction();
    EXPECT_FALSE(list());
    EXPECT_EQ(SaveData::loadInt(SaveData::makePanNumsKey(3)), 0);
    EXPECT_EQ(SaveData::loadInt(SaveData::kMakePanNums), 0);
    EXPECT_TRUE(logged("tray to bake on is 9"));
}

TEST_F(BakeDialog, CardShowsTheBreadWithItsCountsAndKeepsButtonsHiddenUntilItHasOpened) {
    // The two recipes sit at opposite ends: reputation 150 and time 3 give one star and three
    // clocks, while reputation 60 and time 0 give five stars and no clock.
    useRecipeList(recipe(0, 20, 150, 3, 4) + recipe(1, 30, 60, 0, 1));
    SaveData::saveInt(SaveData::makePanNumsKey(0), 12);
    PerformanceLayer* panel = openList(true);
    // Built by hand because openBakeDialog runs half a second before returning, and by then the
    // menu is no longer hidden.
    engine::Ptr<YesnoLayer> dialog = YesnoLayer::create();
    panel->addChild(dialog, YesnoLayer::kZOrder);
    dialog->setTextAndImage(0);
    engine::Node* menu = dialog->getChildByTag(YesnoLayer::kMenuTag);
    EXPECT_FALSE(menu->isVisible()) << "yes and no wait for the card";
    seconds(0.5);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(dialog->getChildByTag(YesnoLayer::kQuestionTag)->isVisible());

    engine::Node* card = dialog->getChildByTag(YesnoLayer::kCardTag);
    EXPECT_EQ(card->shownContent().front().value, "YesNoLayer-bg-gold.png");
    EXPECT_TRUE(showsText(card, "Baked: 12"));
    EXPECT_TRUE(showsText(card, "20"));
    EXPECT_EQ(countShowing(card, "anime-shine-star006.png"), 1) << "reputation 150";
    EXPECT_EQ(countShowing(card, "YesNoLayer-bg-clock.png"), 3);
    EXPECT_EQ(countShowing(card, "S-mark005.png"), 1);
    EXPECT_EQ(dialog->selectData().panNum, 12);
    EXPECT_EQ(dialog->selectData().number, 0);

    engine::Ptr<YesnoLayer> second = YesnoLayer::create();
    panel->addChild(second, YesnoLayer::kZOrder);
    second->setTextAndImage(1);
    seconds(0.5);
    engine::Node* secondCard = second->getChildByTag(YesnoLayer::kCardTag);
    EXPECT_EQ(countShowing(secondCard, "anime-shine-star006.png"), 5) << "reputation 60";
    EXPECT_EQ(countShowing(secondCard, "YesNoLayer-bg-clock.png"), 0) << "time 0";
    EXPECT_TRUE(showsText(secondCard, "Baked: 0"));

    // The language changes only after the other two cards were filled, and a fresh dialog picks it
    // up. No frames run before the check, so the card must hold its text as soon as
    // setTextAndImage returns.
    setLanguage("ja");
    engine::Ptr<YesnoLayer> japanese = YesnoLayer::create();
    panel->addChild(japanese, YesnoLayer::kZOrder);
    japanese->setTextAndImage(0);
    EXPECT_TRUE(showsText(japanese->getChildByTag(YesnoLayer::kCardTag), "作成個数 12個"));
}

TEST_F(BakeDialog, NothingBeneathTheDialogReactsToATouch) {
    PerformanceLayer* panel = openList(true);
    seconds(1);
    // The tile's centre is taken once the list has had a second to settle and before the dialog
    // covers it, so the tap falls where the tile would otherwise react.
    const engine::Vec2 tile = centreOf(panel->tileFor(1));
    YesnoLayer* dialog = openBakeDialog(2);
    tap(tile);
    tap({20, 20});
    // A tap that got through to the tile would add a second dialog to the panel, making the count
    // 2.
    int dialogs = 0;
    for (const auto& child : panel->children())
        if (dynamic_cast<YesnoLayer*>(child.get())) ++dialogs;
    EXPECT_EQ(dialogs, 1) << "the tile under the dialog opened nothing";
    EXPECT_TRUE(dialog->parent()) << "the dialog stays open";
    EXPECT_EQ(SaveData::loadInt(SaveData::kMakePanNums), 0);
}

// Yes is pressed through a real tap, not a direct yesAction call. If the dialog took the touch
// before its own menu, the list would stay open and no recipe would be stored.
TEST_F(BakeDialog, TheYesButtonIsReachedByTouchAboveTheDialogsOwnClaim) {
    YesnoLayer* dialog = openBakeDialog(1, 0);
    engine::Node* yes = dialog->getChildByTag(YesnoLayer::kMenuTag)->getChildByTag(0);
    tap(centreOf(yes));
    EXPECT_FALSE(list());
    EXPECT_EQ(SaveData::loadString(SaveData::makePanNameKey(0)), "recipi1");
}

struct NoCase {
    const char* name;
    bool tutorialDone;
    bool hintShown;
};

class NoButton : public BakeDialog, public ::testing::WithParamInterface<NoCase> {};

TEST_P(NoButton, BringsTheTutorialHintBackOnlyDuringTheFirstBake) {
    const NoCase& c = GetParam();
    // The flag must be saved before the list opens. In the first-bake case the test adds no hint
    // itself, so the board and hand looked up later have to come from the chooser.
    SaveData::saveBool(SaveData::kTutorial1, c.tutorialDone);
    PerformanceLayer* panel = openList(true);
    if (c.tutorialDone) {
        // Hint-like children that a finished tutorial must leave alone.
        auto board = engine::Node::create();
        board->setVisible(false);
        panel->addChild(board, 20, PerformanceLayer::kTutorialBoardTag);
        auto hand = engine::Node::create();
        hand->setVisible(false);
        panel->addChild(hand, 20, PerformanceLayer::kTutorialHandTag);
    }
    seconds(1);
    // Tapping the tile runs the chooser's own way of opening the dialog, which the helper
    // bypasses, so noAction meets the hint in the state that play leaves it in.
    tap(centreOf(panel->tileFor(1)));
    seconds(0.5);
    auto* dialog = childOf<YesnoLayer>(panel);
    ASSERT_TRUE(dialog);
    dialog->noAction();
    seconds(0.3);
    EXPECT_FALSE(childOf<YesnoLayer>(panel)) << c.name;
    engine::Node* board = panel->getChildByTag(PerformanceLayer::kTutorialBoardTag);
    EXPECT_EQ(board->isVisible(), c.hintShown) << c.name;
    EXPECT_EQ(panel->getChildByTag(PerformanceLayer::kTutorialHandTag)->isVisible(), c.hintShown) << c.name;
    if (c.hintShown) {
        // The board has to be back at its resting height as well as visible: 0.4 of 1136 is 454.4,
        // give or take half a point.
        EXPECT_NEAR(board->position().y, 0.4f * 1136, 0.5f);
    }
    EXPECT_EQ(countCalls("controlAdfuriIcon", 0), 2) << "group 1 back on with the list and after no";
}

INSTANTIATE_TEST_SUITE_P(YesnoLayer, NoButton,
                         ::testing::Values(NoCase{"first bake", false, true}, NoCase{"later", true, false}));

struct IntroCase {
    bool furniture;
    const char* page;
};

class IntroButton : public BakeDialog, public ::testing::WithParamInterface<IntroCase> {};

// The help page depends on which setter filled the card: setKageTextAndImage leads to
// YesNoIntoro2.png and setTextAndImage to YesNoIntoro1.png.
TEST_P(IntroButton, OpensTheHelpPageOfTheCardAndShowsTheDialogIconsAgainOnClose) {
    const IntroCase& c = GetParam();
    PerformanceLayer* panel = openList(true);
    engine::Ptr<YesnoLayer> dialog = YesnoLayer::create();
    panel->addChild(dialog, YesnoLayer::kZOrder);
    if (c.furniture) {
        dialog->setKageTextAndImage(1);
    } else {
        dialog->setTextAndImage(1);
    }
    seconds(0.5);
    // In the dialog's menu the child tagged 2 opens the help page, while the one tagged 0 is yes.
    tap(centreOf(dialog->getChildByTag(YesnoLayer::kMenuTag)->getChildByTag(2)));
    auto* help = childOf<TutorialWindow>(dialog.get());
    ASSERT_TRUE(help);
    EXPECT_TRUE(showsImage(help, c.page));
    seconds(0.5);
    tap(centreOf(help->getChildByTag(TutorialWindow::kMenuTag)->children().front().get()));
    seconds(0.3);
    EXPECT_FALSE(childOf<TutorialWindow>(dialog.get()));
    EXPECT_TRUE(dialog->parent()) << "the dialog stays under its help page";
    EXPECT_EQ(countCalls("controlAdfuriIcon3", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(YesnoLayer, IntroButton,
                         ::testing::Values(IntroCase{true, "YesNoIntoro2.png"},
                                           IntroCase{false, "YesNoIntoro1.png"}));

// Each limit is tested from both sides: 120 gives one star and 119 two, 101 two and 100 three, 81
// three and 80 four, 61 four and 60 five. Values down to zero and below stay at five. The same
// table runs through three classes, so their ratings cannot drift apart.
TEST(RecipeStars, FewerStarsForHigherReputation) {
    struct Case {
        int reputation;
        int stars;
    };
    for (const Case& c : {Case{150, 1}, Case{120, 1}, Case{119, 2}, Case{101, 2}, Case{100, 3}, Case{81, 3},
                          Case{80, 4}, Case{61, 4}, Case{60, 5}, Case{0, 5}, Case{-20, 5}}) {
        EXPECT_EQ(YesnoLayer::returnMenuStar(c.reputation), c.stars) << "reputation " << c.reputation;
        EXPECT_EQ(ThisAppLayer::returnMenuStar(c.reputation), c.stars) << "reputation " << c.reputation;
        EXPECT_EQ(PerformanceLayer::returnMenuStar(c.reputation), c.stars) << "reputation " << c.reputation;
    }
}

}  // namespace
