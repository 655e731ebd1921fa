// The records list: owned recipes only, the five sort orders with their ties, growth and scroll bar by the
// number of rows on both screen classes, culling, the sort button's cycle, and taps versus drags on tiles.
#include <gtest/gtest.h>

#include "MyScrollSprite.h"
#include "ScrollViewEx.h"
#include "ThisAppLayer.h"
#include "YesnoLayer.h"
#include "records_scene_fixture.h"

namespace {

using engine::Vec2;

// These tests run on the tall screen that the shared SetUp prepares. Each one writes its save data
// first and opens the list afterwards, and those that tap let time pass in between so the tiles
// have slid into place. A new test should keep that order.
class RecordsList : public ListScene {};

// Mode 0 means plain number order, which has a function of its own; modes 1 to 4 are passed to
// returnPanRecipi2. The whole list is compared, so a missing, extra or misplaced recipe fails the
// case.
struct SortCase {
    int mode;
    std::vector<int> order;
};

class SortOrder : public ListScene, public ::testing::WithParamInterface<SortCase> {};

// Five owned recipes (4 is not owned) with ties in every key.
TEST_P(SortOrder, OwnedRecipesInOrderWithTiesByRecipeNumber) {
    // The arguments are number, price, reputation and baking time. Recipe 4 has the highest price,
    // the reputation furthest from 1000 and, below, the highest made count, so it would lead three
    // of the sorts if ownership were ignored.
    useRecipeList(recipe(0, 20, 50, 2) + recipe(1, 30, 130, 1) + recipe(2, 20, 50, 5) +
                  recipe(3, 30, 1200, 2) + recipe(4, 99, 10, 6) + recipe(5, 25, 90, 1));
    own({0, 1, 2, 3, 5});
    // Recipes 1 and 2 tie at five and must stay in number order behind recipe 3 with nine. Recipes
    // 0 and 5 get no count and tie at the end.
    SaveData::saveInt(SaveData::makePanNumsKey(1), 5);
    SaveData::saveInt(SaveData::makePanNumsKey(2), 5);
    SaveData::saveInt(SaveData::makePanNumsKey(3), 9);
    SaveData::saveInt(SaveData::makePanNumsKey(4), 50);

    const SortCase& c = GetParam();
    const std::vector<int> order =
        c.mode == 0 ? PerformanceLayer::returnPanRecipi() : PerformanceLayer::returnPanRecipi2(c.mode);
    EXPECT_EQ(order, c.order) << "sort mode " << c.mode;
}

// The popularity keys are 950 for recipes 0 and 2, 910 for 5, 870 for 1 and 200 for 3, whose 1200
// lies above 1000 but counts by distance. The baking time keys are 5 for recipes 1 and 5, 4 for 0
// and 3, and 1 for 2. Equal keys fall back to the smaller number.
INSTANTIATE_TEST_SUITE_P(
    PerformanceLayer, SortOrder,
    ::testing::Values(SortCase{0, {0, 1, 2, 3, 5}},
                      // made count, never-made recipes last
                      SortCase{1, {3, 1, 2, 0, 5}},
                      // price, highest first
                      SortCase{2, {1, 3, 5, 0, 2}},
                      // popularity: |reputation - 1000| descending, so the most stars first
                      SortCase{3, {0, 2, 5, 1, 3}},
                      // baking time: |time - 6| descending, so the fastest first
                      SortCase{4, {1, 5, 0, 3, 2}}));

struct GrowthCase {
    engine::Size screen;
    // The first this many recipes are owned, numbered from 0.
    int owned;
    // Height in points added to the window's base height. It is also the scroll range, and zero
    // means that no bar may exist.
    float extra;
};

class Growth : public ListScene, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(Growth, WindowGrowsByARowAndGetsABarOnlyPastTheVisibleRows) {
    const GrowthCase& c = GetParam();
    // SetUp has already built a tall world, which this replaces. It has to come before ownFirst,
    // because it starts a fresh store without the recipes saved so far.
    resetWorld(c.screen);
    ownFirst(c.owned);
    PerformanceLayer* panel = openList(false);
    ASSERT_TRUE(panel);
    // The base height shows four rows on the tall screen and three on the short one, with five
    // tiles to a row.
    const float base = c.screen == kTallScreen ? 630 : 500;
    EXPECT_EQ(panel->listWindow()->contentSize().height, base + c.extra);
    auto* bar = panel->childByTag<MyScrollSprite>(PerformanceLayer::kScrollBarTag);
    if (c.extra > 0) {
        ASSERT_TRUE(bar) << c.owned << " recipes need a scroll bar";
        EXPECT_EQ(bar->range(), static_cast<int>(c.extra));
        // Offset 0 shows the bottom of the content, so the top of the list lies at minus the extra
        // height.
        EXPECT_EQ(panel->scrollView()->contentOffset().y, -c.extra) << "the list opens at its top";
        EXPECT_EQ(panel->scrollView()->scrollBar(), bar);
    } else {
        EXPECT_FALSE(bar) << c.owned << " recipes fit without a bar";
    }
}

// The cases sit on both sides of each step: 20 tiles fill four rows, 21 start a fifth and add 150,
// 25 still fit in it, and 26 start a sixth for 300. The short screen takes its first step a row
// earlier, between 15 and 16.
INSTANTIATE_TEST_SUITE_P(PerformanceLayer, Growth,
                         ::testing::Values(GrowthCase{kTallScreen, 20, 0}, GrowthCase{kTallScreen, 21, 150},
                                           GrowthCase{kTallScreen, 25, 150}, GrowthCase{kTallScreen, 26, 300},
                                           GrowthCase{kShortScreen, 15, 0},
                                           GrowthCase{kShortScreen, 16, 150}));

TEST_F(RecordsList, StartingRecipesFillTwoRowsAndCountSixPercent) {
    // Recipe 117 is only the sixth one owned, so its place shows that tiles are laid out by
    // position among the owned recipes and not by recipe number.
    own({0, 1, 2, 3, 4, 117, 118, 119});
    PerformanceLayer* panel = openList(false);
    seconds(1);
    EXPECT_FALSE(panel->getChildByTag(PerformanceLayer::kScrollBarTag));
    // 8 of 120 is 6.67 percent; the label shows the whole part and does not round up to 7.
    EXPECT_TRUE(showsText(panel, "6")) << "8 of 120 recipes owned";
    const float firstRowY = panel->tileFor(0)->position().y;
    EXPECT_EQ(panel->tileFor(4)->position().y, firstRowY);
    EXPECT_EQ(panel->tileFor(117)->position().y, firstRowY - 150) << "the sixth tile starts the second row";
    EXPECT_EQ(panel->tileFor(117)->position().x, panel->tileFor(0)->position().x);
    EXPECT_FALSE(panel->tileFor(5)) << "only owned recipes are listed";
    EXPECT_TRUE(showsText(panel->tileFor(119), "No:119"));
}

TEST_F(RecordsList, TilesOutsideTheVisibleListAreHiddenAndCannotBePressed) {
    ownFirst(26);  // six rows on a tall screen: 300 points to scroll
    PerformanceLayer* panel = openList(false);
    seconds(1.5);  // the last tile has slid in
    EXPECT_TRUE(panel->tileFor(0)->isVisible()) << "the list opens at its top";
    EXPECT_FALSE(panel->tileFor(25)->isVisible()) << "the last row is below the list";
    // The offset runs from -300 at the top to 0 at the bottom. One frame is stepped before
    // looking, so that the tiles and the thumb can catch up with the jump.
    panel->scrollView()->setContentOffset({0, 0});
    frames(1);
    EXPECT_FALSE(panel->tileFor(0)->isVisible());
    EXPECT_TRUE(panel->tileFor(25)->isVisible());
    auto* bar = panel->childByTag<MyScrollSprite>(PerformanceLayer::kScrollBarTag);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->thumb()->position().y, static_cast<float>(bar->lowestY())) << "the thumb shows the bottom";
}

TEST_F(RecordsList, WheelScrollsTheListButNotUnderTheBakeCard) {
    ownFirst(26);
    // Chooser mode is needed because only there does a tile tap open the YesnoLayer that has to
    // keep the wheel from the list.
    PerformanceLayer* panel = openList(true);
    seconds(1.5);
    ScrollViewEx* view = panel->scrollView();
    const float top = view->contentOffset().y;
    const engine::Vec2 over = centreOf(view);
    auto& touches = engine::Director::instance().touchDispatcher();
    // A step of -1 raises the offset from -300 towards 0 and so brings lower rows into view; the
    // opposite step returns it to the start. The result of wheel tells whether the step was taken,
    // which must turn false under the card.
    EXPECT_TRUE(touches.wheel(over, -1));
    EXPECT_FLOAT_EQ(view->contentOffset().y, top + engine::ScrollView::kWheelStep)
        << "the list moves up a notch";
    touches.wheel(over, 1);
    EXPECT_FLOAT_EQ(view->contentOffset().y, top);

    tap(centreOf(panel->tileFor(0)));
    seconds(0.5);
    ASSERT_TRUE(childOf<YesnoLayer>(panel)) << "the bake card is open";
    EXPECT_FALSE(touches.wheel(over, -1));
    EXPECT_FLOAT_EQ(view->contentOffset().y, top) << "the list stays put under the card";
}

TEST_F(RecordsList, SortButtonCyclesThroughEveryOrderBackToNumbers) {
    // The values make the first tile change with every press: recipe 2 by made count, 1 by price,
    // 0 by popularity, 1 by baking time and 0 by number. A press that leaves the old order in
    // place is therefore caught.
    useRecipeList(recipe(0, 20, 50, 2) + recipe(1, 30, 130, 1) + recipe(2, 25, 90, 4));
    own({0, 1, 2});
    SaveData::saveInt(SaveData::makePanNumsKey(2), 3);
    PerformanceLayer* panel = openList(false);
    seconds(1);
    auto* buttons = panel->getChildByTag(PerformanceLayer::kButtonMenuTag);
    auto* title = dynamic_cast<engine::Sprite*>(
        panel->getChildByTag(PerformanceLayer::kBoardTag)->getChildByTag(PerformanceLayer::kBoardTitleTag));
    ASSERT_TRUE(buttons && title);

    struct Step {
        int visibleButton;
        const char* title;
        int firstTile;
        // Text that the tile of recipe 0 must carry in this order: its made count, its price or
        // its number. It is null for the two orders that mark tiles with pictures.
        const char* neverMadeMark;
    };
    const Step steps[] = {
        {2, "AnotherLayer-invi-bord-string-makeNum.png", 2, "0個"},
        {3, "AnotherLayer-invi-bord-string-money.png", 1, "20"},
        {4, "AnotherLayer-invi-bord-string-popular.png", 0, nullptr},
        {5, "AnotherLayer-invi-bord-string-rank.png", 1, nullptr},
        {1, "AnotherLayer-invi-bord-string-number.png", 0, "No:0"},
    };
    int press = 0;
    for (const Step& step : steps) {
        ++press;
        // The value of sortMode doubles as the tag of the visible button and is one above the mode
        // in SortCase: made count is mode 1 there, but leaves button 2 showing here.
        auto* visible = buttons->getChildByTag(panel->sortMode() == 5 ? 5 : panel->sortMode());
        ASSERT_TRUE(visible && visible->isVisible()) << "press " << press;
        tap(centreOf(visible));
        seconds(1);
        for (int tag = 1; tag <= 5; ++tag)
            EXPECT_EQ(buttons->getChildByTag(tag)->isVisible(), tag == step.visibleButton)
                << "press " << press << ", button " << tag;
        EXPECT_EQ(title->shownContent().front().value, step.title) << "press " << press;
        auto* menu = panel->listWindow()->getChildByTag(PerformanceLayer::kTileMenuTag);
        // Exactly three children means that the tiles of the previous order are gone once the new
        // ones are in.
        ASSERT_TRUE(menu && menu->childrenCount() == 3) << "press " << press;
        EXPECT_EQ(menu->children().front()->tag(), step.firstTile) << "press " << press;
        if (step.neverMadeMark) {
            EXPECT_TRUE(showsText(panel->tileFor(0), step.neverMadeMark)) << "press " << press;
        }
    }
    EXPECT_EQ(countShowing(panel->tileFor(0), "AnotherLayer-invi-bord-star.png"), 0)
        << "number order has no stars";
}

TEST_F(RecordsList, JapanesePlayShowsJapaneseSortButtonsAndTitles) {
    // The language must be set before the list is opened, since it applies to screens built
    // afterwards.
    setLanguage("ja");
    own({0, 1});
    PerformanceLayer* panel = openList(false);
    seconds(1);
    auto* buttons = panel->getChildByTag(PerformanceLayer::kButtonMenuTag);
    auto* board = panel->getChildByTag(PerformanceLayer::kBoardTag);
    EXPECT_TRUE(showsImage(buttons->getChildByTag(1), "p-button-num-ja.png"));
    EXPECT_TRUE(showsImage(buttons->getChildByTag(5), "p-button-no-ja.png"));
    EXPECT_TRUE(showsImage(board, "AnotherLayer-invi-bord-string-number-ja.png"));
    panel->sortButtonAction();
    seconds(1);
    EXPECT_TRUE(showsImage(board, "AnotherLayer-invi-bord-string-makeNum-ja.png"));
}

TEST_F(RecordsList, PopularityAndTimeOrdersMarkTilesWithStarsAndClocks) {
    useRecipeList(recipe(0, 20, 50, 2) + recipe(1, 30, 130, 1));
    own({0, 1});
    PerformanceLayer* panel = openList(false);
    // Three presses lead from number order through made count and price to popularity. The marks
    // are checked without stepping a frame, so the action itself has to put them on the tiles,
    // which are looked up again after each change.
    panel->sortButtonAction();
    panel->sortButtonAction();
    panel->sortButtonAction();  // popularity
    // Fewer reputation points give more stars: 50 earns five, 130 only one.
    EXPECT_EQ(countShowing(panel->tileFor(0), "AnotherLayer-invi-bord-star.png"), 5);
    EXPECT_EQ(countShowing(panel->tileFor(1), "AnotherLayer-invi-bord-star.png"), 1);
    panel->sortButtonAction();  // baking time
    // For these two recipes the number of clocks equals the baking time, 2 and 1.
    EXPECT_EQ(countShowing(panel->tileFor(0), "AnotherLayer-invi-bord-time.png"), 2);
    EXPECT_EQ(countShowing(panel->tileFor(1), "AnotherLayer-invi-bord-time.png"), 1);
}

struct TileTouch {
    const char* name;
    bool chooser;
    // Sideways distance in points between press and release.
    float drag;
    bool opensCard;
};

class TileTap : public ListScene, public ::testing::WithParamInterface<TileTouch> {};

TEST_P(TileTap, ATapOpensTheCardOfTheModeAndADragOpensNothing) {
    const TileTouch& t = GetParam();
    own({0, 1, 2});
    PerformanceLayer* panel = openList(t.chooser);
    seconds(1);
    const Vec2 start = centreOf(panel->tileFor(1));
    press(start);
    frames(1);
    moveTo({start.x + t.drag, start.y});
    frames(1);
    release();
    auto* dialog = childOf<YesnoLayer>(panel);
    auto* card = childOf<ThisAppLayer>(panel);
    if (!t.opensCard) {
        EXPECT_FALSE(dialog || card) << t.name;
        return;
    }
    // The same tap leads to different cards: YesnoLayer in the chooser, ThisAppLayer in the plain
    // records list. Each branch also checks that the other card stayed away.
    if (t.chooser) {
        ASSERT_TRUE(dialog) << t.name;
        EXPECT_FALSE(card);
        EXPECT_EQ(dialog->selectData().recipiName, "recipi1");
    } else {
        ASSERT_TRUE(card) << t.name;
        EXPECT_FALSE(dialog);
    }
}

INSTANTIATE_TEST_SUITE_P(PerformanceLayer, TileTap,
                         ::testing::Values(TileTouch{"chooser tap", true, 0, true},
                                           TileTouch{"chooser 19 points", true, 19, true},
                                           TileTouch{"chooser 25 points", true, 25, false},
                                           TileTouch{"records tap", false, 0, true},
                                           TileTouch{"records 25 points", false, 25, false}));

TEST_F(RecordsList, ChooserHidesTheTutorialHintWhileTheDialogIsOpen) {
    // SetUp marks the first tutorial step as done, so this must be undone before the list opens or
    // there is no hint to look for.
    SaveData::saveBool(SaveData::kTutorial1, false);
    own({0, 1});
    PerformanceLayer* panel = openList(true);
    seconds(1);
    engine::Node* board = panel->getChildByTag(PerformanceLayer::kTutorialBoardTag);
    engine::Node* hand = panel->getChildByTag(PerformanceLayer::kTutorialHandTag);
    ASSERT_TRUE(board && hand);
    EXPECT_NEAR(board->position().y, 0.4f * 1136, 0.5f) << "the hint board has come down";
    tap(centreOf(panel->tileFor(1)));
    EXPECT_FALSE(board->isVisible());
    EXPECT_FALSE(hand->isVisible());
}

TEST_F(RecordsList, BackButtonClosesTheListAfterItsBoardSlidesOut) {
    own({0});
    PerformanceLayer* panel = openList(false);
    seconds(1);
    tap(centreOf(panel->getChildByTag(PerformanceLayer::kButtonMenuTag)
                     ->getChildByTag(PerformanceLayer::kBackButton)));
    // The tap itself steps two frames, and the list must outlive them while its board is still
    // sliding.
    EXPECT_TRUE(list());
    seconds(0.3);
    // The scene is asked again here because panel is a raw pointer and must not be used once the
    // list has been removed.
    EXPECT_FALSE(list());
    EXPECT_EQ(countCalls("controlAdfuriIcon", 1), 1) << "icon group 1 is hidden once";
}

}  // namespace
