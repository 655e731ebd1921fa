/*
 * Drives a scroll view the way a player would, with touches and wheel steps sent through the
 * dispatcher, and reads the result as the content's offset. The offset is where the container sits
 * inside the view with y pointing up, so -600 shows the top of the list and 0 its bottom. A drag
 * moves the content at once, while springing back, gliding and animated moves need frames to pass,
 * so those tests run frames before they check. The last fixture adds a software canvas to see the
 * clipping in pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "SoftwareCanvas.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/ScrollView.h"

using namespace engine;

namespace {

std::string describe(Vec2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

// Counts the calls and nothing more; a test sets the count to zero before the part it measures.
class CountingDelegate : public ScrollViewDelegate {
  public:
    void scrollViewDidScroll(ScrollView*) override { ++calls; }
    int calls = 0;
};

// A 200 x 300 vertical view at (100, 100) onto a 200 x 900 container, shown from its top.
class ScrollViewTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content_ = Node::create();
        content_->setContentSize({200, 900});
        view_ = ScrollView::create({200, 300}, content_);
        view_->setPosition(100, 100);
        view_->setDirection(ScrollDirection::Vertical);
        // The view is 300 high and the container 900, so 300 - 900 = -600 lines up their top
        // edges.
        view_->setContentOffset({0, -600});
        scene()->addChild(view_);
    }
    // Lets go of the nodes before the engine is torn down, so the fixture holds none of them by
    // then.
    void TearDown() override {
        view_ = nullptr;
        content_ = nullptr;
        EngineFixture::TearDown();
    }
    TouchDispatcher& touches() { return Director::instance().touchDispatcher(); }
    // The dispatcher is given a plain pointer, so the caller keeps the returned Ptr until the
    // finger is lifted.
    Ptr<Touch> press(Vec2 p) {
        Ptr<Touch> touch = Touch::create(1, p);
        touches().touchBegan(touch.get());
        return touch;
    }
    void move(Touch* touch, Vec2 p) {
        // The touch gets its new point first, so that it is already there when the dispatcher
        // passes the move on.
        touch->moveTo(p);
        touches().touchMoved(touch);
    }
    void release(Touch* touch) { touches().touchEnded(touch); }
    // Presses at from, moves to "to" in steps of one frame each, and lifts the finger there.
    void drag(Vec2 from, Vec2 to, int steps) {
        Ptr<Touch> touch = press(from);
        for (int i = 1; i <= steps; ++i) {
            // Each point is worked out from the start instead of added to the last one, so
            // rounding does not build up and the final step lands on the target.
            move(touch.get(), from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            frames(1);
        }
        release(touch.get());
    }
    void expectOffset(Vec2 expected, const std::string& when) {
        // Allows a thousandth of a point on each axis, since offsets reached over several frames
        // carry rounding.
        Vec2 actual = view_->contentOffset();
        EXPECT_TRUE(std::fabs(actual.x - expected.x) < 1e-3f && std::fabs(actual.y - expected.y) < 1e-3f)
            << when << ": expected offset " << describe(expected) << ", got " << describe(actual);
    }

    Ptr<Node> content_;
    Ptr<ScrollView> view_;
};

TEST_F(ScrollViewTest, Offsets_MinFromViewAndScaledContainer) {
    EXPECT_EQ(view_->minContainerOffset(), Vec2(0, -600));
    EXPECT_EQ(view_->maxContainerOffset(), Vec2(0, 0));
    content_->setScale(2);
    // The smallest offset is the view's size minus the scaled container's: 200 - 400 = -200 across
    // and 300 - 1800 = -1500 down.
    EXPECT_EQ(view_->minContainerOffset(), Vec2(-200, -1500));
    content_->setScale(1);
    view_->setContentSize({100, 100});
    EXPECT_EQ(content_->contentSize(), Size(100, 100)) << "the scroll view's content size is its container's";
    EXPECT_EQ(view_->contentSize(), Size(200, 300)) << "the node itself stays the size of its view";
    EXPECT_EQ(view_->contentOffset(), content_->position());
}

TEST_F(ScrollViewTest, Drag_MovesContentWithFingerAlongItsDirection) {
    Ptr<Touch> touch = press({150, 200});
    EXPECT_TRUE(view_->isDragging());
    // Pressing already starts the drag; only the first move marks the touch as moved.
    EXPECT_FALSE(view_->isTouchMoved());
    // The finger goes 30 sideways and 50 up. A vertical view drops the sideways part, so the
    // offset is -600 + 50 = -550.
    move(touch.get(), {180, 250});
    EXPECT_TRUE(view_->isTouchMoved());
    expectOffset({0, -550}, "after moving the finger up 50 (and sideways 30)");
    move(touch.get(), {180, 230});
    expectOffset({0, -570}, "after moving back down 20");
    release(touch.get());
    EXPECT_FALSE(view_->isDragging());
    EXPECT_FALSE(view_->isTouchMoved());
}

TEST_F(ScrollViewTest, Touch_ClaimedOnlyInsideTheVisibleView) {
    // The view begins at x 100, so a press at x 50 misses it, and the moves that follow must not
    // scroll it either.
    Ptr<Touch> outside = press({50, 200});
    EXPECT_FALSE(view_->isDragging()) << "a touch left of the view is not the view's";
    move(outside.get(), {50, 260});
    release(outside.get());
    expectOffset({0, -600}, "after a drag outside the view");

    scene()->setVisible(false);
    Ptr<Touch> hidden = press({150, 200});
    EXPECT_FALSE(view_->isDragging()) << "a view under a hidden parent takes no touch";
    release(hidden.get());
}

TEST_F(ScrollViewTest, Release_PastTheBoundsSpringsBack) {
    struct Case {
        const char* name;
        Vec2 start;
        Vec2 fingerFrom, fingerTo;
        Vec2 rest;
    };
    // Each case starts at a bound and pulls 100 further out. Followed in full, the first would
    // reach -700, so a shift of less than 100 shows the resistance.
    for (const Case& c : {Case{"past the top", {0, -600}, {150, 300}, {150, 200}, {0, -600}},
                          Case{"past the bottom", {0, 0}, {150, 200}, {150, 300}, {0, 0}}}) {
        view_->setContentOffset(c.start);
        Ptr<Touch> touch = press(c.fingerFrom);
        move(touch.get(), c.fingerTo);
        Vec2 dragged = view_->contentOffset();
        EXPECT_NE(dragged, c.start) << c.name << ": a bounceable view follows the finger past its bounds";
        EXPECT_LT(std::fabs(dragged.y - c.start.y), 100)
            << c.name << ": past the bounds the finger moves it less";
        // Resting before the release leaves no speed behind, so what follows is the spring alone
        // and not a glide.
        frames(10);
        release(touch.get());
        frames(20);
        expectOffset(c.rest, std::string(c.name) + ", 20 frames after release");
    }
}

TEST_F(ScrollViewTest, Fling_GlidesOnAndStopsInsideTheBounds) {
    view_->setContentOffset({0, -400});
    // Moves 60 points in three frames, 20 in each, and lifts while still moving, which gives the
    // release its speed. Starting at -400 leaves room to glide before the bound at 0.
    drag({150, 150}, {150, 210}, 3);
    Vec2 released = view_->contentOffset();
    frames(1);
    EXPECT_GT(view_->contentOffset().y, released.y) << "the content keeps moving after the finger lifts";
    // Ten seconds at 60 frames a second, ample time to come to rest; the exact comparison after
    // ten more frames shows that nothing still creeps.
    frames(600);
    Vec2 rest = view_->contentOffset();
    frames(10);
    EXPECT_EQ(view_->contentOffset(), rest) << "gliding ends";
    EXPECT_GE(rest.y, -600);
    EXPECT_LE(rest.y, 0);
}

TEST_F(ScrollViewTest, RestingFinger_StopsTheContentWhereItIs) {
    view_->setContentOffset({0, -400});
    Ptr<Touch> touch = press({150, 150});
    move(touch.get(), {150, 200});
    // Ten frames without a move use up the drag's speed, so the content stays at -400 + 50 = -350.
    frames(10);
    release(touch.get());
    frames(30);
    expectOffset({0, -350}, "a finger that rested before lifting");
}

// With bouncing off, both ways of moving the content are held to the bounds: a drag below -600
// stays at -600, and an offset of 50 set directly becomes 0.
TEST_F(ScrollViewTest, NotBounceable_StopsAtTheBounds) {
    view_->setBounceable(false);
    Ptr<Touch> touch = press({150, 250});
    move(touch.get(), {150, 150});
    expectOffset({0, -600}, "dragged past the top");
    release(touch.get());
    view_->setContentOffset({0, 50});
    expectOffset({0, 0}, "set past the bottom");
}

TEST_F(ScrollViewTest, Cancel_SpringsBackAndEndsTheDrag) {
    Ptr<Touch> touch = press({150, 250});
    move(touch.get(), {150, 150});
    // A cancelled touch must end the drag as lifting the finger does, or the content would stay
    // out past its bound.
    touches().touchCancelled(touch.get());
    EXPECT_FALSE(view_->isDragging());
    frames(20);
    expectOffset({0, -600}, "20 frames after a cancelled drag past the top");
}

TEST_F(ScrollViewTest, AnimatedOffset_ReachesTargetTellingTheDelegateEachFrame) {
    CountingDelegate delegate;
    view_->setDelegate(&delegate);
    view_->setContentOffset({0, -300});
    EXPECT_EQ(delegate.calls, 1) << "a direct offset is reported once";

    delegate.calls = 0;
    // Half a second is 30 frames, so 15 frames land inside the move and 20 more carry it past the
    // end. The midpoint is only checked to lie between the two offsets, whatever the pace of the
    // move.
    view_->setContentOffsetInDuration({0, -100}, 0.5f);
    frames(15);
    float halfway = view_->contentOffset().y;
    EXPECT_GT(halfway, -300);
    EXPECT_LT(halfway, -100);
    frames(20);
    expectOffset({0, -100}, "after the 0.5 s move");
    EXPECT_GE(delegate.calls, 30) << "the delegate hears of every frame of the move";
    int settled = delegate.calls;
    frames(5);
    EXPECT_EQ(delegate.calls, settled) << "no calls once the move is over";

    view_->setContentOffset({0, -500}, true);
    // The two extra frames make up for the fraction lost in the cast and for a move that ends a
    // frame late.
    frames(static_cast<int>(ScrollView::kBounceDuration * 60) + 2);
    expectOffset({0, -500}, "after an animated offset");
    // The delegate is a local and is gone before TearDown, while the view lives on, so the view
    // must not keep its address.
    view_->setDelegate(nullptr);
}

TEST_F(ScrollViewTest, Wheel_ScrollsTheViewUnderThePointerWithinItsBounds) {
    struct Case {
        const char* what;
        Vec2 pointer;
        float steps;
        // Apart from whether the content moved: a view already at its bound still takes the wheel,
        // as the second case shows.
        bool taken;
        float offsetY;
    };
    // Negative steps raise the offset by kWheelStep each, so -2 gives -600 + 2 * kWheelStep. The
    // -40 would go far past the bottom and is held at 0.
    const Case cases[] = {
        {"rolling towards the player shows what lies below",
         {200, 250},
         -2,
         true,
         -600 + 2 * ScrollView::kWheelStep},
        {"rolling away at the top stays at the top", {200, 250}, 3, true, -600},
        {"far towards the player stops at the bottom", {200, 250}, -40, true, 0},
        {"beside the view the wheel is not taken", {50, 250}, -2, false, -600},
    };
    for (const Case& c : cases) {
        // Back to the top each time, so no case depends on the one before it.
        view_->setContentOffset({0, -600});
        EXPECT_EQ(touches().wheel(c.pointer, c.steps), c.taken) << c.what;
        EXPECT_FLOAT_EQ(view_->contentOffset().y, c.offsetY) << c.what;
    }
    view_->setVisible(false);
    EXPECT_FALSE(touches().wheel({200, 250}, -2)) << "a hidden view takes no wheel";
    // Shown again first, so that the next refusal can only come from ignoring touches.
    view_->setVisible(true);
    view_->setIgnoresTouches(true);
    EXPECT_FALSE(touches().wheel({200, 250}, -2)) << "a view that ignores touches takes no wheel";
}

TEST_F(ScrollViewTest, Wheel_StoppedByASwallowingLayerAboveTheView) {
    Ptr<Layer> dialog = Layer::create();
    dialog->setTouchEnabled(true);
    dialog->setTouchPriority(-200);
    scene()->addChild(dialog, 10);
    EXPECT_FALSE(touches().wheel({200, 250}, -2)) << "a dialog over the list keeps the wheel from it";
    EXPECT_FLOAT_EQ(view_->contentOffset().y, -600);

    // Pointer and steps stay the same as before, so hiding the dialog is the only thing that can
    // change the outcome.
    dialog->setVisible(false);
    EXPECT_TRUE(touches().wheel({200, 250}, -2)) << "once the dialog is hidden the list scrolls again";
    EXPECT_FLOAT_EQ(view_->contentOffset().y, -600 + 2 * ScrollView::kWheelStep);
}

TEST_F(ScrollViewTest, NodeVisible_OnlyWhileInsideTheView) {
    auto bottom = Node::create();
    bottom->setContentSize({200, 100});
    auto top = Node::create();
    top->setContentSize({200, 100});
    top->setPosition(0, 700);
    content_->addChild(bottom);
    content_->addChild(top);

    // At -600 the view shows the container from y 600 to 900, which holds the node at 700 to 800
    // but not the one at 0 to 100. At offset 0 it shows 0 to 300 and the answers swap.
    EXPECT_FALSE(view_->isNodeVisible(bottom.get())) << "the view shows the top of the list";
    EXPECT_TRUE(view_->isNodeVisible(top.get()));
    view_->setContentOffset({0, 0});
    EXPECT_TRUE(view_->isNodeVisible(bottom.get()));
    EXPECT_FALSE(view_->isNodeVisible(top.get()));
    // A null node counts as not visible.
    EXPECT_FALSE(view_->isNodeVisible(nullptr));
}

// Draws into a software renderer over a 640 x 1136 surface.
class ScrollViewDrawing : public ScrollViewTest {
  protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        canvas_ = std::make_unique<SoftwareCanvas>();
        ASSERT_TRUE(canvas_->ok());
    }
    void TearDown() override {
        // The canvas is released last, so it is still there while the nodes and the engine are
        // torn down.
        ScrollViewTest::TearDown();
        canvas_.reset();
    }
    // Red channel of the pixel at a design point (y up).
    int redAt(int x, int y) const { return canvas_->pixel(x, y).r; }
    void drawFrame() { canvas_->draw(); }

    std::unique_ptr<SoftwareCanvas> canvas_;
};

TEST_F(ScrollViewDrawing, Children_ClippedToTheView) {
    content_->addChild(LayerColor::create({255, 0, 0, 255}, 200, 900));
    // At -300 the red layer covers y -200 to 700 on screen, so all three points tested lie on it.
    // Only the one at 250 is inside the view, which spans y 100 to 400, so black at 50 and 450 can
    // only come from clipping.
    view_->setContentOffset({0, -300});
    drawFrame();
    EXPECT_EQ(redAt(200, 250), 255) << "inside the view the content shows";
    EXPECT_EQ(redAt(200, 450), 0) << "above the view the content is cut off";
    EXPECT_EQ(redAt(200, 50), 0) << "below the view the content is cut off";

    view_->setClippingToBounds(false);
    drawFrame();
    EXPECT_EQ(redAt(200, 450), 255) << "without clipping the content shows beyond the view";
}

}  // namespace
