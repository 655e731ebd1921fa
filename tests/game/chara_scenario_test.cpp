// The shopkeeper in the real game, headless: a relaunch with bread in the oven sends both figures to work
// at their spot, and the end of the bake sends the whole figure back to free time and hides the front part.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "InfomationLayer.h"
#include "MyChara.h"
#include "NewMainLayer.h"
#include "SaveData.h"
#include "engine/scene/Director.h"
#include "scene_probes.h"
#include "shell/GameGlue.h"
#include "shell/HeadlessSession.h"

namespace {

// Plays the whole game through a headless session and judges the shopkeeper by its displayed
// frames and position. Saved state is written between a first launch and a relaunch, so the floor
// under test starts from it. After that the tests step frames, either for a fixed time or until a
// condition holds, with a frame limit that keeps a failed run from looping forever. Figures are
// found by tag in whichever scene is running, and the lookup gives null when the scene, the floor
// or the figure is absent.
MyChara* figure(int tag) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    engine::Node* floor = scene ? scene->getChildByTag(InfomationLayer::kScreenLayerTag) : nullptr;
    return floor ? floor->childByTag<MyChara>(tag) : nullptr;
}

using scene_probes::displayedFrame;

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// never scanned.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

TEST(CharaScenario, BakeOnRelaunch_BothFiguresWorkThenTheFrontPartLeavesWhenItIsDone) {
    shell::HeadlessSession::Options options;
    options.hooks = shell::gameHooks(true);
    shell::HeadlessSession session(std::move(options));
    ASSERT_TRUE(session.launch());
    SaveData::saveBool(SaveData::kTutorial1, true);
    // The oven slot is marked as started and given its recipe before the relaunch, which is what
    // puts a bake in progress on the new floor.
    SaveData::saveBool(SaveData::startMakePanKey(0), true);
    SaveData::saveString(SaveData::makePanNameKey(0), "recipi0");
    ASSERT_TRUE(session.relaunch());

    session.wait(3.5);  // the opening door animation, then the trays are restored
    MyChara* whole = figure(NewMainLayer::kShopkeeperTag);
    MyChara* front = figure(NewMainLayer::kSecondShopkeeperTag);
    ASSERT_TRUE(whole && front);
    // If the bake were already over, the working frames expected below would not apply, so the
    // test stops here.
    ASSERT_TRUE(SaveData::loadBool(SaveData::startMakePanKey(0))) << "still baking";
    session.wait(1);
    const engine::Vec2 spot = whole->initPoint();
    EXPECT_TRUE(startsWith(displayedFrame(whole), "char-2-body-")) << displayedFrame(whole);
    EXPECT_TRUE(startsWith(displayedFrame(front), "char-2-part-")) << displayedFrame(front);
    EXPECT_TRUE(whole->isVisible());
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(front->position().x, spot.x);
    EXPECT_EQ(whole->position().x, spot.x);

    // The limit is 120 * 60 = 7200 frames, two minutes at 60 frames a second. The assertion after
    // the loop tells a finished bake from an expired limit.
    int waited = 0;
    while (SaveData::loadBool(SaveData::startMakePanKey(0)) && waited++ < 120 * 60) session.frames(1);
    ASSERT_FALSE(SaveData::loadBool(SaveData::startMakePanKey(0))) << "the bake never finished";
    session.wait(1);
    EXPECT_FALSE(front->isVisible());
    EXPECT_TRUE(whole->isVisible());
    // A figure can count as visible and still be see-through, so full opacity is checked
    // separately.
    EXPECT_EQ(whole->opacity(), 255);
    EXPECT_TRUE(startsWith(displayedFrame(whole), "char-1-"))
        << "idling again, shows " << displayedFrame(whole);
}

namespace {

// A session on a floor past the tutorial, with nothing baking, seeded as a script's "seed" would.
struct IdleFloor {
    // A failed first launch skips the relaunch and leaves launched false, so a test must assert
    // launched before it uses the floor.
    explicit IdleFloor(uint64_t seed) : session(options(seed)) {
        launched = session.launch();
        SaveData::saveBool(SaveData::kTutorial1, true);
        launched = launched && session.relaunch();
        session.wait(4);
    }
    // Static because it is called while the session member is still being constructed.
    static shell::HeadlessSession::Options options(uint64_t seed) {
        shell::HeadlessSession::Options o;
        o.hooks = shell::gameHooks(true);
        o.seed = seed;
        return o;
    }
    // Needs a running scene, as the result of runningScene() is used unchecked; null here means
    // that the scene has no floor.
    engine::Node* floor() const {
        return engine::Director::instance().runningScene()->getChildByTag(InfomationLayer::kScreenLayerTag);
    }
    shell::HeadlessSession session;
    bool launched = false;
};

}  // namespace

TEST(CharaScenario, MopsStayOnTheFloorOverAnHourOfFreeTime) {
    IdleFloor idle(13);
    ASSERT_TRUE(idle.launched);
    const float width = engine::Director::instance().winSize().width;
    int mops = 0;
    bool mopping = false;
    // Starting the range inside out lets the first mopping frame replace both ends.
    float lowest = width, highest = 0;
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
        idle.session.frames(1);
        const MyChara* whole = figure(NewMainLayer::kShopkeeperTag);
        ASSERT_NE(whole, nullptr);
        const bool now = startsWith(displayedFrame(whole), "char-mop-");
        // Only the change into mopping counts, so a mop that spans hundreds of frames adds one.
        mops += now && !mopping;
        mopping = now;
        if (!now) continue;
        lowest = std::min(lowest, whole->position().x);
        highest = std::max(highest, whole->position().x);
    }
    EXPECT_GT(mops, 20) << "too few mops to show the range";
    // The floor's edges where a stroll turns back, 100 points in from either side.
    EXPECT_GE(lowest, 99.5f);
    // Half a point of slack is allowed on each side: on a floor 640 wide, x must stay within 99.5
    // and 540.5.
    EXPECT_LE(highest, width - 99.5f);
}

TEST(CharaScenario, BackFromTheBackgroundDuringThePhoneSceneEndsItsScreenAndButton) {
    IdleFloor idle(13);
    ASSERT_TRUE(idle.launched);
    int waited = 0;
    // Which routine comes next is drawn at random, so the test polls for the phone display, for at
    // most 30 * 60 * 60 = 108000 frames or half an hour of play.
    while (!idle.floor()->getChildByTag(NewMainLayer::kKeitaiScreenTag) && waited++ < 30 * 60 * 60)
        idle.session.frames(1);
    ASSERT_NE(idle.floor()->getChildByTag(NewMainLayer::kKeitaiScreenTag), nullptr) << "no phone scene";
    idle.session.wait(2);

    idle.session.background();
    idle.session.away(30);
    idle.session.foreground();
    idle.session.wait(0.5);
    // This also makes the second search meaningful: with the old screen gone, the one found later
    // has to be new.
    EXPECT_EQ(idle.floor()->getChildByTag(NewMainLayer::kKeitaiScreenTag), nullptr);
    auto* menu = idle.floor()->getChildByTag(NewMainLayer::kButtonMenuTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->getChildByTag(NewMainLayer::kPhoneItemTag)->isVisible());
    // The next phone scene puts a fresh screen beside the shopkeeper, wherever it stands then.
    waited = 0;
    while (!idle.floor()->getChildByTag(NewMainLayer::kKeitaiScreenTag) && waited++ < 30 * 60 * 60)
        idle.session.frames(1);
    const engine::Node* screen = idle.floor()->getChildByTag(NewMainLayer::kKeitaiScreenTag);
    ASSERT_NE(screen, nullptr);
    // The screen stands 60 points to the right, so a shopkeeper at x = 256 has it at 316.
    EXPECT_FLOAT_EQ(screen->position().x, figure(NewMainLayer::kShopkeeperTag)->position().x + 60);
}
