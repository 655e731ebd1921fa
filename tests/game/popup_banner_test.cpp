// Result banners: the background, row and sound of each type, how long each one stays, the trophy row
// selectors, the owned-recipe trophies, and how resting banners are sent off.
#include <vector>

#include "engine/scene/Label.h"
#include "engine/services/DeviceInfo.h"
#include "hud_fixture.h"
#include "scene_probes.h"

namespace {

using scene_probes::frameOf;

// Looks at the banner's direct children and needs the whole text to match, so "12" does not find a
// label reading "120".
bool hasLabel(const engine::Node* banner, const std::string& text) {
    for (const auto& child : banner->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->string() == text)
            return true;
    return false;
}

}  // namespace

class PopupBanner : public HudScene {
  protected:
    // A popup of the type on the screen layer, as most callers place it, badging the scene's bar.
    PopupWindow* show(int type, int a = 0, int b = 0, int c = 0, int tag = engine::Node::kInvalidTag) {
        // The bar is handed over before the type is set, because setting the type builds the
        // banner and badges the bar. Once the popup is added, the screen holds it; the raw pointer
        // returned is good for as long as the popup stays there.
        auto p = PopupWindow::create();
        p->setBadgeBar(bar_.get());
        p->setPopUpWindowtype(type, a, b, c);
        screen_->addChild(p, InfomationLayer::kPopupZOrder, tag);
        return p.get();
    }
    // Compares addresses without reading through p, so it can be asked about a popup that has
    // already left and been freed.
    bool onScreen(const PopupWindow* p) const {
        for (const auto& child : screen_->children())
            if (child.get() == p) return true;
        return false;
    }
};

TEST_F(PopupBanner, EachTypeHasItsBackgroundRowSoundAndWayOfLeaving) {
    struct Case {
        int type;
        const char* background;
        int row;
        const char* sound;
        double goneBy;  // seconds after which the popup has left its parent; 0: it stays
    };
    // The sums in goneBy are slide in, rest and leave. A sale banner slides for 0.35 s, rests 5 s
    // and needs 0.5 s to go, 5.85 s in all; the fading ones take 0.35 + 3 + 1.5 = 4.85 s.
    const Case cases[] = {
        {PopupWindow::kBreadSold, "PopUpWindow-bg.png", 1, "coin06.wav", 0.35 + 5 + 0.5},
        {PopupWindow::kLevelUp, "PopUpWindow-bg.png", 2, "4-006.mp3", 0},
        {PopupWindow::kNewRecipe, "PopUpWindow-bg.png", 1, "cursor33.wav", 0.35 + 3 + 1.5},
        {PopupWindow::kTrophy, "PopUpWindow-bg.png", 3, "cursor33.wav", 0},
        {PopupWindow::kNoMoney, "PopUpWindow-bg.png", 1, "Buza.mp3", 0.35 + 3 + 1.5},
        {PopupWindow::kDouguBought, "PopUpWindow-bg.png", 1, "cursor33.wav", 0.35 + 3 + 1.5},
        {PopupWindow::kRecipeForSale, "PopUpWindow-bg.png", 3, "cursor33.wav", 0},
        {PopupWindow::kNavigationUnlocked, "PopupWindow-bg2.png", 2, "on10.wav", 0},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        // Cleared for each case, or a type that played nothing would pass on the sound of the one
        // before.
        engine::Audio::resetRecord();
        PopupWindow* p = show(c.type, 120, 7);
        engine::Node* banner = bannerOf(p);
        ASSERT_TRUE(banner);
        EXPECT_EQ(frameOf(banner), c.background);
        EXPECT_EQ(rowOf(banner), c.row);
        EXPECT_EQ(engine::Audio::record().lastEffect, c.sound);
        const float w = engine::Director::instance().winSize().width;
        // On a screen 640 wide this is 320 - 640 = -320, one full width left of the middle.
        EXPECT_FLOAT_EQ(banner->position().x, w / 2 - w) << "starts outside the left edge";
        // Long enough for the slide to end and shorter than 3.35 s, when the first of the timed
        // banners starts to fade.
        seconds(2.5);
        EXPECT_FLOAT_EQ(banner->position().x, w / 2) << "slid in and settled in the middle";
        if (c.goneBy > 0) {
            // Brings the clock to 0.1 s before the end, and the next step to 0.1 s after it. For a
            // sale banner that is 2.5 + 3.25 = 5.75 s, then 5.95 s.
            seconds(c.goneBy - 2.5 - 0.1);
            EXPECT_TRUE(onScreen(p)) << "still leaving";
            seconds(0.2);
            EXPECT_FALSE(onScreen(p)) << "gone after " << c.goneBy << " s";
        } else {
            // 12.5 s after it was shown, well past the longest timed banner's 5.85 s.
            seconds(10);
            EXPECT_TRUE(onScreen(p)) << "stays until sent off";
            // A resting banner would keep its row taken, and the next case in that row would have
            // to wait for it instead of sliding in.
            p->removeFromParent();
        }
    }
}

TEST_F(PopupBanner, SaleBannerShowsMoneyAndExperience) {
    build();
    PopupWindow* p = show(PopupWindow::kBreadSold, 120, 7);
    engine::Node* banner = p->getChildByTag(PopupWindow::kTimedBannerTag);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(hasLabel(banner, "120"));
    EXPECT_TRUE(hasLabel(banner, "EXP:7"));
}

TEST_F(PopupBanner, AlertSoundsWhenANewRecipeOrToolBannerHasSlidIn) {
    build();
    for (int type : {PopupWindow::kNewRecipe, PopupWindow::kDouguBought}) {
        PopupWindow* p = show(type);
        // Just past the 0.35 s slide. The sound played on showing was cursor33.wav, so finding
        // 4-005.mp3 as the last effect means the alert came after it.
        seconds(0.4);
        EXPECT_EQ(engine::Audio::record().lastEffect, "4-005.mp3") << "type " << type;
        // Alone in its row, the next banner slides in at once.
        p->removeFromParent();
    }
}

TEST_F(PopupBanner, TrophyRowSelectors) {
    struct Case {
        int selector, row;
        double goneBy;  // 0: stays
    };
    // The selector goes in as the last number of the type call. The extra 0.5 s at the front is
    // the wait before the slide, so row 1 is gone after 5.35 s and row 2, which rests half a
    // second less, after 4.85 s.
    const Case cases[] = {{PopupWindow::kTrophyRow3Stays, 3, 0},
                          {PopupWindow::kTrophyRow4Stays, 4, 0},
                          {PopupWindow::kTrophyRow1Fades, 1, 0.5 + 0.35 + 3 + 1.5},
                          {PopupWindow::kTrophyRow2Fades, 2, 0.5 + 0.35 + 2.5 + 1.5}};
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE("selector " + std::to_string(c.selector));
        PopupWindow* p = show(PopupWindow::kTrophy, 0, 0, c.selector);
        engine::Node* banner = p->getChildByTag(PopupWindow::kTrophyBannerTag);
        ASSERT_TRUE(banner);
        EXPECT_EQ(rowOf(banner), c.row);
        const float x = banner->position().x;
        seconds(0.45);
        EXPECT_FLOAT_EQ(banner->position().x, x) << "waits half a second before sliding";
        if (c.goneBy > 0) {
            // For the row 1 selector 5.35 - 0.45 - 0.1 = 4.8 s more, which puts the two checks at
            // 5.25 s and 5.45 s.
            seconds(c.goneBy - 0.45 - 0.1);
            EXPECT_TRUE(onScreen(p));
            seconds(0.2);
            EXPECT_FALSE(onScreen(p));
        } else {
            seconds(8);
            EXPECT_TRUE(onScreen(p));
            p->removeFromParent();
        }
    }
    EXPECT_TRUE(SaveData::loadBool(SaveData::kPochi3)) << "a trophy shows the other menu's badge";
}

TEST_F(PopupBanner, OwningExactlyTenFiftyOrAHundredRecipesAwardsATrophy) {
    struct Case {
        int owned, trophy;  // -1: none
    };
    build();
    for (const Case c : {Case{9, -1}, Case{10, 4}, Case{11, -1}, Case{50, 12}, Case{100, 17}}) {
        SCOPED_TRACE(std::to_string(c.owned) + " recipes owned");
        // Recipes 117 to 119 are always marked as owned, to show that they do not count: with 9
        // owned 12 flags are set and no trophy is due, with 10 owned 13 are set and trophy 4 is.
        for (int r = 0; r <= 119; ++r) SaveData::saveBool(SaveData::panRecipiKey(r), r < c.owned || r >= 117);
        // Trophies from earlier rounds are taken back, so that a flag found set below was set by
        // this popup.
        for (int t = 0; t < 24; ++t) SaveData::saveBool(SaveData::trophyKey(t), false);
        PopupWindow* p = show(PopupWindow::kNewRecipe);
        engine::Node* trophy = p->getChildByTag(PopupWindow::kTrophyBannerTag);
        if (c.trophy < 0) {
            EXPECT_FALSE(trophy);
            // 4, 12 and 17 are the trophies for 10, 50 and 100 recipes; a count next to a
            // threshold, such as 9 or 11, must award none of them.
            for (int t : {4, 12, 17}) EXPECT_FALSE(SaveData::loadBool(SaveData::trophyKey(t)));
        } else {
            EXPECT_TRUE(SaveData::loadBool(SaveData::trophyKey(c.trophy)));
            ASSERT_TRUE(trophy) << "a trophy banner in the same popup";
            EXPECT_EQ(rowOf(trophy), 2) << "under the recipe banner";
        }
        p->removeFromParent();
    }
}

TEST_F(PopupBanner, EndOfASaleBannerSendsOffRestingBanners) {
    build();
    // The first three popups carry the tags that the end of a sale banner clears away. The fourth
    // is a trophy too, but under tag 77, which shows that the choice goes by tag and not by type.
    PopupWindow* level = show(PopupWindow::kLevelUp, 0, 0, 0, InfomationLayer::kLevelPopupTag);
    PopupWindow* forSale = show(PopupWindow::kRecipeForSale, 0, 0, 0, InfomationLayer::kRecipePopupTag);
    PopupWindow* trophy = show(PopupWindow::kTrophy, 0, 0, 1, InfomationLayer::kSecondTrophyPopupTag);
    PopupWindow* other = show(PopupWindow::kTrophy, 0, 0, 0, 77);
    seconds(1);
    PopupWindow* sale = show(PopupWindow::kBreadSold, 10, 3);
    // The sale banner slides for 0.35 s and rests for 5 s, so the sending off is due at 5.35 s.
    // The checks stand on either side of it, at 5.2 s and 5.5 s.
    seconds(5.2);
    EXPECT_TRUE(onScreen(level)) << "resting until the sale banner's five seconds are over";
    seconds(0.3);
    // The tag stops finding the popup as soon as it starts to leave, while the popup itself still
    // moves. A lookup by that tag therefore does not take a departing banner for a resting one.
    EXPECT_FALSE(screen_->getChildByTag(InfomationLayer::kLevelPopupTag)) << "on its way out";
    EXPECT_GT(level->position().y, 0) << "flying up";
    seconds(1.5);
    for (PopupWindow* gone : {level, forSale, trophy, sale}) EXPECT_FALSE(onScreen(gone));
    EXPECT_TRUE(onScreen(other)) << "other tags are left alone";
}

TEST_F(PopupBanner, PushedAsideBannerMovesRightThenGoes) {
    build();
    PopupWindow* p = show(PopupWindow::kLevelUp);
    seconds(0.5);
    // The checks that follow fall 0.9 s, 1.5 s and 2.1 s after this call: still waiting, moving
    // right, gone.
    p->removeLevelPopup3();
    seconds(0.9);
    EXPECT_EQ(p->position().x, 0) << "waits a second";
    seconds(0.6);
    EXPECT_GT(p->position().x, 0);
    seconds(0.6);
    EXPECT_FALSE(onScreen(p));
}

TEST_F(PopupBanner, DirectBuilders) {
    // Japanese play: the map's banners read in the language played.
    engine::DeviceInfo::setLanguageOverride("ja");
    // Goes with the language override and comes before the scene and the banners are built, since
    // their texts are made at that time.
    Localize::reset();
    build();
    auto recipe = PopupWindow::create();
    recipe->setGetRecipi("PopUpWindow-bg.png", 42, "メロンパン");
    screen_->addChild(recipe, InfomationLayer::kPopupZOrder, InfomationLayer::kLevelPopupTag);
    engine::Node* banner = recipe->getChildByTag(PopupWindow::kRecipeBannerTag);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(hasLabel(banner, "レシピ42(メロンパン)を手に入れました。"));
    EXPECT_EQ(rowOf(banner), 1);
    EXPECT_EQ(engine::Audio::record().lastEffect, "cursor33.wav");

    auto exp = PopupWindow::create();
    exp->addExpUpAction(30);
    // The popup has the same tag on the screen as its banner has inside the popup. The lookup on
    // exp finds the banner, the later one on screen_ finds the popup.
    screen_->addChild(exp, InfomationLayer::kPopupZOrder, PopupWindow::kTimedBannerTag);
    engine::Node* expBanner = exp->getChildByTag(PopupWindow::kTimedBannerTag);
    ASSERT_TRUE(expBanner);
    EXPECT_TRUE(hasLabel(expBanner, "EXP:30 手に入れた！"));
    // Relies on the icon circle being the first child of the banner; adding another child before
    // it would break this check.
    EXPECT_EQ(frameOf(expBanner->children().front().get()), "PopUp-up000.png")
        << "the experience banner's icon circle shows the level-up arrow";

    // The recipe popup's whole 4.85 s and a margin of 0.1 s. Its going also frees row 1 for the
    // experience banner.
    seconds(0.35 + 3 + 1.5 + 0.1);
    EXPECT_FALSE(screen_->getChildByTag(InfomationLayer::kLevelPopupTag)) << "the faded recipe popup is gone";
    // The experience banner waited in row 1 behind the recipe banner, then ran its own timer.
    seconds(0.35 + 5 + 0.5 + 0.2);
    EXPECT_FALSE(screen_->getChildByTag(PopupWindow::kTimedBannerTag))
        << "the experience popup left on its timer";
    engine::DeviceInfo::setLanguageOverride("");
    Localize::reset();
}

// A banner that has faded out takes its popup with it: an empty popup left behind under tag 454 would keep
// every later level-up banner off that screen.
TEST_F(PopupBanner, FadedPopupNoLongerBlocksTheLevelUpBanner) {
    // One point short of 40: the single point added later is what raises the level and calls for
    // the banner.
    SaveData::saveInt(SaveData::kExp, 39);
    build();
    auto recipe = PopupWindow::create();
    recipe->setGetRecipi("PopUpWindow-bg.png", 3, "食パン");
    screen_->addChild(recipe, InfomationLayer::kPopupZOrder, InfomationLayer::kLevelPopupTag);
    // Outlasts the recipe popup's 4.85 s, so its tag is free again when the point is added.
    seconds(5);
    bar_->caluPoint(1);
    seconds(0.5);
    PopupWindow* level = popup(screen_.get(), InfomationLayer::kLevelPopupTag);
    ASSERT_TRUE(level);
    // The row tells the two apart, as both use the same tag: a recipe banner sits in row 1, a
    // level-up banner in row 2.
    EXPECT_EQ(rowOf(bannerOf(level)), 2) << "the level-up banner";
}

// One purchase on the map can award several trophies at once, each in its own popup in the same row: they
// take the row one after another, in the order they were awarded, and every one of them is seen.
TEST_F(PopupBanner, BannersOfOneRowTakeItInTurn) {
    build();
    const float w = engine::Director::instance().winSize().width;
    std::vector<PopupWindow*> trophies;
    // All three share one tag, so a lookup by tag could not tell them apart; the test follows them
    // by pointer.
    for (int i = 0; i < 3; ++i)
        trophies.push_back(show(PopupWindow::kTrophy, 0, 0, PopupWindow::kTrophyRow1Fades,
                                InfomationLayer::kRecipePopupTag));
    // A different type that also uses row 1, shown last, so it has to queue behind the trophies.
    PopupWindow* noMoney = show(PopupWindow::kNoMoney);
    std::vector<PopupWindow*> order = trophies;
    order.push_back(noMoney);
    std::vector<bool> seen(order.size(), false);
    std::vector<size_t> seenOrder;
    // 25 seconds of frames. Three trophies at 5.35 s and the last banner at 4.85 s need 20.9 s
    // when they follow one another.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        frames(1);
        int inRow = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            // onScreen has to be asked first: a popup that has left may be freed, and the rest of
            // the condition reads through its pointer.
            if (!onScreen(order[i]) || order[i]->children().empty()) continue;
            const engine::Node* banner = order[i]->children().front().get();
            const engine::Rect box = banner->worldBoundingBox();
            // A banner counts as in the row if part of it lies within the screen's width and it is
            // not fully transparent, so those waiting outside the left edge do not count.
            if (box.maxX() > 0 && box.minX() < w && banner->opacity() > 0) ++inRow;
            // A banner rests in the middle for many frames; seen lets the first of them through,
            // so each popup enters the order once.
            if (banner->position().x == w / 2 && !seen[i]) {
                seen[i] = true;
                seenOrder.push_back(i);
            }
        }
        ASSERT_LE(inRow, 1) << "two banners share row 1 at frame " << frame;
    }
    EXPECT_EQ(seenOrder, (std::vector<size_t>{0, 1, 2, 3})) << "each banner shown, in the order awarded";
}

TEST_F(PopupBanner, UnknownTypeBuildsNothing) {
    build();
    engine::Audio::resetRecord();
    // One number below the types, one just past kSaveNotKept and one far beyond.
    for (int type : {-1, PopupWindow::kSaveNotKept + 1, 99})
        EXPECT_EQ(show(type)->childrenCount(), 0) << "type " << type;
    EXPECT_EQ(engine::Audio::record().effectsPlayed, 0);
}

TEST_F(PopupBanner, WithoutABarShowingOrHandedTheBadgeIsSkipped) {
    build();
    // No bar handed: the bar of the scene is not badged.
    for (int type : {PopupWindow::kTrophy, PopupWindow::kRecipeForSale, PopupWindow::kNavigationUnlocked}) {
        // Built by hand because show() would hand over the bar.
        auto p = PopupWindow::create();
        p->setPopUpWindowtype(type, 0, 0, 0);
        screen_->addChild(p, InfomationLayer::kPopupZOrder);
    }
    // The bar handed no longer shows.
    bar_->removeFromParent();
    show(PopupWindow::kTrophy);
    show(PopupWindow::kRecipeForSale);
    show(PopupWindow::kNavigationUnlocked);
    // Checked once for both groups, so neither a popup without a bar nor one with a removed bar
    // may have set a flag. With a bar in the scene, a trophy does set kPochi3.
    EXPECT_FALSE(SaveData::loadBool(SaveData::kPochi1));
    EXPECT_FALSE(SaveData::loadBool(SaveData::kPochi2));
    EXPECT_FALSE(SaveData::loadBool(SaveData::kPochi3));
}
