// The shopkeeper's phone routines on a real floor: the phone button placed beside the character, the phone
// display for the ordinary routine only, both taken away at the end, and the advertisement window that
// the phone button opens.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../FrameSteps.h"
#include "AdWindow.h"
#include "InfomationLayer.h"
#include "MyChara.h"
#include "NativeCodeController.h"
#include "NativeHeadlessBackend.h"
#include "NewMainLayer.h"
#include "SaveData.h"
#include "engine/assets/FileUtils.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefaults.h"
#include "scene_probes.h"

using NativeExt::NativeHeadlessBackend;
using scene_probes::displayedFrame;

// Each test plays one phone routine on a real floor and reads the result from the scene tree.
// SetUp prepares the in-memory settings, the recording backend, the random seed and the save flags
// before the floor is built, then picks the two figures out of it by tag. A test starts a routine
// on a figure, steps time in frames, and looks at the phone button and the phone display through
// the two lookup helpers. TearDown lets go of the scene first, then resets the shared services so
// that nothing reaches the next test.
class CharaPhone : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::Director::instance().setFrameSize({640, 1136});
        engine::UserDefaults::openSharedInMemory();
        if (const char* assets = std::getenv("OSTRENA_ASSETS")) engine::FileUtils::setSearchPaths({assets});
        NativeHeadlessBackend::clearRecordedCalls();
        NativeExt::NativeCodeController::setBackend(std::make_unique<NativeHeadlessBackend>());
        engine::Random::seedShared(7);
        // A floor rebuilt after the tutorial, nothing baking: it is ready for play at once.
        SaveData::saveBool(SaveData::kTutorial1, true);
        SaveData::saveBool(SaveData::kIsEndGame, false);
        scene_ = NewMainLayer::scene();
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests can use the
        // floor and both figures without null checks of their own.
        ASSERT_TRUE(scene_);
        engine::Director::instance().runWithScene(scene_);
        frames(1);
        floor_ = scene_->childByTag<NewMainLayer>(InfomationLayer::kScreenLayerTag);
        ASSERT_TRUE(floor_);
        chara_ = floor_->childByTag<MyChara>(NewMainLayer::kShopkeeperTag);
        front_ = floor_->childByTag<MyChara>(NewMainLayer::kSecondShopkeeperTag);
        ASSERT_TRUE(chara_ && front_);
        // Taken out of its own idle routine, so each test starts the routine it looks at.
        chara_->stopAllActions();
    }
    void TearDown() override {
        scene_ = nullptr;
        engine::Director::instance().reset();
        engine::UserDefaults::closeShared();
        NativeExt::NativeCodeController::setBackend(nullptr);
        NativeHeadlessBackend::clearRecordedCalls();
    }

    void frames(int n) { frame_steps::step(n); }
    void seconds(double s) { frames(frame_steps::framesIn(s)); }

    // Looked up afresh on each call. Null means that the menu or the button is missing from the
    // floor, which is different from a button that is there but hidden.
    engine::MenuItemSprite* phoneItem() const {
        engine::Node* menu = floor_->getChildByTag(NewMainLayer::kButtonMenuTag);
        return menu ? menu->childByTag<engine::MenuItemSprite>(NewMainLayer::kPhoneItemTag) : nullptr;
    }
    // The display is judged by its presence in the tree, whereas the button stays in its menu and
    // is judged by its visibility.
    bool phoneDisplayShown() const {
        return floor_->getChildByTag(NewMainLayer::kKeitaiScreenTag) != nullptr;
    }

    engine::Ptr<engine::Scene> scene_;
    // Plain pointers into the tree that scene_ keeps alive; they must not be used once the scene
    // has been released.
    NewMainLayer* floor_ = nullptr;
    MyChara* chara_ = nullptr;
    MyChara* front_ = nullptr;
};

TEST_F(CharaPhone, PhoneRoutines_PlaceTheButtonBesideTheCharacterAndTakeItAway) {
    struct Case {
        const char* name;
        bool waiting;
        engine::Vec2 offset;  // left of and below the character's mid-height
        double lasts;         // from the phone start to its end
        // Any one of these frames is accepted, so the check does not depend on which of them is up
        // at that moment.
        std::set<std::string> buttonFrames;
    };
    const std::vector<Case> cases = {
        {"ordinary", false, {60, 0}, 13, {"touch-keitai3.png"}},
        {"waiting", true, {60, 20}, 22, {"touch-keitai.png", "touch-keitai1.png", "touch-keitai2.png"}},
    };
    ASSERT_TRUE(phoneItem()) << "the floor has its phone button";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one figure, so whatever the previous case went on to do has to stop
        // before the next routine starts.
        chara_->stopAllActions();
        if (c.waiting) {
            chara_->nomalAction6();
        } else {
            chara_->nomalAction5();
        }
        // The two looks, at 1.9 s and 2.1 s, close in on the 2 s mark from either side.
        seconds(1.9);
        EXPECT_FALSE(phoneItem()->isVisible()) << "2 s pass before the phone comes out";
        seconds(0.2);
        ASSERT_TRUE(phoneItem()->isVisible());
        const engine::Vec2 at = chara_->position();
        const float midHeight = chara_->contentSize().height / 2;
        // With the shopkeeper at x = 256 the button belongs at x = 196 in both cases; the waiting
        // routine differs only in height, 20 points lower.
        EXPECT_NEAR(phoneItem()->position().x, at.x - c.offset.x, 0.01f);
        EXPECT_NEAR(phoneItem()->position().y, at.y + midHeight - c.offset.y, 0.01f);
        EXPECT_TRUE(c.buttonFrames.count(displayedFrame(phoneItem()->normalImage())))
            << "button shows " << displayedFrame(phoneItem()->normalImage());
        EXPECT_EQ(phoneDisplayShown(), !c.waiting) << "the phone display belongs to the ordinary routine";

        // 2.1 s have already gone by, so this lands 0.1 s past the end: 15.1 s against 2 + 13, or
        // 24.1 s against 2 + 22.
        seconds(c.lasts);
        EXPECT_FALSE(phoneItem()->isVisible());
        EXPECT_FALSE(phoneDisplayShown());
        EXPECT_FALSE(chara_->isWaitingPhone());
    }
}

TEST_F(CharaPhone, HiddenFrontFigure_NeverBringsUpThePhone) {
    ASSERT_FALSE(front_->isVisible());
    front_->nomalAction5();
    seconds(2.5);
    ASSERT_TRUE(phoneItem());
    EXPECT_FALSE(phoneItem()->isVisible());
    EXPECT_FALSE(phoneDisplayShown());

    // Its phone end must not take away a phone scene the visible shopkeeper has on.
    chara_->nomalAction6();
    seconds(2.5);
    ASSERT_TRUE(phoneItem()->isVisible());
    // The hidden figure's routine reaches its phone end 15 s after its start, and this look comes
    // at 2.5 + 2.5 + 11 = 16 s. The visible shopkeeper's own phone, begun 2.5 s in, lasts until
    // 26.5 s, so the button must still be up.
    seconds(11);
    EXPECT_TRUE(phoneItem()->isVisible());
}

TEST_F(CharaPhone, PhoneButton_OpensTheAdvertisementWindowOverTheFloor) {
    chara_->nomalAction5();
    seconds(2.5);
    ASSERT_TRUE(phoneItem() && phoneItem()->isVisible());
    // Calls recorded while the floor was being set up are dropped, so that entry 0 below comes
    // from the tap.
    NativeHeadlessBackend::clearRecordedCalls();
    // The touch is aimed in world coordinates, since the button's own position is relative to its
    // menu.
    const engine::Rect r = phoneItem()->worldBoundingBox();
    auto touch = engine::Touch::create(1, {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
    auto& dispatcher = engine::Director::instance().touchDispatcher();
    dispatcher.touchBegan(touch.get());
    dispatcher.touchEnded(touch.get());
    frames(1);

    AdWindow* window = nullptr;
    // The window is looked for among the scene's direct children, beside the floor and not inside
    // it, and is recognised by its type.
    for (const auto& child : scene_->children())
        if (auto* w = dynamic_cast<AdWindow*>(child.get())) window = w;
    ASSERT_TRUE(window) << "the window is in the scene";
    EXPECT_EQ(window->zOrder(), 19);
    ASSERT_FALSE(NativeHeadlessBackend::recordedCalls().empty());
    EXPECT_EQ(NativeHeadlessBackend::recordedCalls()[0].op, "showAstIcon");
}
