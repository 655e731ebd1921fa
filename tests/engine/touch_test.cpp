/*
 * Sends made-up touches through the Director's touch dispatcher and checks who hears of them and
 * in what order. Recorder layers append lines such as "a.began" to one shared journal, so a test
 * compares a whole dispatch as a single list. A test presses with begin(), then passes the touch
 * it got back to the dispatcher for moves and release, calling moveTo first where the position
 * changes. The menu tests count activations through callbacks, and one puts a Recorder beside the
 * menu to show that a refused press goes on to others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Menu.h"
#include "engine/input/TouchDispatcher.h"

using namespace engine;

namespace {
std::vector<std::string> journal;

// A layer that claims every touch and writes what it receives.
class Recorder : public Layer {
  public:
    // Priority and swallowing are set before touches are enabled, so the layer has its final
    // settings by the time it can be registered. With claims false it still writes the press it
    // was offered, then turns it down.
    static Ptr<Recorder> make(const std::string& name, int priority, bool claims = true,
                              bool swallows = true) {
        Ptr<Recorder> r(new Recorder());
        r->init();
        r->name_ = name;
        r->claims_ = claims;
        r->setTouchPriority(priority);
        r->setSwallowsTouches(swallows);
        r->setTouchEnabled(true);
        return r;
    }
    bool onTouchBegan(Touch*) override {
        // Written before the answer is given, so the journal also shows layers that were asked and
        // refused.
        journal.push_back(name_ + ".began");
        return claims_;
    }
    void onTouchMoved(Touch*) override { journal.push_back(name_ + ".moved"); }
    void onTouchEnded(Touch*) override { journal.push_back(name_ + ".ended"); }
    void onTouchCancelled(Touch*) override { journal.push_back(name_ + ".cancelled"); }
    std::string name_;
    bool claims_ = true;
};

class Touches : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal is a global and would otherwise carry the lines of the test before.
        journal.clear();
    }
    TouchDispatcher& dispatcher() { return Director::instance().touchDispatcher(); }
    // Delivers the press only. A test that needs a move or a release must keep the returned touch
    // and pass that same object on.
    Ptr<Touch> begin(Vec2 p) {
        Ptr<Touch> t = Touch::create(0, p);
        dispatcher().touchBegan(t.get());
        return t;
    }
};
}  // namespace

// The layer at -5 is asked before the one at 10 although it was added later. As it claims and
// swallows, "low" is not even offered the press.
TEST_F(Touches, LowerPriorityFirst_SwallowStops) {
    scene()->addChild(Recorder::make("low", 10));
    scene()->addChild(Recorder::make("high", -5));
    Ptr<Touch> t = begin({1, 1});
    dispatcher().touchEnded(t.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"high.began", "high.ended"}));
}

// Claiming and swallowing are separate: "a" claims the touch yet lets the search go on to "b".
// From then on both get the moves and the end, in the order in which they claimed.
TEST_F(Touches, NonSwallowingClaimer_LetsOthersClaimToo) {
    scene()->addChild(Recorder::make("a", 0, true, false));
    scene()->addChild(Recorder::make("b", 1));
    Ptr<Touch> t = begin({1, 1});
    t->moveTo({2, 2});
    dispatcher().touchMoved(t.get());
    dispatcher().touchEnded(t.get());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.began", "b.began", "a.moved", "b.moved", "a.ended", "b.ended"}));
}

TEST_F(Touches, EqualPriority_LastRegisteredAskedFirst) {
    Ptr<Recorder> parent = Recorder::make("parent", -129, true, false);
    // The child joins its parent before either is in the scene, and it is the child that is asked
    // first. Neither swallows, so the parent's line shows up as well and the order can be seen.
    parent->addChild(Recorder::make("child", -129, true, false));
    scene()->addChild(parent);
    begin({1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"child.began", "parent.began"}));
}

TEST_F(Touches, UnclaimedTouch_GetsNoMovesOrEnd) {
    scene()->addChild(Recorder::make("refuser", 0, false));
    Ptr<Touch> t = begin({1, 1});
    dispatcher().touchMoved(t.get());
    dispatcher().touchEnded(t.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"refuser.began"}));
}

// Both layers hold the touch when the pager takes it over. The button hears a cancel at once and
// no end later, so a press that turns into a swipe does not count as a click.
TEST_F(Touches, CancelOtherClaimers_StealsTheTouch) {
    Ptr<Recorder> pager = Recorder::make("pager", 0, true, false);
    scene()->addChild(Recorder::make("button", -1, true, false));
    scene()->addChild(pager);
    Ptr<Touch> t = begin({1, 1});
    dispatcher().cancelOtherClaimers(t.get(), pager.get());
    dispatcher().touchEnded(t.get());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"button.began", "pager.began", "button.cancelled", "pager.ended"}));
}

TEST_F(Touches, TouchHeldWhenItsLayerStartsIgnoringTouches_EndsCancelled) {
    Ptr<Node> screen = Node::create();
    screen->addChild(Recorder::make("button", 0));
    scene()->addChild(screen);
    Ptr<Touch> t = begin({1, 1});
    // The flag is set on the parent, in the middle of a touch. The button keeps the touch and
    // still gets the move, but its release arrives as a cancel.
    screen->setIgnoresTouches(true);
    t->moveTo({2, 2});
    dispatcher().touchMoved(t.get());
    dispatcher().touchEnded(t.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"button.began", "button.moved", "button.cancelled"}));
    journal.clear();
    begin({1, 1});
    EXPECT_EQ(journal, std::vector<std::string>{}) << "no new touch reaches it";
}

TEST_F(Touches, HandlerAddedDuringDispatch_JoinsAfterIt) {
    // Returns false so that the dispatch goes on after the dialog was added. If the dialog joined
    // the dispatch under way, it would be offered this first press too and the journal would have
    // a second line.
    struct Opener : Recorder {
        Scene* scene = nullptr;
        bool onTouchBegan(Touch* t) override {
            Recorder::onTouchBegan(t);
            scene->addChild(Recorder::make("dialog", -200));
            return false;
        }
    };
    // Put together by hand because make() builds plain Recorders. The scene pointer must be set
    // before the first press, which uses it.
    Ptr<Opener> opener(new Opener());
    opener->init();
    opener->name_ = "opener";
    opener->scene = scene();
    opener->setTouchEnabled(true);
    scene()->addChild(opener);
    begin({1, 1});
    EXPECT_EQ(journal, (std::vector<std::string>{"opener.began"}));
    journal.clear();
    begin({1, 1});
    EXPECT_EQ(journal.front(), "dialog.began");
}

TEST_F(Touches, LayerLeavingScene_Unregisters) {
    Ptr<Recorder> r = Recorder::make("gone", 0);
    scene()->addChild(r);
    // The test's own Ptr keeps the layer alive, so the silence comes from its leaving the scene
    // and not from its destruction.
    r->removeFromParent();
    begin({1, 1});
    EXPECT_TRUE(journal.empty());
}

namespace {
// A 100 by 50 box whose callback adds one to *activations, so the counter must outlive the item.
// Items placed 200 apart, as at x 100 and 300, cannot overlap.
Ptr<MenuItemSprite> boxItem(Vec2 at, int* activations) {
    Ptr<LayerColor> normal = LayerColor::create({255, 0, 0, 255}, 100, 50);
    Ptr<LayerColor> selected = LayerColor::create({0, 255, 0, 255}, 100, 50);
    Ptr<MenuItemSprite> item =
        MenuItemSprite::create(normal, selected, [activations](Node*) { ++*activations; });
    item->setPosition(at);
    return item;
}
}  // namespace

TEST_F(Touches, Menu_TagsSelectionAndActivation) {
    int first = 0, second = 0;
    Ptr<MenuItemSprite> a = boxItem({100, 100}, &first), b = boxItem({300, 100}, &second);
    Ptr<Menu> menu = Menu::create({a, b});
    scene()->addChild(menu);
    EXPECT_EQ(a->tag(), 0);
    EXPECT_EQ(b->tag(), 1);

    Ptr<Touch> t = begin({100, 100});
    EXPECT_TRUE(a->isSelected());
    EXPECT_FALSE(a->normalImage()->isVisible());
    // Sliding from one item to the other within the same touch moves the selection along. Only the
    // release activates, so the first counter stays at 0.
    t->moveTo({300, 100});
    dispatcher().touchMoved(t.get());
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    dispatcher().touchEnded(t.get());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "the item under the finger at release activates";
    EXPECT_FALSE(b->isSelected());
}

TEST_F(Touches, Menu_RefusesTouchesItCannotServe) {
    int count = 0;
    Ptr<MenuItemSprite> item = boxItem({100, 100}, &count);
    Ptr<Menu> menu = Menu::create({item});
    Ptr<Node> holder = Node::create();
    holder->addChild(menu);
    scene()->addChild(holder);
    // Its two lines are the proof that the menu let the press go by; a menu that swallowed it
    // would leave the journal without them.
    Ptr<Recorder> below = Recorder::make("below", 0);
    scene()->addChild(below);

    struct Case {
        const char* name;
        std::function<void()> setUp;
        Vec2 at;
    };
    std::vector<Case> cases = {
        {"outside every item", [] {}, {400, 400}},
        {"disabled item", [&] { item->setEnabled(false); }, {100, 100}},
        {"hidden item", [&] { item->setVisible(false); }, {100, 100}},
        {"hidden ancestor", [&] { holder->setVisible(false); }, {100, 100}},
        {"disabled menu", [&] { menu->setEnabled(false); }, {100, 100}},
        {"ancestor ignoring touches", [&] { holder->setIgnoresTouches(true); }, {100, 100}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything is switched back on before each case, so the menu has just one reason to
        // refuse. The hidden item of one case would otherwise make the disabled menu of a later
        // one pass by itself.
        item->setEnabled(true);
        item->setVisible(true);
        holder->setVisible(true);
        menu->setEnabled(true);
        holder->setIgnoresTouches(false);
        c.setUp();
        journal.clear();
        Ptr<Touch> t = begin(c.at);
        dispatcher().touchEnded(t.get());
        EXPECT_EQ(count, 0);
        EXPECT_EQ(journal, (std::vector<std::string>{"below.began", "below.ended"}));
    }
}

TEST_F(Touches, Menu_HiddenOrDisabledSinceThePress_ReleaseActivatesNothing) {
    int count = 0;
    Ptr<MenuItemSprite> item = boxItem({100, 100}, &count);
    Ptr<Menu> menu = Menu::create({item});
    scene()->addChild(menu);
    for (auto [name, change] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"hidden", [&] { menu->setVisible(false); }}, {"disabled", [&] { menu->setEnabled(false); }}}) {
        SCOPED_TRACE(name);
        menu->setVisible(true);
        menu->setEnabled(true);
        Ptr<Touch> t = begin({100, 100});
        // Comes between press and release, when the menu has already claimed the touch. The
        // release must then do two things: activate nothing and still take the highlight off the
        // item.
        change();
        dispatcher().touchEnded(t.get());
        EXPECT_EQ(count, 0);
        EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(Touches, Menu_ReleaseOutsideActivatesNothing) {
    int count = 0;
    Ptr<MenuItemSprite> item = boxItem({100, 100}, &count);
    scene()->addChild(Menu::create({item}));
    Ptr<Touch> t = begin({100, 100});
    // The press lands on the item, so the menu holds the touch, but the release is far outside its
    // box. Where the finger lifts decides, not where it came down.
    t->moveTo({500, 500});
    dispatcher().touchMoved(t.get());
    dispatcher().touchEnded(t.get());
    EXPECT_EQ(count, 0);
}
