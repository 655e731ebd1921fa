// Prices the player cannot pay are faded in the real game, headless: the recipe and furniture lists' buy
// buttons and prices, and the lot dialog's price and yes button; they brighten when the money arrives, and
// a faded button still opens the card and the not-enough-money banner.
#include <gtest/gtest.h>

#include <string>

#include "AffordabilityTint.h"
#include "ButtleSelectLayer.h"
#include "InfomationLayer.h"
#include "ItemCatalogue.h"
#include "PopupWindow.h"
#include "SaveData.h"
#include "ShopLayer.h"
#include "YesnoLayer.h"
#include "engine/input/Menu.h"
#include "engine/scene/Label.h"
#include "game_session_fixture.h"

namespace {

constexpr std::uint8_t kFaded = AffordabilityTint::kUnaffordableOpacity;
constexpr std::uint8_t kBright = AffordabilityTint::kAffordableOpacity;

// Each test saves a balance, relaunches, opens a list or dialog by taps and reads node opacities.
// The balance is then changed in the store with the screen still open, so the tint has to follow
// the saved money without a rebuild.
class Affordability : public GameSession {
  protected:
    // A shop past its tutorials with this money, on the floor.
    void relaunchWith(int money, int level = 1) {
        // The store is written before the relaunch so that the restarted session finds these
        // values.
        SaveData::saveBool(SaveData::kTutorial1, true);
        SaveData::saveBool(SaveData::kTutorial2, true);
        SaveData::saveBool(SaveData::kTutorial3, true);
        SaveData::saveInt(SaveData::kLevel, level);
        SaveData::saveInt(SaveData::kMoney, money);
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(session_->relaunch());
        session_->wait(5);
    }
    void tapPath(const std::string& className, const std::string& path) {
        std::string error;
        ASSERT_TRUE(session_->tapNode(className, path, error)) << error;
    }
    // Opens the shop's recipe (0) or furniture (1) list.
    ShopLayer* openList(int section) {
        // The two taps go to different layers, and the wait between them gives the second layer
        // time to open before it is tapped.
        tapPath("InfomationLayer", "123/2");
        session_->wait(2);
        tapPath("ShopLayerBase", "19/" + std::to_string(section));
        session_->wait(2);
        // The result is null when no ShopLayer carries the tag, so callers assert it before use.
        return dynamic_cast<ShopLayer*>(sceneChild(ShopLayer::kTag));
    }
    // The first label under root that shows this text.
    static const engine::Node* labelShowing(const engine::Node* root, const std::string& text) {
        // The search is depth first and a parent is tested before its children. The text must
        // match whole, so looking for "140" does not stop at "1400".
        if (dynamic_cast<const engine::Label*>(root) && showsFrame(root, text)) return root;
        for (const auto& child : root->children())
            if (const engine::Node* found = labelShowing(child.get(), text)) return found;
        return nullptr;
    }
    // Compares both texts and image names, since shownContent lists either as a value. The node
    // itself is tried first, then its descendants.
    static bool showsFrame(const engine::Node* node, const std::string& frame) {
        for (const auto& shown : node->shownContent())
            if (shown.value == frame) return true;
        for (const auto& child : node->children())
            if (showsFrame(child.get(), frame)) return true;
        return false;
    }
    // Looks for the popup among the scene's direct children only, then searches inside it for the
    // picture.
    static bool noMoneyBannerShown() {
        for (const auto& child : scene()->children())
            if (dynamic_cast<PopupWindow*>(child.get()) && showsFrame(child.get(), "Popup-nomoney.png"))
                return true;
        return false;
    }
};

TEST_F(Affordability, ListButtonsAndPricesFollowTheMoney) {
    // Recipe 5 costs 140, the gas oven (item 1) 3000: with 2999 the recipe is bright, the oven faded.
    SaveData::saveBool(SaveData::recipiKey(5), true);
    // 2999 lies between the two prices and one below the oven's, so a single balance shows both
    // states.
    relaunchWith(2999);
    const ItemCatalogue::Catalogue& list = ItemCatalogue::shared();
    const int recipePrice = list.recipeOrBlank(5).price;
    const int ovenPrice = list.furnishingOrBlank(1).money;
    // The prices come from the catalogue; these checks make a changed price fail here rather than
    // as a puzzling opacity below.
    ASSERT_LE(recipePrice, 2999);
    ASSERT_EQ(ovenPrice, 3000);

    ShopLayer* shop = openList(0);
    ASSERT_TRUE(shop);
    engine::Node* recipeButton = shop->recipiMenu()->getChildByTag(5);
    ASSERT_TRUE(recipeButton);
    EXPECT_EQ(recipeButton->opacity(), kBright) << "140 is covered by 2999";
    tapPath("ShopLayer", "754/0");
    session_->wait(1);
    // openList starts again from the information bar, so the shop pointer is fetched anew rather
    // than kept from the recipe list.
    shop = openList(1);
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->kaguMenu());
    engine::Node* ovenButton = shop->kaguMenu()->getChildByTag(1);
    ASSERT_TRUE(ovenButton);
    EXPECT_EQ(ovenButton->opacity(), kFaded) << "3000 is not covered by 2999";
    // The search is confined to the list's container, so a 3000 shown elsewhere on the screen
    // cannot be taken for the price.
    const engine::Node* ovenPrice3000 = labelShowing(shop->kaguContainer(), std::to_string(ovenPrice));
    ASSERT_TRUE(ovenPrice3000);
    EXPECT_EQ(ovenPrice3000->opacity(), kFaded);

    // The money arrives while the list is open: the oven brightens in the next frame, and fades again
    // when the money goes.
    SaveData::saveInt(SaveData::kMoney, 3000);
    session_->frames(1);
    EXPECT_EQ(ovenButton->opacity(), kBright);
    EXPECT_EQ(ovenPrice3000->opacity(), kBright);
    // The same button pointer is read for all three balances, which shows that the existing node
    // is retinted in place.
    SaveData::saveInt(SaveData::kMoney, 10);
    session_->frames(1);
    EXPECT_EQ(ovenButton->opacity(), kFaded);
}

TEST_F(Affordability, ARecipeRowFadesBelowItsPrice) {
    SaveData::saveBool(SaveData::recipiKey(5), true);
    const int price = ItemCatalogue::shared().recipeOrBlank(5).price;
    // One below the price is the highest balance that must still fade the row; the second half of
    // the test adds the missing one.
    relaunchWith(price - 1);
    ShopLayer* shop = openList(0);
    ASSERT_TRUE(shop);
    engine::Node* button = shop->recipiMenu()->getChildByTag(5);
    const engine::Node* label = labelShowing(shop->recipiContainer(), std::to_string(price));
    ASSERT_TRUE(button);
    ASSERT_TRUE(label);
    EXPECT_EQ(button->opacity(), kFaded);
    EXPECT_EQ(label->opacity(), kFaded);
    SaveData::saveInt(SaveData::kMoney, price);
    session_->frames(1);
    EXPECT_EQ(button->opacity(), kBright) << "exactly the price is enough";
    EXPECT_EQ(label->opacity(), kBright);
}

TEST_F(Affordability, AFadedButtonStillOpensTheCardAndTheNoMoneyBanner) {
    relaunchWith(2999);
    ShopLayer* shop = openList(1);
    ASSERT_TRUE(shop);
    tapPath("ShopLayer", "2/1");
    session_->wait(2);
    YesnoLayer* card = nullptr;
    // Picks the purchase card by its type among the list's direct children; if there were several,
    // the last would be kept.
    for (const auto& child : shop->children())
        if (auto* dialog = dynamic_cast<YesnoLayer*>(child.get())) card = dialog;
    ASSERT_TRUE(card) << "the purchase card opened over the list";
    tapPath("YesnoLayer", "20/0");
    session_->frames(10);
    // The balance must be untouched: tapping yes with 2999 may show the banner but must not take a
    // payment.
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), 2999) << "nothing bought";
    EXPECT_TRUE(noMoneyBannerShown());
}

TEST_F(Affordability, TheLotDialogFadesItsPriceAndYesUntilTheMoneyCoversIt) {
    // The station lot costs 2000 a step.
    relaunchWith(1999, 10);
    tapPath("InfomationLayer", "123/1");
    session_->wait(2);
    tapPath("ButtleLayer", "102/0");
    session_->wait(1.5);
    // While it is open, the dialog holds the tag that the map had as the screen layer, so it is
    // looked up by that tag and confirmed by its type.
    auto* dialog = dynamic_cast<ButtleSelectLayer*>(sceneChild(InfomationLayer::kScreenLayerTag));
    ASSERT_TRUE(dialog);
    engine::Node* yes = dialog->getChildByTag(ButtleSelectLayer::kMenuTag)->getChildByTag(0);
    const engine::Node* price = labelShowing(dialog, "2000");
    ASSERT_TRUE(yes);
    ASSERT_TRUE(price);
    EXPECT_EQ(yes->opacity(), kFaded);
    EXPECT_EQ(price->opacity(), kFaded);
    // The dialog stays open while the money changes, so the same two nodes must brighten within
    // one frame.
    SaveData::saveInt(SaveData::kMoney, 2000);
    session_->frames(1);
    EXPECT_EQ(yes->opacity(), kBright);
    EXPECT_EQ(price->opacity(), kBright);
}

}  // namespace
