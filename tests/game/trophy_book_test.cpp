// The trophy book in the real game: the endless carousel of its three pages with relocation, spring back,
// cancelling and a second finger; the medals at their places with their glints; a tap on a medal against a
// swipe that starts on one; the completion percentage; and the way back to the other menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "AnimationSprite.h"
#include "Localize.h"
#include "TrophyScrollLayer.h"
#include "TrophySprite.h"
#include "engine/services/Audio.h"
#include "other_menu_fixture.h"

namespace {

using engine::Vec2;

// Opens the trophy book in a running game session, sends it swipes, taps and wheel turns, and
// reads the pager and the medals afterwards. The pages are children of a row that moves sideways,
// so a page's place on screen is its own x plus the row's. pageIndexFor turns the current screen
// into a page index from 0 to 2; the book opens on index 1 with the row at -kW. Earned medals and
// silhouettes are both TrophySprite nodes on the pages, told apart by isEarned().
class TrophyBook : public OtherMenuGame {
  protected:
    // Screen x of every laid-out page, by page index.
    static std::set<float> pageScreenXs() {
        // Two pages at the same x would fall together into one entry, so comparing the set with
        // three values also catches pages laid out on top of each other.
        std::set<float> xs;
        for (const auto& page : pager()->children())
            if (dynamic_cast<TrophyScrollLayer*>(page.get()))
                xs.insert(page->position().x + pager()->position().x);
        return xs;
    }
    static float frontPageScreenX() {
        engine::Node* front = pager()->getChildByTag(pager()->pageIndexFor(pager()->currentScreen()));
        // With the row at -kW, a page at x = kW in the row shows at 0 and fills the screen.
        return front->position().x + pager()->position().x;
    }
    // The earned medal (or with silhouette set, the silhouette) of trophy n on its page, or null.
    static TrophySprite* medal(int n, bool silhouette = false) {
        // A node matches when its earned state differs from the silhouette argument. By default an
        // unearned trophy therefore gives null even though its silhouette stands on the page.
        for (const auto& page : pager()->children())
            for (const auto& child : page->children())
                if (auto* m = dynamic_cast<TrophySprite*>(child.get());
                    m && m->trophyNum() == n && m->isEarned() != silhouette)
                    return m;
        return nullptr;
    }
    // A medal's position is relative to its page, so the page converts it. The point holds only
    // until the row moves; after a page turn it no longer lies on the medal.
    static Vec2 onScreen(const TrophySprite* m) { return m->parent()->convertToWorldSpace(m->position()); }
    // A point inside the medal's touch box.
    static Vec2 onMedal(int n) { return onScreen(medal(n)) + Vec2{0, 60}; }
};

struct SwipeCase {
    const char* name;
    std::vector<float> swipes;  // finger travel after the swipe starts, one entry a swipe
    // The page index in front after each swipe. The test reads it by swipe number, so it needs at
    // least as many entries as swipes.
    std::vector<int> frontPages;
};

class Carousel : public TrophyBook, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Carousel, EachSwipeBringsTheNextPageWithANeighbourLaidOutOnEachSide) {
    openBook();
    ASSERT_EQ(pager()->pageIndexFor(pager()->currentScreen()), 1) << "the book opens on the bronze page";
    const SwipeCase& c = GetParam();
    for (size_t i = 0; i < c.swipes.size(); ++i) {
        swipe(kEmptySpot, c.swipes[i]);
        // Gives the slide time to end, since the checks below expect the pages exactly in place.
        session_->wait(0.5);
        const int front = pager()->pageIndexFor(pager()->currentScreen());
        EXPECT_EQ(front, c.frontPages[i]) << c.name << ", swipe " << i + 1;
        EXPECT_FLOAT_EQ(frontPageScreenX(), 0)
            << c.name << ", swipe " << i + 1 << ": the front page fills the screen";
        EXPECT_EQ(pageScreenXs(), (std::set<float>{-kW, 0, kW}))
            << c.name << ", swipe " << i + 1 << ": a page waits on each side";
        // The dot is checked through the session's text dump of the tree, where page 2 reads
        // "page": 2.
        const std::string dot = "\"page\": " + std::to_string(c.frontPages[i]);
        EXPECT_NE(session_->dumpTree().find(dot), std::string::npos) << "the white dot marks page " << front;
    }
}

// From page 1, swipes left lead to 2, 0, 1 and 2, wrapping from the last page to the first; swipes
// right lead to 0 and then 2, wrapping the other way.
INSTANTIATE_TEST_SUITE_P(
    PageScrollLayer, Carousel,
    ::testing::Values(SwipeCase{"four swipes left", {-120, -120, -120, -120}, {2, 0, 1, 2}},
                      SwipeCase{"two swipes right", {120, 120}, {0, 2}},
                      SwipeCase{"there and back", {-150, 150, 150}, {2, 1, 0}}),
    [](const auto& p) {
        // gtest allows no spaces in a test name, so "there and back" becomes there_and_back.
        std::string name = p.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(TrophyBook, EachWheelNotchTurnsOnePage) {
    openBook();
    // Negative turns go forward: 1 to 2, then 2 to 0. The turn of 3 goes back three pages, through
    // 2 and 1 to 0 again. The first half notch turns nothing, and the second completes a whole
    // notch and leads back to 2.
    const std::pair<float, int> turns[] = {{-1, 2}, {-1, 0}, {3, 0}, {0.5f, 0}, {0.5f, 2}};
    for (const auto& [steps, front] : turns) {
        session_->runtime().wheel(kEmptySpot, steps);
        session_->wait(0.5);
        EXPECT_EQ(pager()->pageIndexFor(pager()->currentScreen()), front) << "after a turn of " << steps;
        EXPECT_FLOAT_EQ(frontPageScreenX(), 0) << "the front page fills the screen";
        EXPECT_EQ(pageScreenXs(), (std::set<float>{-kW, 0, kW})) << "a page waits on each side";
    }
}

TEST_F(TrophyBook, ShortSwipeSpringsBackAndACancelPutsTheRowStraightBack) {
    openBook();
    // 80 points are too few to turn the page, while the 120 used by the other tests are enough.
    swipe(kEmptySpot, -80);
    session_->frames(6);
    EXPECT_LT(pager()->position().x, -kW) << "0.1 s after an 80-point swipe the row is still on its way back";
    session_->wait(0.3);
    EXPECT_FLOAT_EQ(pager()->position().x, -kW);
    EXPECT_EQ(pager()->currentScreen(), 1);

    auto& touches = engine::Director::instance().touchDispatcher();
    auto finger = engine::Touch::create(7, kEmptySpot);
    touches.touchBegan(finger.get());
    // The first 40 points only start the swipe and the row follows from there. At 200 points from
    // the start it has moved 200 - 40 = 160.
    finger->moveTo(kEmptySpot + Vec2{-40, 0});
    touches.touchMoved(finger.get());
    finger->moveTo(kEmptySpot + Vec2{-200, 0});
    touches.touchMoved(finger.get());
    ASSERT_FLOAT_EQ(pager()->position().x, -kW - 160) << "the row follows the finger";
    touches.touchCancelled(finger.get());
    EXPECT_FLOAT_EQ(pager()->position().x, -kW) << "a cancel jumps back at once";
    EXPECT_EQ(pager()->currentScreen(), 1);
}

TEST_F(TrophyBook, ASecondFingerIsRefusedWhileTheFirstSwipes) {
    openBook();
    auto& touches = engine::Director::instance().touchDispatcher();
    auto first = engine::Touch::create(1, kEmptySpot);
    auto second = engine::Touch::create(2, kEmptySpot + Vec2{0, 100});
    touches.touchBegan(first.get());
    touches.touchBegan(second.get());
    // Sideways travel of 200 would be ample for a swipe if this finger were being followed.
    second->moveTo(second->location() + Vec2{200, 0});
    touches.touchMoved(second.get());
    EXPECT_FLOAT_EQ(pager()->position().x, -kW) << "the second finger moves nothing";
    first->moveTo(kEmptySpot + Vec2{-40, 0});
    touches.touchMoved(first.get());
    // 190 - 40 leaves 150 points of travel, enough to turn the page.
    first->moveTo(kEmptySpot + Vec2{-190, 0});
    touches.touchMoved(first.get());
    // The refused finger lifts first, and its end must not finish the swipe of the finger still
    // down.
    touches.touchEnded(second.get());
    touches.touchEnded(first.get());
    session_->wait(0.5);
    EXPECT_EQ(pager()->pageIndexFor(pager()->currentScreen()), 2) << "the first finger turns the page";
}

TEST_F(TrophyBook, NearestPageRoundsExactHalvesDown) {
    openBook();
    // Pages lie 640 apart, so the number is -x / 640 rounded. -960 gives 1.5 and goes down to 1;
    // 320 gives -0.5 and goes down to -1, not to 0. -1000 gives about 1.56 and so 2, and -900
    // about 1.41 and so 1.
    const struct {
        float x;
        int page;
    } cases[] = {{-960, 1}, {320, -1}, {-1000, 2}, {-900, 1}, {0, 0}};
    for (const auto& c : cases) {
        pager()->setPosition(c.x, 0);
        EXPECT_EQ(pager()->pageNumberForPosition(), c.page) << "row at x = " << c.x;
    }
}

TEST_F(TrophyBook, MedalsStandAtTheirPlacesWithTheirGlints) {
    openBook({6, 7, 9});
    const struct {
        int trophy;
        const char* frame;
        const char* glint;
    } cases[] = {{6, "Bronze8.png", "animation8-005.png"},
                 {7, "Bronze7.png", "animation7-005.png"},
                 {9, "Silver2.png", "animation2-005.png"}};
    for (const auto& c : cases) {
        TrophySprite* m = medal(c.trophy);
        ASSERT_TRUE(m) << "trophy " << c.trophy << " is earned";
        EXPECT_EQ(m->shownContent().at(0).value, c.frame) << "trophy " << c.trophy;
        EXPECT_EQ(m->position(), TrophyScrollLayer::returnTroPos(c.trophy));
        // A glint is a sibling of its medal with no link to it, so it is found by standing at
        // exactly the same position.
        const AnimationSprite* glint = nullptr;
        for (const auto& child : m->parent()->children())
            if (auto* g = dynamic_cast<AnimationSprite*>(child.get()); g && g->position() == m->position())
                glint = g;
        ASSERT_TRUE(glint) << "trophy " << c.trophy << " glints";
        EXPECT_EQ(glint->shownContent().at(0).value, c.glint) << "the glint rests between its runs";
        // The picture is at rest, yet one action is still running, which tells a pause between
        // runs from a glint that has stopped.
        EXPECT_EQ(glint->numberOfRunningActions(), 1);
    }
    // The place does show a silhouette, which medal() leaves out unless it is asked for.
    EXPECT_FALSE(medal(0)) << "an unearned place holds no medal";
    // Left to right the upper row reads places 1, 0, 3, 2.
    EXPECT_LT(TrophyScrollLayer::returnTroPos(1).x, TrophyScrollLayer::returnTroPos(0).x);
    EXPECT_LT(TrophyScrollLayer::returnTroPos(3).x, TrophyScrollLayer::returnTroPos(2).x);
    // Trophies are numbered 0 to 23. Numbers outside that range give the zero point and an empty
    // string.
    EXPECT_EQ(TrophyScrollLayer::returnTroPos(24), (Vec2{0, 0}));
    EXPECT_EQ(TrophyScrollLayer::returnTroString(-1), "");
}

TEST_F(TrophyBook, ATapShowsTheDescriptionAndASwipeFromAMedalShowsNone) {
    openBook({0, 6});
    const std::string intro = Localize::LocalizedString("trophy", "Explanation.hoge");
    ASSERT_EQ(description(), intro);

    const Vec2 start = onMedal(6);
    swipe(start, -120);
    session_->wait(0.5);
    EXPECT_EQ(description(), intro) << "the swipe took the touch from the medal";
    EXPECT_EQ(pager()->pageIndexFor(pager()->currentScreen()), 2);
    // Brings the bronze page back to the front, so that start lies on medal 6 once more.
    swipe(kEmptySpot, 120);
    session_->wait(0.5);

    // Up and out of the medal's box but less than 30 points sideways: still a tap.
    session_->press(start.x, start.y);
    session_->move(start.x + 25, start.y + 250);
    session_->frames(1);
    session_->release(start.x + 25, start.y + 250);
    EXPECT_EQ(description(), Localize::LocalizedString("trophy6", "町内に全てに出店"));

    // Clears the count so that the single effect expected below can only come from the next tap.
    engine::Audio::resetRecord();
    tapOn(onMedal(0));
    EXPECT_EQ(description(), Localize::LocalizedString("trophy0", "パンを初めて作成"))
        << "the second tap wins";
    // Checked straight after the tap, while the bounce is still running; after the wait below the
    // scale is back at 1.
    EXPECT_NE(medal(0)->scale(), 1.0f) << "the tapped medal bounces";
    EXPECT_EQ(engine::Audio::record().effectsPlayed, 1);
    session_->wait(1);
    EXPECT_FLOAT_EQ(medal(0)->scale(), 1.0f) << "and comes to rest";

    // The touch box lies above the medal's position, so ten points below it is outside. This tap
    // leaves the text of trophy 0 standing, and the one below medal 6 must not bring up the text
    // of trophy 6.
    tapOn(onScreen(medal(0)) + Vec2{0, -10});
    EXPECT_EQ(description(), Localize::LocalizedString("trophy0", "パンを初めて作成"));
    tapOn(onScreen(medal(6)) + Vec2{0, -10});
    EXPECT_NE(description(), Localize::LocalizedString("trophy6", "町内に全てに出店"))
        << "below the medal's box is not the medal";
}

TEST_F(TrophyBook, CompletionCountsEarnedTrophiesRoundedDown) {
    openMenu();
    // The share is out of 24: one trophy is 4.17 percent and shows 4, and 23 are 95.83 and show
    // 95, so 100 appears only when the set is complete.
    const struct {
        int earned;
        const char* shown;
    } cases[] = {{0, "0"}, {1, "4"}, {23, "95"}, {24, "100"}};
    for (const auto& c : cases) {
        // Writes the flag of each trophy, true or false, so nothing is left over from the case
        // before.
        for (int n = 0; n < TrophyScrollLayer::kTrophyCount; ++n)
            SaveData::saveBool(SaveData::trophyKey(n), n < c.earned);
        // A new layer is created for each case, after the flags are saved, so its number comes
        // from those flags.
        auto fresh = TrophyLayer::create();
        ASSERT_TRUE(fresh);
        std::vector<std::string> texts;
        for (const auto& child : fresh->children())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->string());
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end())
            << c.earned << " trophies earned should show " << c.shown;
    }
}

TEST_F(TrophyBook, OpeningClearsTheBadgeAndBackReturnsToTheOtherMenu) {
    SaveData::saveBool(SaveData::kPochi3, true);
    openBook({3});
    EXPECT_FALSE(SaveData::loadBool(SaveData::kPochi3));
    EXPECT_EQ(calls("controlAdfuriIcon2", 1), 1) << "the menu's icon ads go";
    EXPECT_EQ(calls("controlAdfuriIcon", 0), 1) << "the book's come";

    tapOn({kW / 2, 180});
    session_->wait(1);
    ASSERT_TRUE(menu()) << "back leads to the other menu";
    EXPECT_EQ(calls("controlAdfuriIcon", 1), 1);
    EXPECT_EQ(SaveData::loadInt(SaveData::kLayerNum), AnotherLayer::kLayerNum);
    engine::Scene* scene = engine::Director::instance().runningScene();
    EXPECT_TRUE(scene->getChildByTag(2)) << "with the information bar above it";
    // The badge must still be gone on the menu that back creates, not only in the saved flag.
    EXPECT_FALSE(menu()->button(AnotherLayer::kTrophyButton)->getChildByTag(AnotherLayer::kBadgeTag));
}

// ---- Trophies still to win ----

TEST_F(TrophyBook, UnearnedTrophiesStandAsSilhouettesThatTellWhatWinsThem) {
    openBook({0, 9});
    for (int n = 0; n < TrophyScrollLayer::kTrophyCount; ++n) {
        const bool earned = n == 0 || n == 9;
        TrophySprite* shape = medal(n, true);
        // Run over all the trophies, this also makes sure that the two earned ones have no
        // silhouette beside their medal.
        EXPECT_EQ(shape != nullptr, !earned) << "trophy " << n << ": a silhouette exactly while unearned";
        if (!shape) continue;
        EXPECT_EQ(shape->position(), TrophyScrollLayer::returnTroPos(n)) << "in its own place";
        EXPECT_EQ(shape->shownContent().at(0).value, TrophyScrollLayer::returnTroString(n)) << "its shape";
        EXPECT_EQ(shape->opacity(), TrophySprite::kSilhouetteOpacity);
        EXPECT_STREQ(shape->className(), "TrophySilhouette");
        for (const auto& child : shape->parent()->children()) {
            // The glint of an earned medal may stand on the same page, so glints are compared by
            // position and not merely counted.
            if (dynamic_cast<AnimationSprite*>(child.get())) {
                EXPECT_NE(child->position(), shape->position()) << "trophy " << n << " does not glint";
            }
        }
    }
    tapOn(onScreen(medal(2, true)) + Vec2{0, 60});
    EXPECT_EQ(description(), Localize::LocalizedString("trophy2", "パンを10個作成")) << "what wins it";
    // Read directly after the tap, before the bounce has come to rest.
    EXPECT_NE(medal(2, true)->scale(), 1.0f) << "it bounces as a medal does";
}

TEST_F(TrophyBook, TheDotsReadBronzeSilverGoldAndStartOnTheFirst) {
    openBook();
    EXPECT_EQ(pager()->frontDot(), 0) << "the book opens on bronze, the first dot";
    // Dots follow the order of the medals, not the page index. Swiping left from bronze brings
    // page indexes 2, 0 and 1, which are dots 1, 2 and 0.
    const int dots[] = {1, 2, 0};
    for (int expected : dots) {
        swipe(kEmptySpot, -120);
        session_->wait(0.5);
        EXPECT_EQ(pager()->frontDot(), expected);
    }
    swipe(kEmptySpot, 120);
    session_->wait(0.5);
    EXPECT_EQ(pager()->frontDot(), 2) << "back from bronze to gold, the last dot";
}

}  // namespace
