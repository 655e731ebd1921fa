// The phone-shaped advertisement window over a plain scene: its pop-in, its buttons reaching the native
// services (recorded by the headless back end), the back button, and that nothing beneath it is touched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../FrameSteps.h"
#include "AdWindow.h"
#include "NativeCodeController.h"
#include "NativeHeadlessBackend.h"
#include "engine/assets/FileUtils.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/services/Audio.h"
#include "engine/services/UserDefaults.h"

using NativeExt::NativeCall;
using NativeExt::NativeHeadlessBackend;

namespace {

// A full-screen layer beneath the window that counts the touches reaching it.
class FloorStandIn : public engine::Layer {
  public:
    static engine::Ptr<FloorStandIn> create() { return engine::makeInit<FloorStandIn>(); }
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

}  // namespace

// The director, the saved defaults, the native back end and its record are shared by the whole
// process, so each test sets them up afresh and TearDown puts the director, back end and record
// back. The helpers then play the window through real touches and stepped frames.
class AdWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::Director::instance().setFrameSize({640, 1136});
        engine::UserDefaults::openSharedInMemory();
        // Pictures come from the folder named in the environment; when the variable is unset, the
        // search paths stay as they are. The layout test needs the pictures, since it measures the
        // wall-ad button's width.
        if (const char* assets = std::getenv("OSTRENA_ASSETS")) engine::FileUtils::setSearchPaths({assets});
        NativeHeadlessBackend::clearRecordedCalls();
        NativeExt::NativeCodeController::setBackend(std::make_unique<NativeHeadlessBackend>());
        scene_ = engine::Scene::create();
        floor_ = FloorStandIn::create();
        floor_->setTouchEnabled(true);
        scene_->addChild(floor_, 1, 1);
        engine::Director::instance().runWithScene(scene_);
    }
    void TearDown() override {
        window_ = nullptr;
        floor_ = nullptr;
        scene_ = nullptr;
        engine::Director::instance().reset();
        engine::Director::instance().setFrameSize({640, 1136});
        NativeExt::NativeCodeController::setBackend(nullptr);
        NativeHeadlessBackend::clearRecordedCalls();
    }

    // Opens the window the way the floor does, over everything at z-order 19.
    void open() {
        window_ = AdWindow::create();
        // A failed ASSERT here returns from open only, not from the test that called it.
        ASSERT_TRUE(window_);
        scene_->addChild(window_, 19);
    }
    void frames(int n) { frame_steps::step(n); }
    // Began and ended each get a frame, so one tap moves the game on by two frames as well. The
    // same touch object with id 1 serves both ends.
    void tap(engine::Vec2 at) {
        auto touch = engine::Touch::create(1, at);
        auto& dispatcher = engine::Director::instance().touchDispatcher();
        dispatcher.touchBegan(touch.get());
        frames(1);
        dispatcher.touchEnded(touch.get());
        frames(1);
    }
    engine::Menu* menu() const { return window_->childByTag<engine::Menu>(AdWindow::kMenuTag); }
    engine::MenuItem* item(int tag) const {
        return menu() ? menu()->childByTag<engine::MenuItem>(tag) : nullptr;
    }
    // Taken from the world box, so it follows the window's scale: read during the pop-in, it gives
    // where the button stands at that moment, not where it will rest.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Rect r = node->worldBoundingBox();
        return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    }
    // Keeps the call names in the order recorded and drops their arguments; tests that care for
    // arguments compare the calls themselves.
    static std::vector<std::string> ops() {
        std::vector<std::string> names;
        for (const NativeCall& call : NativeHeadlessBackend::recordedCalls()) names.push_back(call.op);
        return names;
    }

    // The search paths and sound record of each test end with it.
    engine::FileUtils::Scope files_;
    engine::Audio::Scope audio_;
    engine::Ptr<engine::Scene> scene_;
    engine::Ptr<FloorStandIn> floor_;
    engine::Ptr<AdWindow> window_;
};

TEST_F(AdWindowTest, Open_PopsInThenShowsTheButtonsOverADimmedScreen) {
    open();
    EXPECT_EQ(ops(), std::vector<std::string>{"showAstIcon"});
    ASSERT_TRUE(menu());
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_FLOAT_EQ(window_->scale(), 0.01f);
    EXPECT_EQ(window_->childrenCount(), 2) << "backdrop and menu only, until the pop-in ends";

    frames(2);
    // Mid-way the window grows from the screen's centre, not from a corner.
    const engine::Vec2 centre = window_->convertToWorldSpace({320, 568});
    EXPECT_GT(window_->scale(), 0.2f);
    EXPECT_LT(window_->scale(), 1.0f);
    EXPECT_NEAR(centre.x, 320, 0.01f);
    EXPECT_NEAR(centre.y, 568, 0.01f);
    // Growing about (320, 568) puts the corner at x = 320 * (1 - scale): at scale 0.5 it would be
    // 160, and it reaches 0 at full size.
    const engine::Vec2 corner = window_->convertToWorldSpace({0, 0});
    EXPECT_GT(corner.x, 0) << "the corner moves in towards the centre";

    frames(3);  // 0.075 s up to 1.2: the start sound
    EXPECT_EQ(engine::Audio::record().lastEffect, "down-tizu.wav");
    EXPECT_FALSE(menu()->isVisible());
    // With these, nine frames have run and the pop-in lasts 0.075 + 0.05 + 0.01 = 0.135 s, so the
    // counts rely on a frame of at least 0.015 s.
    frames(4);  // 0.05 s down to 0.9, 0.01 s to 1.0
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_FLOAT_EQ(window_->scale(), 1.0f);

    std::vector<std::pair<engine::Size, engine::Color4B>> dims;
    for (const auto& child : window_->children())
        if (auto* colour = dynamic_cast<engine::LayerColor*>(child.get()); colour && child->zOrder() == -1)
            dims.push_back({colour->contentSize(),
                            {colour->color().r, colour->color().g, colour->color().b, colour->opacity()}});
    // Checked before the indexing below. The order of the two follows the window's child list, so
    // a change in how they are added shows here.
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_EQ(dims[0].first.width, 640);
    EXPECT_EQ(dims[0].first.height, 1136 - 110);
    EXPECT_EQ(dims[0].second.r, 64);
    EXPECT_EQ(dims[0].second.a, 128);
    EXPECT_EQ(dims[1].first.height, 190);
    EXPECT_EQ(dims[1].second.r, 0);
    EXPECT_EQ(dims[1].second.a, 186);
}

TEST_F(AdWindowTest, Layout_ButtonsInARowAtTheScreenClassHeight) {
    struct Case {
        float frameHeight;
        float rowFraction;
    };
    // The row stands at 1136 * 0.36 = 408.96 on the tall screen and 960 * 0.32 = 307.2 on the
    // short one, while the back button, tag 3, stays at 180 on both.
    for (const Case& c : std::vector<Case>{{1136, 0.36f}, {960, 0.32f}}) {
        SCOPED_TRACE("frame height " + std::to_string(c.frameHeight));
        engine::Director::instance().setFrameSize({640, c.frameHeight});
        open();
        frames(10);
        const float wA = item(0)->contentSize().width;
        // A width of zero would put all three row buttons at x = 320 in the expected values too,
        // and a collapsed row would pass.
        ASSERT_GT(wA, 0) << "the wall-ad button has its picture";
        const float y = c.frameHeight * c.rowFraction;
        const std::vector<engine::Vec2> expected = {
            {320 - 1.5f * wA, y}, {320 + 1.5f * wA, y}, {320, y}, {320, 180}};
        for (int tag = 0; tag < 4; ++tag) {
            EXPECT_NEAR(item(tag)->position().x, expected[tag].x, 0.01f) << "button " << tag;
            EXPECT_NEAR(item(tag)->position().y, expected[tag].y, 0.01f) << "button " << tag;
        }
        window_->removeFromParent();
    }
}

TEST_F(AdWindowTest, AdButtons_ReachTheirNativeCallAndLeaveTheWindowOpen) {
    struct Case {
        int tag;
        NativeCall call;
    };
    const std::vector<Case> cases = {
        {0, {"showWallAd", {}}},
        {1, {"showWallAd2", {}}},
        {2, {"showInternet", {std::string(AdWindow::kOtherGameUrl)}}},
    };
    open();
    frames(10);
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.tag));
        // Cleared for each button, so the size of one below counts this tap alone and the opening
        // call is not in it.
        NativeHeadlessBackend::clearRecordedCalls();
        engine::Audio::resetRecord();
        tap(centreOf(item(c.tag)));
        ASSERT_EQ(NativeHeadlessBackend::recordedCalls().size(), 1u);
        EXPECT_EQ(NativeHeadlessBackend::recordedCalls()[0], c.call);
        EXPECT_EQ(engine::Audio::record().lastEffect, "4-000.mp3");
        EXPECT_EQ(window_->parent(), scene_.get());
    }
    EXPECT_EQ(floor_->touches, 0);
}

TEST_F(AdWindowTest, Back_HidesTheIconAdsAndCloses) {
    open();
    frames(10);
    // Drops the opening's showAstIcon, so that only closing calls are compared.
    NativeHeadlessBackend::clearRecordedCalls();
    tap(centreOf(item(3)));
    EXPECT_EQ(ops(), std::vector<std::string>{"hideAst"});
    EXPECT_EQ(engine::Audio::record().lastEffect, "on01.wav");
    EXPECT_EQ(window_->parent(), nullptr);
    EXPECT_EQ(window_->referenceCount(), 1) << "only the test holds the closed window";

    // Shows that the floor does hear touches once nothing covers it, which gives the zero counts
    // in the other tests their meaning.
    tap({320, 600});
    EXPECT_EQ(floor_->touches, 1) << "the floor takes touches again";
}

TEST_F(AdWindowTest, Taps_BesideTheButtonsOrBeforeThePopInEndsDoNothing) {
    open();
    // Two frames here and two in the tap make four, well short of the nine the opening test allows
    // for the pop-in.
    frames(2);
    const engine::Vec2 wallAd = centreOf(item(0));
    tap(wallAd);  // the menu is still hidden
    frames(10);
    tap({30, 1000});  // beside every button
    tap({320, 700});
    EXPECT_EQ(ops(), std::vector<std::string>{"showAstIcon"});
    EXPECT_EQ(floor_->touches, 0);
    EXPECT_EQ(window_->parent(), scene_.get());
}
