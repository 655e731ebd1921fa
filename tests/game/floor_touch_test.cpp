// Touching the trays of a real floor: the highlight under the finger, the release that opens the recipe
// chooser, busy trays that stay still, and taps during the release animation.
#include "floor_fixture.h"

#include "PerformanceLayer.h"
#include "engine/input/MenuItem.h"

namespace {

class FloorTouch : public FloorScenario {
  protected:
    void SetUp() override {
        FloorScenario::SetUp();
        relaunchPlayer();
    }
    engine::MenuItemSprite* trayItem(int t) const {
        engine::Node* menu = floor()->getChildByTag(NewMainLayer::kTrayMenuTag);
        return menu->childByTag<engine::MenuItemSprite>(t);
    }
    bool lit(int t) const { return trayItem(t)->isVisible(); }
    bool showsSelected(int t) const { return trayItem(t)->selectedImage()->isVisible(); }
    int choosers() const {
        int count = 0;
        for (const auto& child : scene()->children())
            count += dynamic_cast<PerformanceLayer*>(child.get()) != nullptr;
        return count;
    }
    // A point of tray t's area: (0.5, 0.5) its centre, (1, 0.5) the middle of its right edge, and so on.
    engine::Vec2 at(int t, float fx, float fy) const {
        const engine::Rect area = floor()->trayTouchArea(t);
        return {area.origin.x + fx * area.size.width, area.origin.y + fy * area.size.height};
    }
    void tap(engine::Vec2 p) { session_->tap(p.x, p.y); }
};

TEST_F(FloorTouch, HighlightFollowsTheFingerAndTheReleasePointDecides) {
    // Tray 6 (lower row, second): below it no other tray's area reaches.
    const int t = 5;
    // Just below the tray, inside twice its size: lit with its normal picture.
    const engine::Vec2 beside = at(t, 0.5f, -0.2f);
    session_->press(beside.x, beside.y);
    session_->frames(1);
    EXPECT_TRUE(lit(t));
    EXPECT_FALSE(showsSelected(t));
    // Onto the tray: the lit picture.
    const engine::Vec2 centre = at(t, 0.5f, 0.5f);
    session_->move(centre.x, centre.y);
    EXPECT_TRUE(showsSelected(t));
    // Lifted beyond 1.25 times its size: the highlight fades out and nothing opens.
    const engine::Vec2 far = at(t, 0.5f, -0.4f);
    session_->move(far.x, far.y);
    session_->release(far.x, far.y);
    session_->wait(0.25);
    EXPECT_FALSE(lit(t));
    EXPECT_EQ(choosers(), 0);

    struct Release {
        const char* name;
        engine::Vec2 where;
    };
    const Release opening[] = {{"on the tray", at(t, 0.5f, 0.5f)}, {"within 1.25 times", at(t, 0.5f, -0.1f)}};
    for (const Release& release : opening) {
        SCOPED_TRACE(release.name);
        session_->press(centre.x, centre.y);
        session_->move(release.where.x, release.where.y);
        session_->release(release.where.x, release.where.y);
        session_->wait(0.1);
        EXPECT_EQ(choosers(), 0) << "the chooser waits for the release animation";
        session_->wait(0.1);
        ASSERT_EQ(choosers(), 1);
        auto* list = scene()->childByTag<PerformanceLayer>(PerformanceLayer::kTag);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->openingMode(), PerformanceLayer::kBakeSelectionMode);
        EXPECT_EQ(list->zOrder(), PerformanceLayer::kZOrder);
        EXPECT_EQ(SaveData::loadInt(SaveData::kCookPanPos), t);
        EXPECT_FALSE(lit(t));
        scene()->removeChild(list);
        session_->frames(1);
    }
}

TEST_F(FloorTouch, BakingTrayAndTrayWithBreadDoNotReact) {
    relaunchPlayer([&] {
        saveBake(3, kFastRecipe, kFastRecipeNumber, 10);
        saveBread(4, kFastRecipe, now());
    });
    for (int t : {2, 3}) {
        SCOPED_TRACE(t);
        const engine::Vec2 p = at(t, 0.5f, 0.5f);
        session_->press(p.x, p.y);
        EXPECT_FALSE(lit(t));
        session_->release(p.x, p.y);
        session_->wait(0.5);
        EXPECT_EQ(choosers(), 0);
    }
    tap(at(0, 0.5f, 0.5f));
    session_->wait(0.5);
    EXPECT_EQ(choosers(), 1) << "an empty tray still opens the chooser";
}

TEST_F(FloorTouch, TapsDuringTheReleaseAnimationOpenNoSecondChooser) {
    tap(at(0, 0.5f, 0.5f));
    // Within the 0.125 s animation: the same tray again, and another empty tray.
    tap(at(0, 0.5f, 0.5f));
    tap(at(6, 0.5f, 0.5f));
    session_->wait(0.5);
    EXPECT_EQ(choosers(), 1);
    EXPECT_EQ(SaveData::loadInt(SaveData::kCookPanPos), 0) << "the first tray keeps the bake";
}

TEST_F(FloorTouch, StandingPopupsAreSentOffAndTheSaleBannerStays) {
    for (int tag : {454, 455, 456, NewMainLayer::kSalePopupTag})
        floor()->addChild(PopupWindow::create(), NewMainLayer::kPopupZOrder, tag);
    FloorTouchMenu::isStandingPopUpWindow(*floor());
    session_->wait(1.1);
    EXPECT_EQ(popups(), 1);
    EXPECT_NE(floor()->getChildByTag(NewMainLayer::kSalePopupTag), nullptr);
}

}  // namespace
