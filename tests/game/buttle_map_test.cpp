// The store-expansion map and its dialog in the real game, headless, played by taps: the first visit with
// its tutorial, opening and expanding stores, the money test, the rewards, the trophies in their order, and
// the country button that appears when the town is full.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ButtleLayer.h"
#include "ButtleMapLocks.h"
#include "ButtleSelectLayer.h"
#include "ButtleSpots.h"
#include "InfomationLayer.h"
#include "Localize.h"
#include "PopupWindow.h"
#include "SaveData.h"
#include "TutorialWindow.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/services/Audio.h"
#include "game_session_fixture.h"
#include "scene_probes.h"

namespace {

using scene_probes::frameOf;
using scene_probes::showsImage;

constexpr engine::Vec2 kMapNavigationButton{240, 140};
// Spot 0, the station lot: 2000 a step, paying 10 experience, then recipes 71 and 72.
constexpr int kStationLot = 0;
// Three steps complete the lot, so 3 * 2000 = 6000 buys it out exactly and 1999 buys nothing.
constexpr int kStationPrice = 2000;

// Drives the map through its own buttons and reads the results from the saved store and the scene
// tree. The lookups go back to the running scene on every call, because the map and its dialog
// swap tags as the dialog opens and closes and a relaunch replaces the layers.
class ButtleMap : public GameSession {
  protected:
    // Relaunches a level-10 shop with this money and these spot levels, and opens the map by its button.
    void openMap(int money, std::initializer_list<std::pair<int, int>> levels, bool tutorialSeen = true) {
        // Everything is saved before the relaunch, since the restarted session has to start from
        // it. With tutorialSeen false the map opens under its tutorial, which must be dismissed
        // before other taps.
        SaveData::saveBool(SaveData::kTutorial1, true);
        SaveData::saveBool(SaveData::kTutorial3, tutorialSeen);
        SaveData::saveInt(SaveData::kLevel, 10);
        SaveData::saveInt(SaveData::kMoney, money);
        // Spots not named here keep the level already in the store, so an empty list reopens the
        // map as it was left. Pairs are saved in order, so a later pair for the same spot wins.
        for (auto [spot, level] : levels) SaveData::saveInt(SaveData::mapIconKey(spot), level);
        ASSERT_TRUE(session_->relaunch());
        session_->wait(5);
        tapOn(kMapNavigationButton);
        session_->wait(1.5);
        ASSERT_TRUE(map()) << "the map replaced the floor";
    }
    static void setLevels(int first, int last, int level) {
        for (int spot = first; spot <= last; ++spot) SaveData::saveInt(SaveData::mapIconKey(spot), level);
    }

    // An open dialog takes over the screen layer tag and the map moves to kDialogOpenTag. That tag
    // is therefore tried first; with no dialog open the map is found under the usual one. The
    // result is null when neither tag holds a map.
    static ButtleLayer* map() {
        if (auto* open = dynamic_cast<ButtleLayer*>(sceneChild(ButtleLayer::kDialogOpenTag))) return open;
        return dynamic_cast<ButtleLayer*>(sceneChild(InfomationLayer::kScreenLayerTag));
    }
    // The tag is shared with the map, so the cast decides: it gives null whenever the map itself
    // holds the tag, which is how the tests check that the dialog has closed.
    static ButtleSelectLayer* dialog() {
        return dynamic_cast<ButtleSelectLayer*>(sceneChild(InfomationLayer::kScreenLayerTag));
    }
    static engine::Node* mapNode(int index) { return map()->getChildByTag(ButtleLayer::kMapTags[index]); }
    static engine::MenuItemSprite* switchButton(int item) {
        engine::Node* menu = map()->getChildByTag(ButtleLayer::kSwitchMenuTag);
        return menu->childByTag<engine::MenuItemSprite>(item);
    }

    // Taps a spot's button on the map being shown and waits for the dialog to fill.
    void tapSpot(int spot, int mapIndex = 0) {
        engine::Node* menu = map()->getChildByTag(ButtleLayer::kSpotMenuTags[mapIndex]);
        tapNode(menu->getChildByTag(spot));
        session_->wait(1);
    }
    // Item numbers depend on the spot: an incomplete one has yes at 0 and back at 1, a complete
    // one has back at 0. Gives null when there is no dialog or no such item.
    engine::Node* dialogButton(int item) const {
        engine::Node* menu = dialog() ? dialog()->getChildByTag(ButtleSelectLayer::kMenuTag) : nullptr;
        return menu ? menu->getChildByTag(item) : nullptr;
    }
    void tapYes() {
        tapNode(dialogButton(0));
        session_->wait(1);
    }
    // Fits only a spot that can still be expanded. On a complete spot item 1 is no longer back, so
    // those tests tap item 0 themselves.
    void tapBack() {
        tapNode(dialogButton(1));
        session_->wait(1);
    }
    // Both type and tag are checked, and only direct children of the dialog count. A dialog must
    // be open when this is called.
    static int popupsTagged(int tag) {
        int n = 0;
        for (const auto& child : dialog()->children())
            if (dynamic_cast<PopupWindow*>(child.get()) && child->tag() == tag) ++n;
        return n;
    }
};

TEST_F(ButtleMap, FirstVisitShowsTheTutorialThenNineEmptyLotsAndNoOtherMap) {
    // The badge flag is set beforehand so that finding it false afterwards proves that opening the
    // map cleared it.
    SaveData::saveBool(SaveData::kPochi1, true);
    openMap(0, {{9, 1}}, false);
    EXPECT_FALSE(SaveData::loadBool(SaveData::kPochi1)) << "the map's badge is cleared on opening";
    InfomationLayer* bar = InfomationLayer::runningBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getChildByTag(InfomationLayer::kExpansionBadgeTag)->opacity(), 0)
        << "the badge on the bar's map button goes out";
    EXPECT_FALSE(bar->getChildByTag(InfomationLayer::kMenuTag)->isVisible())
        << "the bar's buttons hide under the tutorial";
    // The tutorial is found by type among the map's direct children; its single tap on item 0 is
    // what must set kTutorial3.
    TutorialWindow* tutorial = nullptr;
    for (const auto& child : map()->children())
        if (auto* window = dynamic_cast<TutorialWindow*>(child.get())) tutorial = window;
    ASSERT_TRUE(tutorial) << "the map tutorial on the first visit";
    session_->wait(2);
    tapNode(tutorial->getChildByTag(TutorialWindow::kMenuTag)->getChildByTag(0));
    session_->wait(1);
    EXPECT_TRUE(SaveData::loadBool(SaveData::kTutorial3));

    engine::Node* town = mapNode(0);
    // Spots 0 to 8 are the lots that can be bought and start empty, each with a sign tagged by its
    // own number plus an offset. For spot 3 the frame is "tizu-3-empty000.png". Spot 9 starts with
    // a house and no sign, so it is checked apart.
    for (int spot = 0; spot <= 8; ++spot) {
        EXPECT_EQ(frameOf(town->getChildByTag(spot)), "tizu-" + std::to_string(spot) + "-empty000.png");
        EXPECT_TRUE(town->getChildByTag(spot + ButtleLayer::kSignTagOffset)) << "sign on lot " << spot;
    }
    EXPECT_EQ(frameOf(town->getChildByTag(9)), "tizu-9-house000.png") << "the player's own shop";
    EXPECT_FALSE(town->getChildByTag(9 + ButtleLayer::kSignTagOffset));
    EXPECT_FALSE(switchButton(ButtleLayer::kCountryButton)->isVisible());
    EXPECT_FALSE(switchButton(ButtleLayer::kWorldButton)->isVisible());
    EXPECT_TRUE(InfomationLayer::runningBar()->getChildByTag(InfomationLayer::kMenuTag)->isVisible())
        << "the bar's buttons are back after the tutorial";
}

TEST_F(ButtleMap, OpeningTheLastTownLotRevealsTheCountryButtonOnceTheDialogCloses) {
    // Spots 0 to 7 and 9 have stores and only 8 is empty, so a single purchase fills all ten town
    // spots.
    setLevels(0, 7, 1);
    openMap(10'000, {{8, 0}, {9, 1}});
    tapSpot(8);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(map()->tag(), ButtleLayer::kDialogOpenTag) << "the map steps aside while the dialog is open";
    EXPECT_FALSE(InfomationLayer::runningBar()->getChildByTag(InfomationLayer::kMenuTag)->isVisible());
    tapYes();
    EXPECT_EQ(SaveData::loadInt(SaveData::mapIconKey(8)), 1);
    EXPECT_TRUE(SaveData::loadBool(SaveData::trophyKey(6)));
    EXPECT_EQ(frameOf(mapNode(0)->getChildByTag(8)), "tizu-8-house000.png") << "the lot got its house";
    EXPECT_FALSE(mapNode(0)->getChildByTag(8 + ButtleLayer::kSignTagOffset));
    EXPECT_FALSE(switchButton(ButtleLayer::kCountryButton)->isVisible()) << "not while the dialog is open";

    // The record is cleared just before closing, so the effect read below can only come from the
    // closing itself and not from the purchase.
    engine::Audio::resetRecord();
    tapBack();
    EXPECT_FALSE(dialog());
    EXPECT_EQ(map()->tag(), InfomationLayer::kScreenLayerTag);
    EXPECT_TRUE(InfomationLayer::runningBar()->getChildByTag(InfomationLayer::kMenuTag)->isVisible());
    engine::MenuItemSprite* country = switchButton(ButtleLayer::kCountryButton);
    EXPECT_TRUE(country->isVisible());
    EXPECT_TRUE(country->getChildByTag(ButtleLayer::kNewMarkTag)) << "the new mark";
    EXPECT_EQ(engine::Audio::record().lastEffect, "aram2.mp3") << "the map event sound";
    EXPECT_FALSE(switchButton(ButtleLayer::kWorldButton)->isVisible());

    // Another dialog closing reveals nothing again; a later visit shows the button plainly.
    tapSpot(8);
    engine::Audio::resetRecord();
    tapBack();
    EXPECT_NE(engine::Audio::record().lastEffect, "aram2.mp3");
    // No levels are passed, so the purchase made above carries over through the relaunch and the
    // button is there from the start, without the new mark.
    openMap(10'000, {});
    EXPECT_TRUE(switchButton(ButtleLayer::kCountryButton)->isVisible());
    EXPECT_FALSE(switchButton(ButtleLayer::kCountryButton)->getChildByTag(ButtleLayer::kNewMarkTag));

    // The country button shows the country map and its spots; pressing it again does nothing.
    tapNode(switchButton(ButtleLayer::kCountryButton));
    session_->wait(1);
    EXPECT_EQ(map()->currentMap(), 1);
    EXPECT_TRUE(mapNode(1)->isVisible());
    EXPECT_FALSE(mapNode(0)->isVisible());
    EXPECT_TRUE(map()->getChildByTag(ButtleLayer::kSpotMenuTags[1])->isVisible());
    EXPECT_FALSE(map()->getChildByTag(ButtleLayer::kSpotMenuTags[0])->isVisible());
    // Counting from zero shows that pressing the button of the current map plays no sound at all.
    engine::Audio::resetRecord();
    tapNode(switchButton(ButtleLayer::kCountryButton));
    EXPECT_EQ(engine::Audio::record().effectsPlayed, 0) << "the map already shown";
    tapSpot(10, 1);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->spot(), 10) << "country buttons carry their spot number";
}

TEST_F(ButtleMap, ThreePurchasesTakeASpotFromEmptyToComplete) {
    // The money covers exactly three steps. The balance goes 6000, 4000, 2000, 0 while the level
    // goes 0, 1, 2, 3, and the dialog stays open throughout.
    openMap(3 * kStationPrice, {{kStationLot, 0}, {9, 1}});
    tapSpot(kStationLot);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->cost(), kStationPrice);
    EXPECT_EQ(dialog()->experienceReward(), 10);
    tapYes();
    EXPECT_EQ(popupsTagged(ButtleSelectLayer::kExpPopupTag), 1) << "the experience popup";
    // After each purchase the same dialog offers the next step: first the experience, then recipe
    // 71 at level 1, then recipe 72 at level 2.
    EXPECT_EQ(dialog()->recipeReward(), 71) << "rebuilt for level 1";
    tapYes();
    EXPECT_TRUE(SaveData::loadBool(SaveData::panRecipiKey(71)));
    EXPECT_EQ(popupsTagged(ButtleSelectLayer::kRecipePopupTag), 1) << "the recipe popup";
    tapYes();
    EXPECT_TRUE(SaveData::loadBool(SaveData::panRecipiKey(72)));

    EXPECT_EQ(SaveData::loadInt(SaveData::mapIconKey(kStationLot)), 3);
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), 0) << "exactly three prices were paid";
    ButtleSelectLayer* d = dialog();
    engine::Node* mark = nullptr;
    // The board is searched for by hand because a popup may carry the same tag, and a plain lookup
    // by tag could return that popup instead.
    for (const auto& child : d->children())
        if (child->tag() == ButtleSelectLayer::kBoardTag && !dynamic_cast<PopupWindow*>(child.get()))
            mark = child->getChildByTag(ButtleSelectLayer::kCompleteMarkTag);
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->isVisible()) << "the complete mark";
    EXPECT_FALSE(d->getChildByTag(ButtleSelectLayer::kTextWindowTag)->isVisible()) << "no question or price";
    engine::Node* menu = d->getChildByTag(ButtleSelectLayer::kMenuTag);
    // With nothing left to buy, yes is gone and the items are numbered anew, so back is now item
    // 0.
    ASSERT_EQ(menu->childrenCount(), 2u) << "back and introduction only";
    EXPECT_FLOAT_EQ(menu->getChildByTag(0)->position().x, 320) << "the back button is centred";

    // A fourth press has nothing to buy: the complete spot stays as it is.
    engine::Audio::resetRecord();
    // Item 0 was yes during the purchases, so this tap also shows that it no longer buys: the
    // dialog closes and the level stays 3.
    tapNode(menu->getChildByTag(0));
    session_->wait(1);
    EXPECT_FALSE(dialog()) << "back closes the dialog";
    EXPECT_EQ(SaveData::loadInt(SaveData::mapIconKey(kStationLot)), 3);
}

TEST_F(ButtleMap, TheBarOverTheMapHidesItsButtonsForTheDialogAndCountsItsPurchase) {
    openMap(3 * kStationPrice, {{kStationLot, 0}, {9, 1}});
    InfomationLayer* bar = InfomationLayer::runningBar();
    ASSERT_TRUE(bar);
    const engine::Node* buttons = bar->getChildByTag(InfomationLayer::kMenuTag);
    // The buttons must be seen visible first, or finding them hidden under the dialog would prove
    // nothing. The node pointer is kept through the whole test, as the bar stays while the dialog
    // comes and goes.
    ASSERT_TRUE(buttons && buttons->isVisible());
    tapSpot(kStationLot);
    EXPECT_FALSE(buttons->isVisible()) << "hidden while the dialog is open";
    tapYes();
    // The shown amount runs down gradually, so the text is read only after a wait: 6000 less one
    // step of 2000 gives 4000.
    session_->wait(3);
    EXPECT_EQ(scene_probes::moneyText(bar), std::to_string(2 * kStationPrice)) << "the price counted down";
    tapBack();
    EXPECT_TRUE(buttons->isVisible()) << "back once the dialog has closed";
}

TEST_F(ButtleMap, ASecondExperienceBannerSendsTheFirstAway) {
    // Spot 1 pays experience for its first two steps.
    openMap(100000, {});
    tapSpot(1);
    tapYes();
    ASSERT_EQ(popupsTagged(ButtleSelectLayer::kExpPopupTag), 1);
    tapYes();
    EXPECT_EQ(popupsTagged(ButtleSelectLayer::kExpPopupTag), 1) << "only the newest banner rests in its row";
    int banners = 0;
    // This counts popups whatever their tag, so a first banner that had lost its tag but was still
    // a child of the dialog would be noticed here, though not by popupsTagged. Each match adds 1.
    for (const auto& child : dialog()->children())
        banners += dynamic_cast<PopupWindow*>(child.get()) != nullptr;
    EXPECT_EQ(banners, 1) << "the first one has flown off and gone";
}

TEST_F(ButtleMap, TooLittleMoneyShowsTheBannerAndChangesNothing) {
    // 1999 is one below the price, the highest balance that must be refused.
    openMap(kStationPrice - 1, {{kStationLot, 0}, {9, 1}});
    tapSpot(kStationLot);
    tapYes();
    EXPECT_EQ(SaveData::loadInt(SaveData::mapIconKey(kStationLot)), 0);
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), kStationPrice - 1);
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 0);
    bool banner = false;
    // This banner hangs on the running scene and not on the dialog, so popupsTagged would not see
    // it.
    for (const auto& child : engine::Director::instance().runningScene()->children())
        if (dynamic_cast<PopupWindow*>(child.get())) banner = true;
    EXPECT_TRUE(banner) << "the not-enough-money banner in the running scene";
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->cost(), kStationPrice) << "the dialog is unchanged";
    EXPECT_TRUE(dialogButton(0)) << "yes is still offered";
}

// Each case sets the map one purchase short of a goal, buys that step by taps and compares the
// seven expansion trophies with the expected ones. All cases share one store, so each must reset
// what the previous one left.
TEST_F(ButtleMap, EachExpansionTrophyComesOnceWhenItsStepIsBought) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> levels;  // (spot, level); later pairs win
        int spot;
        std::vector<int> trophies;  // newly won, in the order announced
        std::vector<int> alreadyWon;
    };
    // Both ends are included: range(0, 8, 1) gives nine pairs.
    auto range = [](int first, int last, int level) {
        std::vector<std::pair<int, int>> out;
        for (int s = first; s <= last; ++s) out.push_back({s, level});
        return out;
    };
    // The first list is taken by value, so the pairs are appended to a copy. What b holds comes
    // last and therefore overrides: join(range(0, 8, 1), {{8, 0}, {9, 1}}) leaves spot 8 empty.
    auto join = [](std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Buying raises the chosen spot by one level. In "last town store complete" spot 8 goes from 2
    // to 3 and trophy 14 is due although the own shop, spot 9, is only at level 1. In the case
    // owed both, spot 0 goes from 2 to 3 with trophy 6 not yet won, so 6 and 14 come from one
    // purchase.
    const std::vector<Case> cases = {
        {"own shop to level 3 counts only for its own trophy", join(range(0, 8, 2), {{9, 2}}), 9, {5}, {6}},
        {"last town lot opened", join(range(0, 8, 1), {{8, 0}, {9, 1}}), 8, {6}, {}},
        {"last town store complete", join(range(0, 8, 3), {{8, 2}, {9, 1}}), 8, {14}, {6}},
        {"a saved game owed both town trophies gets both, in order",
         join(range(0, 8, 3), {{0, 2}, {9, 1}}),
         0,
         {6, 14},
         {}},
        {"last country lot", join(range(0, 9, 1), join(range(10, 19, 1), {{19, 0}})), 19, {11}, {6}},
        {"last country store complete",
         join(range(0, 9, 1), join(range(10, 19, 3), {{12, 2}})),
         12,
         {16},
         {6, 11}},
        {"a saved game owed both country trophies gets both, in order",
         join(range(0, 9, 1), join(range(10, 19, 3), {{10, 2}})),
         10,
         {11, 16},
         {6}},
        {"last world lot", join(range(0, 19, 1), join(range(20, 31, 1), {{31, 0}})), 31, {13}, {6, 11}},
        {"last world store complete",
         join(range(0, 19, 1), join(range(20, 31, 3), {{20, 2}})),
         20,
         {19},
         {6, 11, 13}},
        {"a saved game owed both world trophies gets both, in order",
         join(range(0, 19, 1), join(range(20, 31, 3), {{20, 2}})),
         20,
         {13, 19},
         {6, 11}},
    };
    const int expansionTrophies[] = {5, 6, 11, 13, 14, 16, 19};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trophies are cleared before the ones already won are set, and all 32 spots are
        // emptied before the case's levels go in; otherwise the stores and trophies of the case
        // before would count.
        for (int t : expansionTrophies) SaveData::saveBool(SaveData::trophyKey(t), false);
        for (int t : c.alreadyWon) SaveData::saveBool(SaveData::trophyKey(t), true);
        setLevels(0, 31, 0);
        for (auto [spot, level] : c.levels) SaveData::saveInt(SaveData::mapIconKey(spot), level);
        openMap(1'000'000, {});
        // Spots 0 to 9 are on map 0, 10 to 19 on map 1 and 20 to 31 on map 2. For spot 31 both
        // switch buttons are tapped, the country first and then the world.
        const int mapIndex = c.spot >= 20 ? 2 : c.spot >= 10 ? 1 : 0;
        if (mapIndex >= 1) tapNode(switchButton(ButtleLayer::kCountryButton));
        if (mapIndex == 2) tapNode(switchButton(ButtleLayer::kWorldButton));
        session_->wait(1);
        ASSERT_EQ(map()->currentMap(), mapIndex);
        tapSpot(c.spot, mapIndex);
        ASSERT_TRUE(dialog());
        tapYes();
        // All seven are checked, not just the new ones, so a trophy given too early or an earlier
        // one lost also fails. Expected is the union of the newly won and those already won.
        for (int t : expansionTrophies) {
            bool expected = false;
            for (int want : c.trophies) expected = expected || want == t;
            for (int had : c.alreadyWon) expected = expected || had == t;
            EXPECT_EQ(SaveData::loadBool(SaveData::trophyKey(t)), expected) << "trophy " << t;
        }
        // Trophies won earlier must not be announced again, so the count is that of the new ones
        // alone: 2 when both were owed, otherwise 1.
        EXPECT_EQ(popupsTagged(ButtleSelectLayer::kTrophyPopupTag), static_cast<int>(c.trophies.size()))
            << "one popup per trophy won";
    }
}

// Japanese play shows the Japanese map board, map buttons, badge and dialog texts; English play the English.
TEST_F(ButtleMap, PicturesAndTextsWithWordsAreInTheLanguagePlayed) {
    struct Case {
        const char* language;
        const char* suffix;
        const char* fullyExpanded;
        const char* experienceWon;
    };
    // The suffix goes in front of ".png", so the town board is "ButtleLayer-bord-town-ja.png" in
    // Japanese and "ButtleLayer-bord-town.png" in English.
    for (const Case& c : {Case{"ja", "-ja", "これ以上拡大できません", "EXP:10 手に入れた！"},
                          Case{"en", "", "Fully expanded", "You got EXP:10!"}}) {
        SCOPED_TRACE(c.language);
        shell::HeadlessSession::Options options;
        options.language = c.language;
        // Each language gets a session of its own, and the map is opened only after the language
        // is in place, since openMap relaunches and builds the layers that are inspected.
        launchSession(std::move(options));
        Localize::reset();
        // The own shop starts at the top level so that its dialog shows the complete mark and the
        // closing text at once. The money is exactly one station step, enough for the experience
        // banner later on.
        openMap(kStationPrice, {{ButtleSpots::kOwnShop, ButtleSpots::kMaxLevel}});
        const std::string suffix = c.suffix;
        EXPECT_TRUE(showsImage(map(), "ButtleLayer-bord-town" + suffix + ".png"));
        EXPECT_TRUE(showsImage(map(), "buttle-button-town-hover" + suffix + ".png"))
            << "the town is the map shown";
        tapSpot(ButtleSpots::kOwnShop);
        ASSERT_TRUE(dialog());
        EXPECT_TRUE(showsImage(dialog(), "buttleLayer-complete-mark" + suffix + ".png"));
        // The helper is given a text here rather than a file name; it serves for both.
        EXPECT_TRUE(showsImage(dialog(), c.fullyExpanded));
        // A complete spot's dialog has only back and the introduction; back comes first.
        tapNode(dialogButton(0));
        session_->wait(1);
        tapSpot(kStationLot);
        tapYes();
        EXPECT_TRUE(showsImage(dialog(), c.experienceWon)) << "the experience banner";
    }
    Localize::reset();
}

}  // namespace

// ---- Locked maps ----

class LockedMaps : public ButtleMap {
  protected:
    // Gives null when the map has no locks layer or the layer has no such item, so tests assert
    // the lock before reading it.
    static engine::Node* lock(int item) {
        engine::Node* locks = map()->getChildByTag(ButtleMapLocks::kTag);
        engine::Node* menu = locks ? locks->getChildByTag(ButtleMapLocks::kMenuTag) : nullptr;
        return menu ? menu->getChildByTag(item) : nullptr;
    }
    // Walks the notice's tree with a stack of its own and joins the text of every label found.
    // With no bar or no notice, the only entry is null and is skipped, which leaves an empty
    // string.
    static std::string noticeShown() {
        InfomationLayer* bar = InfomationLayer::runningBar();
        engine::Node* notice = bar ? bar->getChildByTag(InfomationLayer::kLockedNoticeTag) : nullptr;
        std::string text;
        std::vector<const engine::Node*> open{notice};
        while (!open.empty()) {
            const engine::Node* node = open.back();
            open.pop_back();
            if (!node) continue;
            if (auto* label = dynamic_cast<const engine::Label*>(node)) text += label->string();
            // Children are taken from the back of the stack, so several labels would be joined
            // with the last child first.
            for (const auto& child : node->children()) open.push_back(child.get());
        }
        return text;
    }
};

TEST_F(LockedMaps, ALockStandsWhereAClosedMapsButtonHidesAndSaysWhatOpensIt) {
    // Seven town spots without a store: the country's lock shows, the world's too.
    openMap(0, {{9, 1}, {0, 1}, {1, 1}});
    ASSERT_FALSE(switchButton(ButtleLayer::kCountryButton)->isVisible());
    ASSERT_TRUE(lock(ButtleMapLocks::kCountryLock));
    EXPECT_TRUE(lock(ButtleMapLocks::kCountryLock)->isVisible());
    EXPECT_TRUE(lock(ButtleMapLocks::kWorldLock)->isVisible());
    // The lock takes exactly the place of the hidden button, so whichever of the two is visible
    // answers a tap there.
    EXPECT_EQ(lock(ButtleMapLocks::kCountryLock)->position(),
              switchButton(ButtleLayer::kCountryButton)->position());

    tapNode(lock(ButtleMapLocks::kCountryLock));
    session_->frames(30);
    EXPECT_EQ(noticeShown(), "町の全ての場所に出店すると開きます（あと7店）");
    EXPECT_EQ(map()->currentMap(), ButtleSpots::kTown) << "the lock opens no map";
    session_->wait(5);
    tapNode(lock(ButtleMapLocks::kWorldLock));
    session_->frames(30);
    EXPECT_EQ(noticeShown(), "日本の全ての場所に出店すると開きます（あと10店）");
}

TEST_F(LockedMaps, TheLockGoesWhenTheLastTownStoreOpensTheCountry) {
    // Every town spot but 0 has a store and the money covers one step exactly, so the purchase at
    // the station lot fills the town.
    openMap(kStationPrice, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}});
    EXPECT_TRUE(lock(ButtleMapLocks::kCountryLock)->isVisible());
    tapSpot(kStationLot);
    tapYes();
    // The country button is revealed as the dialog closes and not by the purchase itself, so this
    // tap is needed before the checks below.
    tapBack();
    session_->frames(2);
    EXPECT_TRUE(switchButton(ButtleLayer::kCountryButton)->isVisible()) << "the country button pops up";
    EXPECT_FALSE(lock(ButtleMapLocks::kCountryLock)->isVisible());
    // Filling the town opens the country only; the country's own spots are still empty, so the
    // world stays locked.
    EXPECT_TRUE(lock(ButtleMapLocks::kWorldLock)->isVisible());
}
