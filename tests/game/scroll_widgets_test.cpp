// The list widgets: a scroll view telling taps from drags, a menu clipped to the visible list, and the
// scroll bar's thumb and fades.
#include <gtest/gtest.h>

#include "GameApp.h"
#include "MenuEx.h"
#include "MyScrollSprite.h"
#include "ScrollViewEx.h"
#include "engine/action/Action.h"
#include "records_scene_fixture.h"

namespace {

using engine::Vec2;

// A 300 x 300 view at (10, 200) onto a 300 x 600 content scrolled to its top, with item A inside the
// visible part and item B below it, out of view.
class ScrollWidgets : public ListScene {
  protected:
    // The base SetUp must run first, as it creates the screen layer that the view is added to.
    // With 600 points of content in a 300 point view, the offset runs from -300 at the top to 0 at
    // the bottom. Content height y then appears at y - 100 on screen, which puts item A at 350,
    // inside the view's 200 to 500, and item B at 0.
    void SetUp() override {
        ListScene::SetUp();
        container_ = engine::Node::create();
        container_->setContentSize({300, 600});
        view_ = ScrollViewEx::create({300, 300}, container_);
        view_->setDirection(engine::ScrollDirection::Vertical);
        view_->setPosition(10, 200);
        view_->setContentOffset({0, -300});
        screen_->addChild(view_);
    }

    // Puts a menu of items A and B into the content; a plain menu that is not registered on its own is
    // reached only through the view.
    void addMenu(bool clipped) {
        itemA_ = makeItem([this] { ++activatedA_; });
        itemA_->setPosition(150, 450);
        itemB_ = makeItem([this] { ++activatedB_; });
        itemB_->setPosition(150, 100);
        if (clipped) {
            menu_ = MenuEx::createWithArray({itemA_, itemB_});
        } else {
            menu_ = engine::Menu::create({itemA_, itemB_});
            // Switched off so that the menu gets no touches of its own accord and the view alone
            // decides what reaches it.
            menu_->setTouchEnabled(false);
        }
        // With the menu at the origin, item positions are content positions.
        menu_->setPosition(0, 0);
        container_->addChild(menu_);
        view_->setMenu(menu_);
    }
    // Both pictures are plain 100 x 60 colour layers, so no image files are needed. The wrapper
    // drops the sender node, which the counters have no use for.
    static engine::Ptr<engine::MenuItem> makeItem(std::function<void()> onTap) {
        return engine::MenuItemSprite::create(engine::LayerColor::create({200, 200, 200, 255}, 100, 60),
                                              engine::LayerColor::create({100, 100, 100, 255}, 100, 60),
                                              [onTap](engine::Node*) { onTap(); });
    }

    engine::Ptr<engine::Node> container_;
    engine::Ptr<ScrollViewEx> view_;
    engine::Ptr<engine::Menu> menu_;
    engine::Ptr<engine::MenuItem> itemA_, itemB_;
    int activatedA_ = 0;
    int activatedB_ = 0;
};

struct Gesture {
    const char* name;
    // Sideways distance in points, which moves the touch without scrolling a vertical list.
    float distance;
    // Moves the finger back to its starting point before it is lifted.
    bool backToStart;
    bool activates;
};

class TapOrDrag : public ScrollWidgets, public ::testing::WithParamInterface<Gesture> {};

TEST_P(TapOrDrag, ItemIsActivatedOnlyByATouchThatStaysWithinTwentyPoints) {
    const Gesture& g = GetParam();
    addMenu(true);
    const Vec2 start = centreOf(itemA_.get());
    press(start);
    frames(1);
    moveTo({start.x + g.distance, start.y});
    frames(1);
    // The touch ends where it began, yet it must still count as a drag: once the limit has been
    // crossed, returning does not make it a tap again.
    if (g.backToStart) moveTo(start);
    release();
    EXPECT_EQ(activatedA_, g.activates ? 1 : 0) << g.name;
}

// 19 points still count as a tap and exactly 20 do not. The cases are named by index because their
// own names contain spaces, which test names may not have.
INSTANTIATE_TEST_SUITE_P(ScrollViewEx, TapOrDrag,
                         ::testing::Values(Gesture{"still", 0, false, true},
                                           Gesture{"19 points", 19, false, true},
                                           Gesture{"20 points", 20, false, false},
                                           Gesture{"25 points", 25, false, false},
                                           Gesture{"25 points and back", 25, true, false}),
                         [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST_F(ScrollWidgets, ScrollViewEx_AVerticalDragScrollsTheListAndActivatesNothing) {
    addMenu(true);
    const Vec2 start = centreOf(itemA_.get());
    press(start);
    // Five moves of 10 points carry the finger 50 points down. The list already stands at its top,
    // so this pulls it beyond -300; only the direction is checked, not how far it gives way.
    for (int step = 1; step <= 5; ++step) {
        frames(1);
        moveTo({start.x, start.y - 10.0f * static_cast<float>(step)});
    }
    release();
    EXPECT_EQ(activatedA_, 0);
    EXPECT_LT(view_->contentOffset().y, -300.0f) << "the content follows the finger down";
}

TEST_F(ScrollWidgets, ScrollViewEx_AMenuThatTookATouchTheViewRefusedIsFreedForTheNextTap) {
    // B lies below the visible list; a plain menu (no clip) takes the touch, the view does not.
    addMenu(false);
    press(centreOf(itemB_.get()));
    release();
    EXPECT_EQ(activatedB_, 0) << "an item outside the list is not pressed through the view";
    // This second tap is the real check. A menu still tracking the first touch would turn it down
    // and the count would stay at 0.
    tap(centreOf(itemA_.get()));
    EXPECT_EQ(activatedA_, 1) << "the menu must not keep waiting for the end of the refused touch";
}

TEST_F(ScrollWidgets, MenuEx_ClipRectangleDecidesWhereATouchMayBegin) {
    addMenu(true);
    EXPECT_EQ(static_cast<MenuEx*>(menu_.get())->clipRect(), engine::Rect(10, 200, 300, 300))
        << "setMenu clips to the view's rectangle on screen";
    // Asks the menu directly, without the dispatcher or the view, so that only its own clip check
    // decides. A touch that was taken is cancelled at once, leaving the menu free for the next
    // call.
    auto began = [this](Vec2 p) {
        auto touch = engine::Touch::create(99, p);
        const bool taken = menu_->onTouchBegan(touch.get());
        if (taken) menu_->onTouchCancelled(touch.get());
        return taken;
    };
    EXPECT_TRUE(began(centreOf(itemA_.get())));
    EXPECT_FALSE(began(centreOf(itemB_.get()))) << "B is scrolled out of the clip rectangle";

    auto plain = MenuEx::create();
    plain->addItem(makeItem([] {}));
    screen_->addChild(plain);
    auto touch = engine::Touch::create(100, centreOf(plain->children().front().get()));
    EXPECT_TRUE(plain->onTouchBegan(touch.get())) << "a menu whose clip was never set takes touches anywhere";
    plain->onTouchCancelled(touch.get());
}

TEST_F(ScrollWidgets, MyScrollSprite_FadesInOnEveryTouchAndOutOnlyWhenTheViewTookIt) {
    addMenu(true);
    auto bar = MyScrollSprite::create("scrollbar-bg.png");
    screen_->addChild(bar);
    // The bar needs its range before the view can drive it; 300 is what the content has beyond the
    // view.
    bar->setScrollBar(300);
    view_->setScrollBar(bar);
    ASSERT_EQ(bar->opacity(), 0) << "hidden until the list is touched";

    // A touch below the list: the view does not take it, the bar still shows and stays.
    press({150, 100});
    // No frame has passed since the press, so the opacity can't have changed much yet. The running
    // action is what proves that the fade has begun.
    EXPECT_NE(bar->getActionByTag(MyScrollSprite::kTrackFadeInTag), nullptr);
    seconds(0.5);
    release();
    // Twice the time a fade-out takes, so a fade wrongly started by this release would have
    // finished and shown up in the opacity.
    seconds(2);
    EXPECT_EQ(bar->opacity(), 255);
    EXPECT_EQ(bar->thumb()->opacity(), 255);

    // A touch the view takes: released, the bar is gone after 1 s.
    press(centreOf(itemA_.get()));
    release();
    seconds(0.5);
    EXPECT_GT(bar->opacity(), 0) << "still fading after half a second";
    // Together with the half second before it and the frame stepped by the release, this makes a
    // little over 1 s, just enough for the fade to end.
    seconds(0.55);
    EXPECT_EQ(bar->opacity(), 0);
}

struct ThumbCase {
    bool hd;
    // Points the content can scroll, not its full height.
    int range;
    const char* image;
};

// The picture is chosen by a static function from two plain values, so these cases need no scene.
class ThumbImage : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(ThumbImage, ShorterThumbForLongerLists) {
    const ThumbCase& c = GetParam();
    EXPECT_STREQ(MyScrollSprite::thumbImageFor(c.range, c.hd), c.image)
        << "range " << c.range << (c.hd ? " HD" : "");
}

// Each limit belongs to the range below it: in HD 450, 900 and 1500 still get the earlier picture
// and one point more gets the next. Without HD the limits are 450 and 1000.
INSTANTIATE_TEST_SUITE_P(MyScrollSprite, ThumbImage,
                         ::testing::Values(ThumbCase{true, 150, "scrollbar-main-450.png"},
                                           ThumbCase{true, 450, "scrollbar-main-450.png"},
                                           ThumbCase{true, 451, "scrollbar-main-300.png"},
                                           ThumbCase{true, 900, "scrollbar-main-300.png"},
                                           ThumbCase{true, 901, "scrollbar-main-short.png"},
                                           ThumbCase{true, 1500, "scrollbar-main-short.png"},
                                           ThumbCase{true, 1501, "scrollbar-main.png"},
                                           ThumbCase{false, 450, "scrollbar-main-300.png"},
                                           ThumbCase{false, 451, "scrollbar-main.png"},
                                           ThumbCase{false, 1000, "scrollbar-main.png"},
                                           ThumbCase{false, 1001, "scrollbar-main-short.png"}));

TEST_F(ScrollWidgets, MyScrollSprite_ThumbFollowsTheContentAndStaysOnTheTrack) {
    auto bar = MyScrollSprite::create("scrollbar-bg.png");
    screen_->addChild(bar);
    bar->setScrollBar(450);
    ASSERT_TRUE(bar->thumb());
    // A range of 450 gives this picture only in HD, so the test also shows that the fixture's
    // default screen counts as HD.
    EXPECT_EQ(bar->thumb()->shownContent().front().value, "scrollbar-main-450.png");
    const float top = static_cast<float>(bar->highestY());
    const float bottom = static_cast<float>(bar->lowestY());
    ASSERT_GT(top, bottom) << "the art gives the thumb room to travel";
    // The ratio is the number of content points for one point of thumb travel, so the full range
    // of 450 covers the track from end to end.
    EXPECT_FLOAT_EQ(bar->ratio(), 450.0f / (top - bottom));

    struct Place {
        float contentY;
        float thumbY;
    };
    // Offset -225 is half of the range and puts the thumb midway. Offsets -600 and 80 lie beyond
    // the ends, as when the list is pulled past its limits, and must leave the thumb at the nearer
    // end.
    for (const Place& p : {Place{-450, top}, Place{0, bottom}, Place{-225, (top + bottom) / 2},
                           Place{-600, top}, Place{80, bottom}}) {
        bar->updateMoving(p.contentY);
        EXPECT_NEAR(bar->thumb()->position().y, p.thumbY, 0.01f) << "content y " << p.contentY;
    }
}

TEST_F(ScrollWidgets, MyScrollSprite_MissingTrackPictureLeavesTheThumbOnAFinitePlace) {
    // No track picture: the thumb has no room to travel, and nothing divides by zero.
    auto bar = MyScrollSprite::create("no-such-track.png");
    screen_->addChild(bar);
    bar->setScrollBar(300);
    // An offset halfway through the range would need the ratio to place the thumb, so a division
    // by zero would show here as a position that is not finite.
    bar->updateMoving(-150);
    EXPECT_TRUE(std::isfinite(bar->thumb()->position().y));
    EXPECT_EQ(bar->ratio(), 0.0f);
}

}  // namespace
