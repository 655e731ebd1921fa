// The shop: the shop top's sections, badge, tutorial and slides; the press rules of its menu; which recipes
// and furnishings are on sale and how the lists grow; buying through the lists and the rebuilt lists after;
// culling of buy buttons scrolled out of sight; closing a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameApp.h"
#include "MyScrollSprite.h"
#include "NavigationScreens.h"
#include "PanCatalogue.h"
#include "PopupWindow.h"
#include "ScrollViewEx.h"
#include "ShopLayer.h"
#include "ShopLayerBase.h"
#include "TouchMenu.h"
#include "TutorialWindow.h"
#include "YesnoLayer.h"
#include "records_scene_fixture.h"

namespace {

using engine::Vec2;

// Drives the shop with taps and elapsed time, then checks it through the save data and the node
// tree. The fixture puts a shop top in place of the screen layer, taps one of its section items to
// open a list, then taps a buy button and yes in the dialog to purchase. The shop top and the list
// are looked up in scene_ by tag on each call, so the helpers see the layers that are there at
// that moment and give null once they are gone. The tests write ownership and waiting flags before
// they open a section.
class ShopScene : public ListScene {
  protected:
    void SetUp() override {
        ListScene::SetUp();
        // With this flag false a visit puts the tutorial window up and keeps the section items off
        // screen, so most tests need it set. Tests of a first visit set it back to false before
        // opening the shop.
        SaveData::saveBool(SaveData::kTutorial2, true);
    }

    // The shop top as the bar puts it in place of the screen layer; the bar beside it.
    ShopLayerBase* openShopTop() {
        // The shop top takes the bar as an argument, so a bar must exist first. One that the test
        // has already added is kept.
        if (!bar_) addBar();
        // The old layer goes first because the new one takes the same tag, and a lookup by tag
        // could otherwise find the layer being replaced.
        scene_->removeChildByTag(InfomationLayer::kScreenLayerTag, true);
        engine::Ptr<ShopLayerBase> top = ShopLayerBase::create(bar_.get());
        // ASSERT_TRUE returns without a value and cannot stand in a function that has a result, so
        // the check is an EXPECT followed by an early return.
        EXPECT_TRUE(top);
        if (!top) return nullptr;
        scene_->addChild(top, InfomationLayer::kScreenLayerZOrder, InfomationLayer::kScreenLayerTag);
        // Lets the opening slide finish. Without a tutorial the section items then rest at x =
        // 320, where they can be tapped.
        seconds(1);
        return top.get();
    }
    ShopLayerBase* shopTop() const {
        return scene_->childByTag<ShopLayerBase>(InfomationLayer::kScreenLayerTag);
    }
    ShopLayer* shopList() const { return scene_->childByTag<ShopLayer>(ShopLayer::kTag); }
    // Neither the shop top nor its menu is checked for null here, so a shop top must be on screen
    // when this is called.
    engine::Node* sectionItem(int index) const {
        return shopTop()->getChildByTag(ShopLayerBase::kMenuTag)->getChildByTag(index);
    }

    // Taps a section item of the shop top and lets the list open.
    ShopLayer* openSection(int index) {
        // A shop top that is already up is reused; otherwise one is built, so a test may start
        // with this call. The result is null when the tap opened no list.
        if (!shopTop()) openShopTop();
        tap(centreOf(sectionItem(index)));
        seconds(1);
        return shopList();
    }

    // Collects the tags in child order, which the tests compare with item numbers in list order. A
    // null menu gives the same empty result as a menu without buttons.
    static std::vector<int> buttonTags(engine::Menu* menu) {
        std::vector<int> tags;
        if (menu)
            for (const auto& child : menu->children()) tags.push_back(child->tag());
        return tags;
    }
    // The tag of a buy button is the number of what it sells: tag 5 in the recipe menu buys recipe
    // 5.
    static engine::Node* buttonFor(engine::Menu* menu, int tag) {
        return menu ? menu->getChildByTag(tag) : nullptr;
    }

    // The dialog hangs on the list, not on the scene, so it is looked for among the list's
    // children.
    YesnoLayer* dialog() const { return childOf<YesnoLayer>(shopList()); }
    // Taps yes on the open purchase dialog once its buttons are shown.
    void confirm() {
        seconds(1);
        YesnoLayer* open = dialog();
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks. Tests that need a clear stop assert dialog() before they call confirm().
        ASSERT_TRUE(open);
        tap(centreOf(open->getChildByTag(YesnoLayer::kMenuTag)->getChildByTag(0)));
        // Gives the purchase and the rebuilding of the list time to finish before the caller looks
        // at the result.
        seconds(1);
    }
    bool noMoneyBannerShown() const { return scene_probes::noMoneyBannerShown(scene_.get()); }

    // Recipes 0 to 4 owned; these others wait in the shop.
    void waiting(const std::vector<int>& recipes) {
        ownFirst(5);
        // This is only the waiting flag. Ownership is kept apart under panRecipiKey, which a
        // purchase turns true, and a recipe may carry both flags at once.
        for (int r : recipes) SaveData::saveBool(SaveData::recipiKey(r), true);
    }
};

// ---- Shop top ----

class ShopTop : public ShopScene {};

TEST_F(ShopTop, FirstVisitKeepsTheMenuOutUntilTheTutorialCloses) {
    SaveData::saveBool(SaveData::kTutorial2, false);
    ShopLayerBase* top = openShopTop();
    ASSERT_TRUE(top);
    EXPECT_EQ(SaveData::loadInt(SaveData::kLayerNum), ShopLayerBase::kLayerNum);
    auto* tutorial = childOf<TutorialWindow>(top);
    ASSERT_TRUE(tutorial) << "the shop tutorial window on the first visit";
    EXPECT_EQ(tutorial->tutorialMode(), TutorialWindow::kShopTopMode);
    const engine::Node* barButtons = bar_->getChildByTag(InfomationLayer::kMenuTag);
    EXPECT_FALSE(barButtons->isVisible()) << "the bar's buttons hide under the tutorial";
    // openShopTop has already waited a second. This further second shows that the menu really
    // stays out while the tutorial is open and is not merely late.
    seconds(1);
    // 1.5 * 640 = 960, one screen width to the right of the resting place at 320.
    EXPECT_EQ(sectionItem(0)->position().x, 1.5f * 640) << "the menu waits off screen";

    tap(centreOf(tutorial->getChildByTag(TutorialWindow::kMenuTag)->children().front().get()));
    seconds(1);
    EXPECT_FALSE(childOf<TutorialWindow>(top));
    EXPECT_TRUE(SaveData::loadBool(SaveData::kTutorial2));
    EXPECT_EQ(sectionItem(0)->position().x, 320) << "the menu slid in when the tutorial closed";
    EXPECT_EQ(sectionItem(1)->position().x, 320);
    EXPECT_TRUE(barButtons->isVisible());
    const engine::Node* board = top->getChildByTag(ShopLayerBase::kBoardTag);
    EXPECT_EQ(board->position().x, board->contentSize().width / 2);

    // This removes the first shop top from the scene, so top and the pointers taken from it must
    // not be used below this line. shopTop() finds the new one.
    openShopTop();
    EXPECT_FALSE(childOf<TutorialWindow>(shopTop())) << "no tutorial on the next visit";
    EXPECT_EQ(sectionItem(0)->position().x, 320);
}

TEST_F(ShopTop, LeavingSlidesTheBoardByAFixedDistanceAndTheItemsByTheScreen) {
    ShopLayerBase* top = openShopTop();
    const engine::Node* board = top->getChildByTag(ShopLayerBase::kBoardTag);
    const float boardX = board->position().x;
    const NavigationScreen* shop = NavigationScreens::find(ShopLayerBase::kLayerNum);
    ASSERT_TRUE(shop && shop->create && shop->removeAnimation);
    // Leaves through the function registered in NavigationScreens instead of calling the method on
    // top, so the registration is tested along with the slide.
    shop->removeAnimation(top);
    seconds(1);
    EXPECT_EQ(board->position().x, boardX - 320);
    // The items travel a full screen width, from 320 to -320, while the board travels only 320.
    EXPECT_EQ(sectionItem(0)->position().x, 320 - 640);
    EXPECT_EQ(sectionItem(1)->position().x, 320 - 640);
    EXPECT_EQ(countCalls("controlAdfuriIcon2", 1), 1);
}

TEST_F(ShopTop, ASectionCaughtOnItsWayOutOpensNoList) {
    ShopLayerBase* top = openShopTop();
    // The point is read before leaving begins and the tap follows straight after, so the finger
    // meets the item while it is still near its resting place. A tap that simply missed would
    // prove nothing.
    const Vec2 item = centreOf(sectionItem(ShopLayerBase::kRecipiItem));
    top->removeAnimation();
    tap(item);
    seconds(1);
    EXPECT_FALSE(shopList()) << "a list opened now would stay over the next screen";
}

TEST_F(ShopTop, TheBarOpensTheShopScreenFromTheFloorButton) {
    addBar();
    // The test names no screen: the bar by itself must bring up the shop top.
    bar_->goInfoLayer();
    seconds(1);
    ASSERT_TRUE(shopTop()) << "screen 3 is the shop top";
    EXPECT_EQ(sectionItem(0)->position().x, 320);
}

TEST_F(ShopTop, OnAFirstVisitTheBarThatOpensTheShopHidesItsButtonsUnderTheTutorial) {
    SaveData::saveBool(SaveData::kTutorial2, false);
    addBar();
    // Here the bar creates the shop top itself, whereas openShopTop hands a finished bar to it.
    // The buttons must hide under the tutorial on this route too.
    bar_->goInfoLayer();
    seconds(1);
    ASSERT_TRUE(shopTop());
    EXPECT_TRUE(childOf<TutorialWindow>(shopTop()));
    EXPECT_FALSE(bar_->getChildByTag(InfomationLayer::kMenuTag)->isVisible());
}

struct BadgeCase {
    // The value saved under kPochi2 before the shop opens, and also whether the new mark is
    // expected.
    bool pochi;
};
class ShopBadge : public ShopScene, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(ShopBadge, NewMarkFollowsTheSavedFlagAndOpeningTheRecipesClearsIt) {
    const bool pochi = GetParam().pochi;
    SaveData::saveBool(SaveData::kPochi2, pochi);
    openShopTop();
    // Comparing the presence of the mark with the flag covers both cases in one line: a mark for
    // true, none for false.
    EXPECT_EQ(sectionItem(0)->getChildByTag(ShopLayerBase::kNewMarkTag) != nullptr, pochi);
    EXPECT_FALSE(sectionItem(1)->getChildByTag(ShopLayerBase::kNewMarkTag));
    const engine::Node* badge = bar_->getChildByTag(InfomationLayer::kShopBadgeTag);

    // The shop top is already up and is reused, so the mark checked next is looked for on the same
    // item as before.
    ASSERT_TRUE(openSection(ShopLayerBase::kRecipiItem));
    EXPECT_FALSE(sectionItem(0)->getChildByTag(ShopLayerBase::kNewMarkTag));
    // With pochi false this shows that opening the list leaves a clear flag clear.
    EXPECT_FALSE(SaveData::loadBool(SaveData::kPochi2));
    EXPECT_EQ(badge->opacity(), 0) << "the bar's shop badge is off";
}

INSTANTIATE_TEST_SUITE_P(ShopLayerBase, ShopBadge, ::testing::Values(BadgeCase{true}, BadgeCase{false}));

TEST_F(ShopTop, ASectionCoversTheMainBackgroundUntilItsListCloses) {
    ShopLayerBase* top = openShopTop();
    // The shop top stays in the scene beneath the list, so top remains usable while the list is
    // open and after it closes.
    ShopLayer* list = openSection(ShopLayerBase::kDouguItem);
    ASSERT_TRUE(list);
    EXPECT_TRUE(top->getChildByTag(ShopLayerBase::kDouguBackgroundTag)->isVisible());
    EXPECT_FALSE(top->getChildByTag(ShopLayerBase::kRecipiBackgroundTag)->isVisible());
    EXPECT_EQ(sectionItem(0)->position().x, 1.5f * 640) << "the menu waits off screen while a list is open";

    tap(centreOf(list->getChildByTag(ShopLayer::kBackMenuTag)->children().front().get()));
    seconds(1);
    EXPECT_FALSE(shopList()) << "the back button closes the list";
    EXPECT_FALSE(top->getChildByTag(ShopLayerBase::kDouguBackgroundTag)->isVisible());
    EXPECT_EQ(sectionItem(0)->position().x, 320) << "the menu slid back in";
    EXPECT_EQ(sectionItem(1)->position().x, 320);
}

struct ShopPicturesCase {
    // Goes to setLanguage and also serves as the name of the test case, so it may hold only
    // characters that gtest allows in a name.
    const char* language;
    const char* suffix;  // of each picture with words: "-ja" in Japanese play, none in English
};
class ShopPictures : public ShopScene, public ::testing::WithParamInterface<ShopPicturesCase> {};

TEST_P(ShopPictures, EveryPictureWithWordsIsInTheLanguagePlayed) {
    // The language is set before the first layer is created, so all the pictures checked below are
    // built under it.
    setLanguage(GetParam().language);
    const std::string suffix = GetParam().suffix;
    // Joins stem, suffix and extension: "new-mark" becomes new-mark-ja.png in Japanese and
    // new-mark.png in English. A null node fails the check instead of being passed on to
    // showsImage.
    auto shows = [&](const engine::Node* node, const std::string& stem) {
        EXPECT_TRUE(node && showsImage(node, stem + suffix + ".png")) << stem << suffix;
    };
    SaveData::saveBool(SaveData::kPochi2, true);
    ShopLayerBase* top = openShopTop();
    shows(top, "ShopLayer-top-bord");
    shows(sectionItem(0), "ShopLayer-top-menu1");
    shows(sectionItem(1), "ShopLayer-top-menu2");
    shows(sectionItem(0), "new-mark");

    // One waiting recipe puts one buy button in the recipe list. With none waiting the list has no
    // button whose picture could be checked.
    waiting({7});
    shows(openSection(ShopLayerBase::kRecipiItem), "ShopLayer-buyPan-bord");
    shows(shopList(), "ShopLayer-buyPan-button");
    // Both the list and the shop top are removed. While a list is open the section items wait off
    // screen, so the next openSection must find no shop top and build a new one with its items in
    // reach.
    shopList()->removeFromParent();
    scene_->removeChildByTag(InfomationLayer::kScreenLayerTag, true);
    shows(openSection(ShopLayerBase::kDouguItem), "ShopLayer-buykagu-bord");
    shows(shopList(), "ShopLayer-buykagu-button");
}

INSTANTIATE_TEST_SUITE_P(ShopLayerBase, ShopPictures,
                         ::testing::Values(ShopPicturesCase{"ja", "-ja"}, ShopPicturesCase{"en", ""}),
                         [](const auto& p) { return std::string(p.param.language); });

// ---- TouchMenu ----

class TouchMenuPress : public ShopScene {
  protected:
    void SetUp() override {
        ShopScene::SetUp();
        for (int i = 0; i < 2; ++i) {
            // The handler appends the item's index, so activated_ keeps which items were activated
            // and in what order.
            auto item = engine::MenuItemImage::create("ShopLayer-top-menu1.png", "ShopLayer-top-menu1.png",
                                                      [this, i](engine::Node*) { activated_.push_back(i); });
            // The items stand at y = 300 and y = 600, the same points that at() returns for
            // indexes 0 and 1.
            item->setPosition(320, 300 + 300 * static_cast<float>(i));
            items_.push_back(item);
        }
        menu_ = TouchMenu::createWithArray(items_);
        // With the menu at its parent's origin the item positions need no offset, and at() can
        // repeat them as touch points.
        menu_->setPosition(0, 0);
        screen_->addChild(menu_);
        frames(1);
    }
    Vec2 at(int i) const { return {320, 300 + 300 * static_cast<float>(i)}; }
    std::vector<engine::Ptr<engine::MenuItem>> items_;
    engine::Ptr<TouchMenu> menu_;
    std::vector<int> activated_;
};

TEST_F(TouchMenuPress, APressedItemShrinksAndSlidingOffActivatesNothing) {
    press(at(0));
    EXPECT_FLOAT_EQ(items_[0]->scaleX(), TouchMenu::kPressedScale);
    EXPECT_TRUE(items_[0]->isSelected());
    // y = 1000 is 400 above the upper item, so no item lies under the finger. The item must grow
    // back during the move, before the finger is lifted.
    moveTo({320, 1000});
    EXPECT_FLOAT_EQ(items_[0]->scaleX(), 1.0f);
    EXPECT_FALSE(items_[0]->isSelected());
    release();
    EXPECT_TRUE(activated_.empty());
    EXPECT_FLOAT_EQ(items_[0]->scaleX(), 1.0f);
}

TEST_F(TouchMenuPress, TheItemUnderTheFingerAtReleaseIsActivatedHoweverFarItMoved) {
    press(at(0));
    moveTo(at(1));
    EXPECT_FLOAT_EQ(items_[0]->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(items_[1]->scaleX(), TouchMenu::kPressedScale);
    // Item 1 was pressed on the way, but the finger is back on item 0 when it lifts, so only 0 may
    // be recorded.
    moveTo(at(0));
    release();
    EXPECT_EQ(activated_, std::vector<int>{0});
    EXPECT_FLOAT_EQ(items_[0]->scaleX(), 1.0f);

    // Item 0 from the first half is still in activated_, so an unchanged size of 1 means that this
    // press added nothing.
    press({320, 1000});
    release();
    EXPECT_EQ(activated_.size(), 1u) << "a press that starts on no item is not taken";
}

// ---- Recipe list ----

struct RecipeListCase {
    // How many recipes wait besides recipe 6, which the test flags in every case.
    int waiting;
    // The recipe numbers the list should hold, lowest first.
    std::vector<int> listed;
};
class RecipeListRules : public ShopScene, public ::testing::WithParamInterface<RecipeListCase> {};

// Recipe 6 is owned and also flagged waiting: it is never listed.
TEST_P(RecipeListRules, TheLowestWaitingRecipesUpToTenWithGrowthAndBar) {
    const RecipeListCase& c = GetParam();
    std::vector<int> flagged{6};
    // Gives 7, 9, 11 and so on. The gaps show that the list follows the flags and does not simply
    // count upwards. With eleven waiting the last is 7 + 2 * 10 = 27, which has no place among the
    // ten.
    for (int i = 0; i < c.waiting; ++i) flagged.push_back(7 + 2 * i);
    waiting(flagged);
    SaveData::saveBool(SaveData::panRecipiKey(6), true);

    std::vector<std::string> expected;
    for (int r : c.listed) expected.push_back(std::to_string(r));
    // getRecipiNumber gives the numbers as strings, hence the converted copy of the expected ones.
    EXPECT_EQ(ShopLayer::getRecipiNumber(), expected);

    ShopLayer* list = openSection(ShopLayerBase::kRecipiItem);
    ASSERT_TRUE(list);
    EXPECT_EQ(buttonTags(list->recipiMenu()), c.listed);
    const int n = static_cast<int>(c.listed.size());
    // Three rows fit into the plain height of 630 and each further row adds 220. Ten recipes need
    // 7 * 220 = 1540 more, a height of 2170.
    const float extra = n > 3 ? static_cast<float>(n - 3) * 220 : 0;
    EXPECT_EQ(list->recipiContainer()->contentSize().height, 630 + extra);
    auto* bar = list->childByTag<MyScrollSprite>(ShopLayer::kRecipiScrollBarTag);
    if (n > 3) {
        ASSERT_TRUE(bar) << n << " recipes need a bar";
        // The range grows by 200 a row, not by the 220 of the content: ten recipes give a range of
        // 1400 against 1540 of extra height.
        EXPECT_EQ(bar->range(), (n - 3) * 200);
        // Offset 0 shows the bottom of the list, so the top lies at minus the extra height: -220
        // for four recipes, -1540 for ten.
        EXPECT_EQ(list->recipiView()->contentOffset().y, -extra) << "the list opens at its top";
    } else {
        EXPECT_FALSE(bar) << n << " recipes fit without a bar";
    }
    EXPECT_FLOAT_EQ(list->recipiView()->scaleX(), 1.0f) << "the list grew to full size";
    // Only the opened list grows. The furniture view stays at a tenth of its size.
    EXPECT_FLOAT_EQ(list->kaguView()->scaleX(), 0.1f);
}

// Three and four recipes lie on either side of the limit for a bar, ten and eleven on either side
// of the longest list.
INSTANTIATE_TEST_SUITE_P(ShopLayer, RecipeListRules,
                         ::testing::Values(RecipeListCase{0, {}}, RecipeListCase{3, {7, 9, 11}},
                                           RecipeListCase{4, {7, 9, 11, 13}},
                                           RecipeListCase{10, {7, 9, 11, 13, 15, 17, 19, 21, 23, 25}},
                                           RecipeListCase{11, {7, 9, 11, 13, 15, 17, 19, 21, 23, 25}}));

struct RecipeBuyCase {
    const char* name;
    // Coins missing from the price when the shop opens; at 0 the purchase must go through.
    int shortBy;
};
class RecipeBuying : public ShopScene, public ::testing::WithParamInterface<RecipeBuyCase> {};

TEST_P(RecipeBuying, ABoughtRecipeLeavesTheListAndTheNextWaitingOneTakesTheTenthPlace) {
    const RecipeBuyCase& c = GetParam();
    std::vector<int> flagged;
    // Eleven recipes, one more than the list holds, so 15 can appear only after 5 has left.
    for (int r = 5; r <= 15; ++r) flagged.push_back(r);
    waiting(flagged);
    // The price is read from the catalogue, so a changed price does not break the test.
    const int price = PanCatalogue::loadShopList().recipe(5)->price;
    SaveData::saveInt(SaveData::kMoney, price - c.shortBy);

    ShopLayer* list = openSection(ShopLayerBase::kRecipiItem);
    ASSERT_TRUE(list);
    tap(centreOf(buttonFor(list->recipiMenu(), 5)));
    ASSERT_TRUE(dialog()) << "the buy button opens the purchase dialog on the list";
    EXPECT_EQ(dialog()->dialogKind(), YesnoLayer::kBuyRecipiKind);
    confirm();
    // The bar counts its money text down over time. Finishing the count here lets the text be
    // compared with the final amount.
    InfomationLayer::finishPendingCounts();

    const bool bought = c.shortBy == 0;
    EXPECT_EQ(SaveData::loadBool(SaveData::panRecipiKey(5)), bought) << c.name;
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), bought ? 0 : price - c.shortBy) << c.name;
    EXPECT_EQ(scene_probes::moneyText(bar_.get()), std::to_string(bought ? 0 : price - c.shortBy))
        << c.name << ": the bar over the shop counts the price down";
    EXPECT_EQ(noMoneyBannerShown(), !bought) << c.name;
    const std::vector<int> before{5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    const std::vector<int> after{6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // The menu is asked for again because a purchase rebuilds the list; a menu pointer kept from
    // before the purchase could be out of date.
    EXPECT_EQ(buttonTags(list->recipiMenu()), bought ? after : before) << c.name;
    int bars = 0;
    // getChildByTag gives a single match and would hide a second bar left over from the old list,
    // so the children are counted.
    for (const auto& child : list->children())
        if (child->tag() == ShopLayer::kRecipiScrollBarTag) ++bars;
    EXPECT_EQ(bars, 1) << "the rebuilt list has one bar";
    EXPECT_TRUE(list->recipiContainer()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ShopLayer, RecipeBuying,
                         ::testing::Values(RecipeBuyCase{"exact money", 0},
                                           RecipeBuyCase{"one coin short", 1}));

TEST_F(ShopScene, TheLastFourthRecipeBoughtShrinksTheListBackToItsPlainHeight) {
    waiting({5, 6, 7, 8});
    SaveData::saveInt(SaveData::kMoney, 100000);
    ShopLayer* list = openSection(ShopLayerBase::kRecipiItem);
    ASSERT_TRUE(list);
    // Four rows are one more than fit, so one extra row of 220 is expected before the purchase.
    EXPECT_EQ(list->recipiContainer()->contentSize().height, 630 + 220);
    tap(centreOf(buttonFor(list->recipiMenu(), 5)));
    confirm();
    EXPECT_EQ(buttonTags(list->recipiMenu()), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(list->recipiContainer()->contentSize().height, 630) << "no blank paper to scroll into";
    // A list that fits has its top and bottom at the same offset, 0. Keeping the -220 of the
    // four-row list would leave the rows out of place.
    EXPECT_EQ(list->recipiView()->contentOffset().y, 0);
    EXPECT_FALSE(list->getChildByTag(ShopLayer::kRecipiScrollBarTag));
    // The bar has to go in two places, as a child of the list and as the view's own scrollBar(),
    // or the view could still refer to a bar that was removed.
    EXPECT_FALSE(list->recipiView()->scrollBar());
}

TEST_F(ShopScene, ButtonsScrolledOutOfTheListAreHiddenAndCannotBePressed) {
    // Six rows make the content 630 + 3 * 220 = 1290 high, so the first and the last row cannot
    // both be in view.
    waiting({5, 6, 7, 8, 9, 10});
    ShopLayer* list = openSection(ShopLayerBase::kRecipiItem);
    ASSERT_TRUE(list);
    engine::Menu* menu = list->recipiMenu();
    EXPECT_TRUE(buttonFor(menu, 5)->isVisible());
    EXPECT_FALSE(buttonFor(menu, 10)->isVisible()) << "the sixth row is below the visible list";

    list->recipiView()->setContentOffset({0, 0});  // the bottom of the list
    // One frame lets the visibility of the buttons follow the new offset.
    frames(1);
    EXPECT_FALSE(buttonFor(menu, 5)->isVisible()) << "the first row is now above the visible list";
    EXPECT_TRUE(buttonFor(menu, 10)->isVisible());
    const Vec2 hidden = centreOf(buttonFor(menu, 5));
    tap(hidden);
    EXPECT_FALSE(dialog()) << "a hidden button cannot be pressed";
}

TEST_F(ShopScene, TheWheelScrollsTheListOverItsRowsAndItsButtons) {
    waiting({5, 6, 7, 8, 9, 10});
    ShopLayer* list = openSection(ShopLayerBase::kRecipiItem);
    ASSERT_TRUE(list);
    ScrollViewEx* view = list->recipiView();
    // The opening offset, the top of the list: -660 for six rows.
    const float top = view->contentOffset().y;
    auto& touches = engine::Director::instance().touchDispatcher();
    // Both points are worked out while the list stands at its top. The loop puts it back there
    // before each turn, so each point keeps its target under the pointer.
    const std::pair<const char*, Vec2> pointers[] = {
        {"a row", centreOf(view)}, {"a buy button", centreOf(buttonFor(list->recipiMenu(), 5))}};
    for (const auto& [over, pointer] : pointers) {
        view->setContentOffset({0, top});
        EXPECT_TRUE(touches.wheel(pointer, -1)) << over;
        // A turn of -1 raises the offset by one step towards 0, which moves the view down the
        // list.
        EXPECT_FLOAT_EQ(view->contentOffset().y, top + engine::ScrollView::kWheelStep) << over;
    }
}

// ---- Furniture list ----

TEST_F(ShopScene, AtFirstLaunchEverythingButTheSixInstalledPiecesIsOnSale) {
    GameApp::writeFirstRunDefaults();
    std::vector<int> onSale;
    // Collected in rising order, the order in which the list must show them.
    for (int item = 0; item < ShopLayer::kKaguCount; ++item)
        if (item != 0 && item != 4 && item != 8 && item != 13 && item != 20 && item != 25)
            onSale.push_back(item);

    ShopLayer* list = openSection(ShopLayerBase::kDouguItem);
    ASSERT_TRUE(list);
    EXPECT_EQ(buttonTags(list->kaguMenu()), onSale);
    // 23 pieces are on sale, 20 more than the three that fit. A furniture row adds 200, not the
    // 220 of a recipe row, so here the bar's range of 4000 equals the extra height.
    EXPECT_EQ(list->kaguContainer()->contentSize().height, 630 + 20 * 200);
    auto* bar = list->childByTag<MyScrollSprite>(ShopLayer::kKaguScrollBarTag);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->range(), 4000);
    EXPECT_TRUE(list->kaguContainer()->isVisible());
    EXPECT_FLOAT_EQ(list->kaguView()->scaleX(), 1.0f);
}

TEST_F(ShopScene, ExactlyThreePiecesOnSaleNeedNoBar) {
    // A true flag takes a piece off sale. The first-run defaults are not written here, so 0, 1 and
    // 2 have no flag and remain.
    for (int item = 3; item < ShopLayer::kKaguCount; ++item)
        SaveData::saveBool(SaveData::kagulistKey(item), true);
    ShopLayer* list = openSection(ShopLayerBase::kDouguItem);
    ASSERT_TRUE(list);
    EXPECT_EQ(buttonTags(list->kaguMenu()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->kaguContainer()->contentSize().height, 630);
    EXPECT_FALSE(list->getChildByTag(ShopLayer::kKaguScrollBarTag));
}

// The real catalogue: oven 1 (time 10, popularity 1) is weaker than oven 2 (time 20, popularity 2).
TEST_F(ShopScene, BuyingAWeakerOvenLowersTheEffectsAndPutsTheStrongerBackOnSale) {
    GameApp::writeFirstRunDefaults();
    SaveData::saveInt(SaveData::kMoney, 1000000);
    // Names a recipe for slot 0, whose rate is compared before and after each purchase.
    SaveData::saveString(SaveData::makePanNameKey(0), "recipi0");
    const float startRate = PanCatalogue::returnMakePanTime(0);

    ShopLayer* list = openSection(ShopLayerBase::kDouguItem);
    ASSERT_TRUE(list);
    struct Step {
        int item;
        int time;
        int popularity;
        // The oven that the purchase replaces, which must return to the list.
        int backOnSale;
    };
    float lastRate = startRate;
    // The first-run oven is 0. Buying 2 puts 0 back on sale, then buying 1 puts 2 back, although 2
    // is the stronger: the latest purchase counts, not the best.
    for (const Step& step : {Step{2, 20, 2, 0}, Step{1, 10, 1, 2}}) {
        tap(centreOf(buttonFor(list->kaguMenu(), step.item)));
        ASSERT_TRUE(dialog());
        EXPECT_EQ(dialog()->dialogKind(), YesnoLayer::kBuyKaguKind);
        confirm();
        EXPECT_EQ(SaveData::loadInt(SaveData::kKamaFlagNum), step.item);
        // The effects of a new oven replace the old ones and are not added up: after ovens 2 and 1
        // the time is 10, not 30.
        EXPECT_EQ(SaveData::loadInt(SaveData::douguEffectNumberKey(1)), step.time) << "oven " << step.item;
        EXPECT_EQ(SaveData::loadInt(SaveData::douguEffectBuyNumberKey(1)), step.popularity);
        EXPECT_EQ(PanCatalogue::getShopRepTime(), step.popularity);
        const std::vector<int> tags = buttonTags(list->kaguMenu());
        EXPECT_EQ(tags.size(), 23u) << "the old oven took the new one's place in the list";
        EXPECT_EQ(std::count(tags.begin(), tags.end(), step.item), 0);
        EXPECT_EQ(std::count(tags.begin(), tags.end(), step.backOnSale), 1);
        const float rate = PanCatalogue::returnMakePanTime(0);
        // Despite its name returnMakePanTime gives a larger number for a faster oven, so the
        // better oven must raise it.
        if (step.item == 2) {
            EXPECT_GT(rate, lastRate) << "a better oven bakes faster";
        } else {
            EXPECT_LT(rate, lastRate) << "a weaker oven bakes slower";
        }
        // Makes the second step compare oven 1 with oven 2 and not with the oven at the start.
        lastRate = rate;
    }
}

TEST_F(ShopScene, AFurniturePurchaseOneCoinShortChangesNothing) {
    GameApp::writeFirstRunDefaults();
    SaveData::saveInt(SaveData::kMoney, 2999);  // oven 1 costs 3000
    ShopLayer* list = openSection(ShopLayerBase::kDouguItem);
    ASSERT_TRUE(list);
    const std::vector<int> before = buttonTags(list->kaguMenu());
    tap(centreOf(buttonFor(list->kaguMenu(), 1)));
    // The dialog opens even without enough money; the refusal comes only after yes is tapped.
    confirm();
    EXPECT_TRUE(noMoneyBannerShown());
    EXPECT_EQ(SaveData::loadInt(SaveData::kKamaFlagNum), 0);
    EXPECT_FALSE(SaveData::loadBool(SaveData::kagulistKey(1)));
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), 2999);
    EXPECT_EQ(buttonTags(list->kaguMenu()), before);
}

}  // namespace
