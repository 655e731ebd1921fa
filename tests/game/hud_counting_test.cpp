// Money and experience counted on the bar: what is saved when, what the labels show on the way, the
// level-up with its recipes, trophies and unlock, and counts finished at once before the app may be killed.
#include <algorithm>
#include <set>

#include "LevelTable.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "hud_fixture.h"
#include "scene_probes.h"

namespace {

using scene_probes::frameOf;

}  // namespace

using HudCounting = HudScene;

TEST_F(HudCounting, EarningASmallAmountCountsItUpFromTheMoneyHeldWithTheMoneySavedAtOnce) {
    SaveData::saveInt(SaveData::kMoney, 1000);
    build();
    bar_->addMoney(10);
    EXPECT_EQ(money(), 1010) << "saved before the count starts";
    std::vector<std::string> shown{moneyText()};
    // 160 frames are about 2.7 s, longer than the 2.5 s an earning count lasts. Looking after each
    // frame and noting only changes gives the run of values the label went through, so a skipped
    // or repeated step alters the length of the list.
    for (int frame = 0; frame < 160; ++frame) {
        frames(1);
        if (shown.empty() || shown.back() != moneyText()) shown.push_back(moneyText());
    }
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "1000") << "the label waits for the first step";
    EXPECT_EQ(shown[1], "1001");
    EXPECT_EQ(shown.back(), "1010");
    EXPECT_EQ(shown.size(), 11u) << "one value per step, 1001 to 1010";
}

TEST_F(HudCounting, EarningEndsOnTheSavedMoneyAfterTwoAndAHalfSeconds) {
    SaveData::saveInt(SaveData::kMoney, 300);
    build();
    bar_->addMoney(75);
    // The two waits enclose the end of the count at 2.5 s: at 2.4 s the label may not be there
    // yet, at 2.55 s it must be.
    seconds(2.4);
    EXPECT_NE(moneyText(), "375");
    seconds(0.15);
    EXPECT_EQ(moneyText(), "375");
}

// The amount spent, how much the label drops with each step, and the number of steps, which is the
// amount divided by the step and rounded down.
struct SpendCase {
    int amount, step, steps;
};
class Spending : public HudScene, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(Spending, CountsDownInStepsBySize) {
    const SpendCase c = GetParam();
    {
        SaveData::saveInt(SaveData::kMoney, 20000);
        build();
        bar_->subMoney(c.amount);
        EXPECT_EQ(money(), 20000 - c.amount) << "spending " << c.amount << " is saved at once";
        // One frame lasts about 0.017 s and a step is due every 0.01 s, so exactly one step has
        // been taken when the label is read.
        frames(1);
        EXPECT_EQ(moneyText(), std::to_string(20000 - c.step)) << "first step of spending " << c.amount;
        // The last step is due at steps x 0.01 s; one frame before it the label is still on its way.
        seconds(c.steps * 0.01 - 2.0 / 60);
        // For 100 steps, the first frame and this wait add up to about 0.983 s, just short of the
        // last step at 1 s. Two more frames bring it to about 1.017 s.
        EXPECT_NE(moneyText(), std::to_string(20000 - c.amount)) << "spending " << c.amount;
        seconds(2.0 / 60);
        EXPECT_EQ(moneyText(), std::to_string(20000 - c.amount))
            << "spending " << c.amount << " ends on the saved money";
    }
}

// 999 and 1000 stand on the two sides of the change from steps of 1 to steps of 10. 12345 does not
// divide evenly: 123 steps of 100 alone would stop at 7700, so the last one must also take the
// remaining 45 to end on 7655.
INSTANTIATE_TEST_SUITE_P(HudCounting, Spending,
                         ::testing::Values(SpendCase{999, 1, 999}, SpendCase{1000, 10, 100},
                                           SpendCase{12345, 100, 123}));

TEST_F(HudCounting, ExperienceCountsPointByPointAndIsSavedBeforeTheCountStarts) {
    build();
    bar_->caluPoint(10);
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 10) << "saved where the count ends, as money is";
    // Six frames make 0.1 s, time for five points at 0.02 s each. Frames and points do not fall
    // together, so the texts of all six are gathered and searched for the fifth point.
    std::set<std::string> texts;
    for (int frame = 0; frame < 6; ++frame) {
        frames(1);
        texts.insert(barText(InfomationLayer::kExpTextTag));
    }
    EXPECT_TRUE(texts.count("5/40")) << "one point every 0.02 s";
    seconds(0.2);
    EXPECT_EQ(barText(InfomationLayer::kExpTextTag), "10/40");
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 10);
    EXPECT_EQ(bar_->childByTag<engine::ProgressTimer>(InfomationLayer::kExpBarTag)->percentage(), 25);

    // Zero and negative amounts must start no count; the second that follows would let a wrongly
    // started one reach the saved value.
    bar_->caluPoint(0);
    bar_->addExp(-3, 0.02f);
    seconds(1);
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 10) << "no points, nothing saved";
}

// Levels 4 and 5 need 40 and 80 points, so the one point from 39 both fills level 4 and changes
// the need. The save moves on at once, while the bar goes on measuring by the old level until the
// label has jumped.
TEST_F(HudCounting, LevelRisesAfterTheJumpAndTheNextPointUsesTheNewNeed) {
    SaveData::saveInt(SaveData::kLevel, 4);
    SaveData::saveInt(SaveData::kExp, 39);
    build();
    bar_->caluPoint(1);
    frames(2);
    EXPECT_EQ(barText(InfomationLayer::kExpTextTag), "0/40") << "still measured against level 4";
    EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), "4") << "the label jumps first";
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 5) << "saved where the count ends";
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 0);
    const engine::Vec2 rest = bar_->getChildByTag(InfomationLayer::kLevelLabelTag)->position();
    seconds(0.2);
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 5);
    EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), "5");
    EXPECT_EQ(bar_->getChildByTag(InfomationLayer::kLevelLabelTag)->position().y, rest.y)
        << "back after the jump";
    // Only now does the text use 80, the need of level 5: the label's level and the need shown
    // beside it change together.
    bar_->caluPoint(1);
    seconds(0.1);
    EXPECT_EQ(barText(InfomationLayer::kExpTextTag), "1/80");
}

TEST_F(HudCounting, ALevelReachedByACountIsSavedWithItsRecipesAndTrophyBeforeTheCountStarts) {
    // Looks for the first level that both awards a trophy and lists recipes, so the test follows
    // the table when it changes. The search starts at 2 because the shop begins one level lower,
    // and it ends only if the table holds such a level.
    int level = 2;
    while (LevelTable::trophyForLevel(level) < 0 || LevelTable::recipesListedAt(level).empty()) ++level;
    SaveData::saveInt(SaveData::kLevel, level - 1);
    SaveData::saveInt(SaveData::kExp, 0);
    build();
    // The need is that of the level being filled, the one below the target. The 7 extra points
    // must be left over in the new level.
    const int needed = LevelTable::experienceNeeded(level - 1);
    bar_->caluPoint(needed + 7);
    // Nothing has been counted yet: a process ended now keeps all of it.
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), level);
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 7);
    EXPECT_TRUE(SaveData::loadBool(SaveData::trophyKey(LevelTable::trophyForLevel(level))));
    for (int recipe : LevelTable::recipesListedAt(level))
        EXPECT_TRUE(SaveData::loadBool(SaveData::recipiKey(recipe))) << "recipe " << recipe;
    // No frame has run since the call, so the label still shows the old level although everything
    // is saved.
    EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), std::to_string(level - 1));

    // 0.02 s for each point, and half a second more for the jump. If 40 points were needed, that
    // would be 47 points in 0.94 s and a wait of 1.44 s.
    seconds(0.02 * (needed + 7) + 0.5);
    EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), std::to_string(level));
    // Only the points are compared, so the need of the level found does not matter.
    EXPECT_EQ(barText(InfomationLayer::kExpTextTag).substr(0, 2), "7/");
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), level) << "the label catching up raises nothing further";
}

TEST_F(HudCounting, LevelKeepsRisingPastNineHundredNinetyNine) {
    SaveData::saveInt(SaveData::kLevel, 1200);
    SaveData::saveInt(SaveData::kExp, 219);
    build();
    // Level 1200 lacks one point of its 220. The first of the 221 points fills it and the other
    // 220 fill level 1201, which ends at level 1202 with none left. At 0.01 s each they take 2.21
    // s of the 3 s waited.
    bar_->addExp(221, 0.01f);
    seconds(3);
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 1202);
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 0);
}

// Crossing into a level: its recipes go on sale, its trophy is awarded, and the banners stack in rows.
struct LevelUpCase {
    int level;
    int trophy;  // -1: none
};
class LevelUp : public HudScene, public ::testing::WithParamInterface<LevelUpCase> {};

// Each case starts one point short of its level, so a single point crosses it. After 0.8 s the
// count and the jump are over, while a level-up banner pushed aside, which lasts 2 s, can still be
// found.
TEST_P(LevelUp, ListsRecipesAwardsTrophiesAndStacksBanners) {
    const LevelUpCase c = GetParam();
    {
        SaveData::saveInt(SaveData::kLevel, c.level - 1);
        SaveData::saveInt(SaveData::kExp, LevelTable::experienceNeeded(c.level - 1) - 1);
        build();
        bar_->caluPoint(1);
        seconds(0.8);
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), c.level);
        for (int recipe : LevelTable::recipesListedAt(c.level))
            EXPECT_TRUE(SaveData::loadBool(SaveData::recipiKey(recipe))) << "recipe " << recipe;
        if (c.trophy >= 0) {
            EXPECT_TRUE(SaveData::loadBool(SaveData::trophyKey(c.trophy)));
        }
        const bool listsRecipes = !LevelTable::recipesListedAt(c.level).empty();

        PopupWindow* level = popup(screen_.get(), InfomationLayer::kLevelPopupTag);
        ASSERT_TRUE(level);
        EXPECT_EQ(rowOf(bannerOf(level)), 2);
        // At level 10 two announcements want the same place. The unlock takes the level popup's
        // tag and the level-up banner moves to the pushed-aside tag; the background picture tells
        // which of them holds the place.
        if (c.level == 10) {
            EXPECT_EQ(frameOf(bannerOf(level)), "PopupWindow-bg2.png") << "the unlock announcement took 454";
            EXPECT_TRUE(popup(screen_.get(), InfomationLayer::kPushedAsidePopupTag))
                << "the level-up banner is 414";
        } else {
            EXPECT_EQ(frameOf(bannerOf(level)), "PopUpWindow-bg.png");
        }
        // The first tag goes to whichever news comes first: the recipes if the level lists some,
        // otherwise the trophy. The second tag is used only when a trophy follows recipes. A case
        // with neither would fail on the check of the first popup.
        PopupWindow* first = popup(screen_.get(), InfomationLayer::kRecipePopupTag);
        PopupWindow* second = popup(screen_.get(), InfomationLayer::kSecondTrophyPopupTag);
        ASSERT_TRUE(first);
        if (listsRecipes) {
            EXPECT_EQ(rowOf(bannerOf(first)), 3) << "recipes for sale";
            EXPECT_FALSE(first->getChildByTag(PopupWindow::kTrophyBannerTag));
            EXPECT_TRUE(SaveData::loadBool(SaveData::kPochi2));
            if (c.trophy >= 0) {
                ASSERT_TRUE(second);
                EXPECT_EQ(rowOf(second->getChildByTag(PopupWindow::kTrophyBannerTag)), 4);
            }
        } else {
            EXPECT_FALSE(second);
            ASSERT_TRUE(first->getChildByTag(PopupWindow::kTrophyBannerTag)) << "the trophy alone takes 455";
            // Without recipes the trophy moves up into row 3, which they would have filled, so the
            // stack has no gap.
            EXPECT_EQ(rowOf(first->getChildByTag(PopupWindow::kTrophyBannerTag)), 3);
        }
        if (c.trophy >= 0) {
            EXPECT_TRUE(SaveData::loadBool(SaveData::kPochi3));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HudCounting, LevelUp,
                         ::testing::Values(LevelUpCase{5, -1}, LevelUpCase{10, 1}, LevelUpCase{30, 7},
                                           LevelUpCase{100, 15}, LevelUpCase{999, 23}));

// The badges of a level-up go on the bar that counted it, even where another bar stands in the scene first.
TEST_F(HudCounting, ALevelUpBadgesTheButtonsOfTheBarThatCountedIt) {
    struct Case {
        int level;
        std::vector<int> badges;  // shown on the counting bar
    };
    const Case cases[] = {
        {5, {InfomationLayer::kShopBadgeTag}},
        {10,
         {InfomationLayer::kExpansionBadgeTag, InfomationLayer::kShopBadgeTag,
          InfomationLayer::kOtherMenuBadgeTag}},
    };
    const int allBadges[] = {InfomationLayer::kExpansionBadgeTag, InfomationLayer::kShopBadgeTag,
                             InfomationLayer::kOtherMenuBadgeTag};
    // Both levels run in one test and a level-up saves its badge flags, so the flags are cleared
    // on each pass. Otherwise bars built for the second level would start with badges left from
    // the first.
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SaveData::saveBool(SaveData::kPochi1, false);
        SaveData::saveBool(SaveData::kPochi2, false);
        SaveData::saveBool(SaveData::kPochi3, false);
        SaveData::saveInt(SaveData::kLevel, c.level - 1);
        SaveData::saveInt(SaveData::kExp, LevelTable::experienceNeeded(c.level - 1) - 1);
        build();
        // The second bar gets the same tag as the one already in the scene, so code that looked
        // its bar up by tag could reach the wrong one. Only this bar is told to count.
        engine::Ptr<InfomationLayer> counting = InfomationLayer::create();
        ASSERT_TRUE(counting);
        scene_->addChild(counting, InfomationLayer::kInfomationLayerZOrder,
                         InfomationLayer::kInfomationLayerTag);
        frames(1);
        counting->caluPoint(1);
        seconds(0.8);
        ASSERT_EQ(SaveData::loadInt(SaveData::kLevel), c.level);
        for (int tag : allBadges) {
            const bool expected = std::find(c.badges.begin(), c.badges.end(), tag) != c.badges.end();
            ASSERT_TRUE(counting->getChildByTag(tag) && bar_->getChildByTag(tag));
            // Opacity is compared, not presence: a badge stays a child of its bar even when it is
            // not shown.
            EXPECT_EQ(counting->getChildByTag(tag)->opacity() > 0, expected) << "badge " << tag;
            EXPECT_EQ(bar_->getChildByTag(tag)->opacity(), 0) << "badge " << tag << " on the other bar";
        }
        counting->removeFromParent();
    }
}

TEST_F(HudCounting, LevelTenUnlocksTheExpansionButton) {
    SaveData::saveInt(SaveData::kLevel, 9);
    // Level 9 needs 80 points, so the single point below reaches level 10.
    SaveData::saveInt(SaveData::kExp, 79);
    build();
    ASSERT_TRUE(bar_->getChildByTag(InfomationLayer::kLockTag));
    bar_->caluPoint(1);
    seconds(0.5);
    EXPECT_FALSE(bar_->isButtleLocked());
    EXPECT_FALSE(bar_->getChildByTag(InfomationLayer::kLockTag));
    EXPECT_TRUE(SaveData::loadBool(SaveData::kPochi1)) << "badge 1 on the expansion button";
    // Three seconds after the point, the pushed-aside banner has had its 2 s and is gone, while
    // the unlock announcement must outlast it.
    seconds(2.5);
    EXPECT_FALSE(popup(screen_.get(), InfomationLayer::kPushedAsidePopupTag))
        << "pushed aside and gone after 2 s";
    EXPECT_TRUE(popup(screen_.get(), InfomationLayer::kLevelPopupTag)) << "the announcement stays";
}

TEST_F(HudCounting, LevelTenWithoutTheLockShowsNoUnlock) {
    // A bar built at level 10 or above has no lock; a later level 10 (a restored save) announces nothing.
    SaveData::saveInt(SaveData::kLevel, 9);
    SaveData::saveInt(SaveData::kExp, 79);
    build();
    // Taking the lock off first lets this bar pass from 9 to 10 with nothing to unlock. The plain
    // background then shows that the level-up banner kept its own place, and the expansion badge
    // stays off.
    bar_->reliefRockButton();
    bar_->caluPoint(1);
    seconds(0.5);
    EXPECT_FALSE(popup(screen_.get(), InfomationLayer::kPushedAsidePopupTag));
    EXPECT_EQ(frameOf(bannerOf(popup(screen_.get(), InfomationLayer::kLevelPopupTag))), "PopUpWindow-bg.png");
    EXPECT_FALSE(SaveData::loadBool(SaveData::kPochi1));
}

TEST_F(HudCounting, FinishingCountsSavesEveryPointAndLevelAtOnce) {
    SaveData::saveInt(SaveData::kMoney, 100);
    SaveData::saveInt(SaveData::kLevel, 4);
    SaveData::saveInt(SaveData::kExp, 30);
    build();
    bar_->addMoney(500);
    bar_->caluPoint(25);  // 10 points to level 5, then 15 of its 80
    // After 0.05 s both counts are under way, so finishing has to complete them from the middle.
    frames(3);
    InfomationLayer::finishPendingCounts();
    EXPECT_EQ(moneyText(), "600");
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 5);
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 15);
    EXPECT_EQ(barText(InfomationLayer::kExpTextTag), "15/80");
    EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), "5");
    EXPECT_TRUE(popup(screen_.get(), InfomationLayer::kLevelPopupTag))
        << "the level-up banner is there on return";
    // The recipes of the level passed on the way must be saved as well, as recipe 10 is here on
    // reaching level 5.
    EXPECT_TRUE(SaveData::loadBool(SaveData::recipiKey(10)));

    // Four seconds outlast both the 2.5 s money count and the 0.5 s for 25 points, so steps left
    // running would have moved the values.
    seconds(4);
    EXPECT_EQ(moneyText(), "600") << "nothing left running to count further";
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 5);
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 15);
}

TEST_F(HudCounting, FinishingDuringTheLevelJumpRaisesTheLevelOnce) {
    SaveData::saveInt(SaveData::kLevel, 4);
    SaveData::saveInt(SaveData::kExp, 39);
    build();
    const engine::Vec2 rest = bar_->getChildByTag(InfomationLayer::kLevelLabelTag)->position();
    bar_->caluPoint(1);
    frames(4);  // the point is counted; the jump is under way
    ASSERT_EQ(barText(InfomationLayer::kLevelLabelTag), "4");
    InfomationLayer::finishPendingCounts();
    EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), "5");
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 5);
    // Finishing in the middle of a jump must put the label back exactly where it rested. A label
    // left in the air would become the start of the next jump.
    EXPECT_EQ(bar_->getChildByTag(InfomationLayer::kLevelLabelTag)->position(), rest);
    seconds(1);
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 5) << "the stopped jump must not raise the level again";
    EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), "5");
}

TEST_F(HudCounting, FinishingSpendingShowsTheSavedMoney) {
    SaveData::saveInt(SaveData::kMoney, 5000);
    build();
    bar_->subMoney(999);
    // About 0.17 s is enough for only some 16 of the 999 steps, so the label is far from 4001 when
    // the count is finished.
    frames(10);
    InfomationLayer::finishPendingCounts();
    EXPECT_EQ(moneyText(), "4001");
    // 4001 less 5 is 3996. The first step showing 4000 proves that the new count began at the
    // saved money and not where the broken-off one had stopped. Four frames, about 0.067 s, cover
    // the five steps.
    bar_->subMoney(5);
    frames(1);
    EXPECT_EQ(moneyText(), "4000") << "a later count starts from the saved money";
    frames(3);
    EXPECT_EQ(moneyText(), "3996");
}

TEST_F(HudCounting, FinishingWithoutABarOrCountsDoesNothing) {
    InfomationLayer::finishPendingCounts();  // no running scene
    build();
    InfomationLayer::finishPendingCounts();
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 0);
    EXPECT_EQ(moneyText(), "200");
}

// Any saved or listed amount counts in bounded work: the store ends where the points lead at once, the bar
// holds no more steps than a long ordinary count, and the label ends on the saved level and experience.
TEST_F(HudCounting, AHugeAmountOfExperienceCountsInBoundedWork) {
    // The start and the points given, then the level and experience that must be saved. In the
    // first case 2147483647 less 13860, divided by 220, gives 9761226 levels with 67 points over.
    // In the last, 647 levels reach the largest int and use 220 * 647 points; the rest stays as
    // experience because no higher level can be held.
    struct Case {
        int level, exp, points;
        int endLevel, endExp;
    };
    // 13,860 points take a new shop to level 100; from there each level needs 220.
    const Case cases[] = {
        {1, 0, 2'147'483'647, 100 + 9'761'226, 67},
        {1, 0, 13'860 + 220 * 5 + 3, 105, 3},
        {2'147'483'000, 0, 2'147'483'647, 2'147'483'647, 2'147'483'647 - 220 * 647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        SaveData::saveInt(SaveData::kLevel, c.level);
        SaveData::saveInt(SaveData::kExp, c.exp);
        build();
        bar_->caluPoint(c.points);
        EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), c.endLevel);
        EXPECT_EQ(SaveData::loadInt(SaveData::kExp), c.endExp);
        // One action for each point would mean over two billion of them, so the number on the bar
        // has to stay bounded whatever the amount.
        EXPECT_LE(bar_->numberOfRunningActions(), 10'001);
        // Only the cases that start at level 1 pass through level 100, so only they must have
        // collected its trophy and recipe 60 on the way.
        if (c.level == 1) {
            EXPECT_TRUE(SaveData::loadBool(SaveData::trophyKey(LevelTable::trophyForLevel(100))));
            EXPECT_TRUE(SaveData::loadBool(SaveData::recipiKey(60)));
        }
        InfomationLayer::finishPendingCounts();
        EXPECT_EQ(barText(InfomationLayer::kLevelLabelTag), std::to_string(c.endLevel));
        EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), c.endLevel);
        // Runs the fixture's own end and start by hand, so that each case begins anew. The pass
        // finishes with SetUp because the test framework calls TearDown once more after the body.
        TearDown();
        SetUp();
    }
}

// Counting from the ends of int (a damaged save) neither overflows nor leaves the label off the saved money.
TEST_F(HudCounting, MoneyCountsStayInsideIntAtItsEnds) {
    // A zero in earn or spend means that this call is not made.
    struct Case {
        int saved, earn, spend;
    };
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    // Spending from the lowest value and earning on the largest push past the ends; earning on the
    // lowest stays inside but starts the count there.
    const Case cases[] = {{-2'147'483'647 - 1, 10, 0}, {-2'147'483'647 - 1, 0, 500}, {2'147'483'647, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        SaveData::saveInt(SaveData::kMoney, c.saved);
        build();
        if (c.earn) bar_->addMoney(c.earn);
        if (c.spend) bar_->subMoney(c.spend);
        seconds(3);
        // The label is held against the saved money rather than a fixed number: wherever the
        // amount stops at an end of int, the two must agree.
        EXPECT_EQ(moneyText(), std::to_string(money()));
        TearDown();
        SetUp();
    }
}
