// The purchase dialogs: the money test, what a bought recipe or furnishing changes in the saved state, the
// furnishing card's arrows, and the not-enough-money banner.
#include <gtest/gtest.h>

#include "PopupWindow.h"
#include "ShopLayer.h"
#include "YesnoLayer.h"
#include "records_scene_fixture.h"

namespace {

// Purchases are run against a plain layer carrying the shop list's tag, so no real shop is built.
// A test writes the money and ownership flags, fills the dialog with a recipe or a furnishing,
// waits for the card and answers yes. The outcome is then read from SaveData and from the banner
// on the scene. The review request uses the same dialog class but sits directly on the scene, with
// no list beneath it.
class PurchaseDialog : public ListScene {
  protected:
    // A shop list stand-in under tag 1001 with the dialog on it.
    engine::Ptr<YesnoLayer> openOnList() {
        auto shopList = engine::Layer::create();
        scene_->addChild(shopList, 5, ShopLayer::kTag);
        engine::Ptr<YesnoLayer> dialog = YesnoLayer::create();
        shopList->addChild(dialog, YesnoLayer::kZOrder);
        return dialog;
    }
    bool noMoneyBannerShown() const { return scene_probes::noMoneyBannerShown(scene_.get()); }
};

struct RecipeBuy {
    const char* name;
    bool withBar;
    int shortBy;
};

class RecipePurchase : public PurchaseDialog, public ::testing::WithParamInterface<RecipeBuy> {};

TEST_P(RecipePurchase, ExactMoneyBuysTheRecipeAndOneShortChangesNothing) {
    const RecipeBuy& c = GetParam();
    useRecipeList(recipe(7, 40, 90, 2));  // costs 200
    // The bar is optional here: the third row buys without one, so the price must reach the saved
    // money even when no bar is there to show it.
    if (c.withBar) addBar();
    // With shortBy 0 the player holds 200 and ends with 0. With shortBy 1 the 199 must come
    // through untouched.
    SaveData::saveInt(SaveData::kMoney, 200 - c.shortBy);
    SaveData::saveBool(SaveData::recipiKey(7), true);
    engine::Ptr<YesnoLayer> dialog = openOnList();
    dialog->setTextAndImage2(7);
    seconds(0.5);
    ASSERT_EQ(dialog->dialogKind(), YesnoLayer::kBuyRecipiKind);
    EXPECT_EQ(dialog->selectData().money, 200) << "the recipe's price, not the bread's";
    dialog->yesAction();

    EXPECT_FALSE(dialog->parent()) << c.name << ": the dialog closes either way";
    const bool bought = c.shortBy == 0;
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), bought ? 0 : 200 - c.shortBy) << c.name;
    // A purchase moves two flags in opposite directions: panRecipiKey becomes true and recipiKey
    // false. A refused one has to leave both as they were, so they are checked together.
    EXPECT_EQ(SaveData::loadBool(SaveData::panRecipiKey(7)), bought) << c.name;
    EXPECT_EQ(SaveData::loadBool(SaveData::recipiKey(7)), !bought) << c.name;
    EXPECT_EQ(noMoneyBannerShown(), !bought) << c.name;
}

INSTANTIATE_TEST_SUITE_P(YesnoLayer, RecipePurchase,
                         ::testing::Values(RecipeBuy{"exact money", true, 0}, RecipeBuy{"one short", true, 1},
                                           RecipeBuy{"exact money without the bar", false, 0}));

class KaguPurchase : public PurchaseDialog {
  protected:
    void SetUp() override {
        PurchaseDialog::SetUp();
        addBar();
        // Counter 0 installed (time 4, popularity 1); counter 5 is better by 2 and slower by 3.
        useKaguList(kagu(0, 0, 50, 1, 4) + kagu(5, 0, 100, 3, 7) + kagu(6, 9, 10, 0, 0));
        // These four entries describe one installed counter and have to agree with item 0 in the
        // list. The effect keys are indexed by the kind of furnishing, not by the item, which is
        // why buying item 5 later changes index 0.
        SaveData::saveInt(SaveData::kDeskFlagNum, 0);
        SaveData::saveBool(SaveData::kagulistKey(0), true);
        SaveData::saveInt(SaveData::douguEffectNumberKey(0), 4);
        SaveData::saveInt(SaveData::douguEffectBuyNumberKey(0), 1);
    }
};

// One arrow stands for each point of difference: 3 - 1 gives two up arrows, and 7 - 4 gives three
// down arrows because a longer time is worse.
TEST_F(KaguPurchase, CardComparesTheItemWithTheInstalledOne) {
    engine::Ptr<YesnoLayer> dialog = openOnList();
    dialog->setKageTextAndImage(5);
    seconds(0.5);
    engine::Node* card = dialog->getChildByTag(YesnoLayer::kCardTag);
    EXPECT_EQ(countShowing(card, "anime-up003.png"), 2) << "popularity 3 against 1";
    EXPECT_EQ(countShowing(card, "anime-down003.png"), 3) << "time 7 against 4";
    EXPECT_TRUE(dialog->getChildByTag(YesnoLayer::kQuestionBoxTag)->isVisible());
}

TEST_F(KaguPurchase, ArrowsStopAtFiveWhereTheCardEnds) {
    // This list replaces the one from SetUp but keeps item 0 unchanged, so the saved effects still
    // match it. The differences are 19 and 26, both far past the five arrows allowed.
    useKaguList(kagu(0, 0, 50, 1, 4) + kagu(7, 0, 100, 20, 30));
    engine::Ptr<YesnoLayer> dialog = openOnList();
    dialog->setKageTextAndImage(7);
    seconds(0.5);
    engine::Node* card = dialog->getChildByTag(YesnoLayer::kCardTag);
    EXPECT_EQ(countShowing(card, "anime-up003.png"), 5) << "popularity 20 against 1";
    EXPECT_EQ(countShowing(card, "anime-down003.png"), 5) << "time 30 against 4";
}

TEST_F(KaguPurchase, BuyingReplacesTheInstalledPieceOfItsKind) {
    engine::Ptr<YesnoLayer> dialog = openOnList();
    dialog->setKageTextAndImage(5);
    seconds(0.5);
    dialog->yesAction();
    EXPECT_TRUE(SaveData::loadBool(SaveData::kagulistKey(5)));
    EXPECT_FALSE(SaveData::loadBool(SaveData::kagulistKey(0))) << "the old counter goes back on sale";
    EXPECT_EQ(SaveData::loadInt(SaveData::kDeskFlagNum), 5);
    EXPECT_EQ(SaveData::loadInt(SaveData::douguEffectNumberKey(0)), 7);
    EXPECT_EQ(SaveData::loadInt(SaveData::douguEffectBuyNumberKey(0)), 3);
    // The fixture's starting money less the price of 100 leaves 900.
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), 900);
    EXPECT_FALSE(noMoneyBannerShown());
}

// Old and new piece share one key here. A purchase clears the old flag and sets the new one, so
// the setting has to come last or the piece would end up unowned.
TEST_F(KaguPurchase, BuyingTheInstalledPieceAgainKeepsItInstalled) {
    engine::Ptr<YesnoLayer> dialog = openOnList();
    dialog->setKageTextAndImage(0);
    seconds(0.5);
    dialog->yesAction();
    EXPECT_TRUE(SaveData::loadBool(SaveData::kagulistKey(0)));
    EXPECT_EQ(SaveData::loadInt(SaveData::kDeskFlagNum), 0);
}

TEST_F(KaguPurchase, TooLittleMoneyOrAnUnknownKindLeavesTheFloorAsItWas) {
    // One less than the price of item 5, which costs 100.
    SaveData::saveInt(SaveData::kMoney, 99);
    engine::Ptr<YesnoLayer> dialog = openOnList();
    dialog->setKageTextAndImage(5);
    seconds(0.5);
    dialog->yesAction();
    EXPECT_TRUE(noMoneyBannerShown());
    EXPECT_FALSE(SaveData::loadBool(SaveData::kagulistKey(5)));
    EXPECT_EQ(SaveData::loadInt(SaveData::kDeskFlagNum), 0);
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), 99);

    engine::Ptr<YesnoLayer> odd = openOnList();
    // Item 6 costs 10, so the remaining 99 is enough and the purchase gets past the money test.
    // What stops it is its kind, 9, which has no place on the floor.
    odd->setKageTextAndImage(6);
    seconds(0.5);
    odd->yesAction();
    EXPECT_EQ(SaveData::loadInt(SaveData::kDeskFlagNum), 0) << "an item of kind 9 is installed nowhere";
    EXPECT_TRUE(logged("type 9"));
}

TEST_F(PurchaseDialog, ReviewRequestOpensTheStorePage) {
    engine::Ptr<YesnoLayer> dialog = YesnoLayer::create();
    scene_->addChild(dialog, YesnoLayer::kZOrder);
    dialog->showReviewWindow();
    // Unlike the card dialogs, whose menu exists but is hidden at first, this window has no menu
    // node at all until it has dropped in.
    EXPECT_FALSE(dialog->getChildByTag(YesnoLayer::kMenuTag)) << "no buttons while the window drops in";
    seconds(0.5);
    engine::Node* menu = dialog->getChildByTag(YesnoLayer::kMenuTag);
    ASSERT_TRUE(menu);
    tap(centreOf(menu->getChildByTag(0)));
    EXPECT_FALSE(dialog->parent());
    EXPECT_EQ(countCalls("controlAdfuriIcon2", 0), 1);
    // Counting the calls, instead of looking for one, also catches a tap that opens the store page
    // twice.
    int reviews = 0;
    for (const auto& call : NativeExt::NativeHeadlessBackend::recordedCalls())
        if (call.op == "showReviewPage") ++reviews;
    EXPECT_EQ(reviews, 1);
}

}  // namespace
