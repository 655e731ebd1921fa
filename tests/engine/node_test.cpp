/*
 * Checks the scene tree: who owns a node, in which order children are drawn and found, how
 * positions pass through parents, and when a node counts as running. The ownership rules are
 * mostly static assertions, so breaking one stops the build instead of failing a test. The other
 * tests build small trees with create() and addChild() and query them directly. Just one of them
 * visits a tree, and it records the order of the draw calls without looking at pixels.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/input/Menu.h"
#include "engine/platform/Display.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include "EngineFixture.h"

using namespace engine;

class Nodes : public EngineFixture {};

// Ownership is said out loud: a raw pointer is not taken over silently, an owner lends its object only
// through get(), and engine nodes come only from create().
TEST(Ownership, ConversionsAndConstructionAreExplicit) {
    static_assert(!std::is_convertible_v<Node*, Ptr<Node>>, "Ptr<Node> p = raw; must not compile");
    static_assert(!std::is_convertible_v<Ptr<Node>, Node*>, "Node* n = Node::create(); must not compile");
    static_assert(!std::is_convertible_v<const Ptr<Node>&, Node*>, "Node* n = held; must not compile");
    // Constructibility also covers explicit conversions, so this rules out an explicit conversion
    // operator, which the assertions above would let through.
    static_assert(!std::is_constructible_v<Node*, const Ptr<Node>&>, "nor static_cast<Node*>(held)");
    static_assert(std::is_convertible_v<Ptr<Sprite>, Ptr<Node>>, "an owner of a sprite owns a node");
    static_assert(!std::is_convertible_v<Ptr<Node>, Ptr<Sprite>>, "no silent downcast");
    static_assert(!std::is_default_constructible_v<Node> && !std::is_default_constructible_v<Sprite> &&
                      !std::is_default_constructible_v<Label> && !std::is_default_constructible_v<Menu>,
                  "engine nodes are made by create()");
    Ptr<Node> node = Node::create();
    // Counts the owner held here and no other, so create() leaves no extra reference behind.
    EXPECT_EQ(node->referenceCount(), 1);

    // Owners compare by the object they point at, with each other, with plain pointers and with null.
    Ptr<Sprite> sprite = Sprite::create();
    Ptr<Node> sameSprite = sprite;
    EXPECT_TRUE(sameSprite == sprite && sprite == sameSprite.get() && sameSprite.get() == sprite);
    EXPECT_TRUE(node != sprite && node != sprite.get() && node != nullptr);
    EXPECT_TRUE(Ptr<Node>() == nullptr && nullptr == Ptr<Sprite>());
}

TEST_F(Nodes, ZOrderTies_KeepInsertionOrder) {
    // Writes its tag down instead of drawing. The vector is borrowed and has to outlive the visit.
    struct Order : Node {
        std::vector<int>* out = nullptr;
        void draw(Renderer&, const Affine&, float) override { out->push_back(tag()); }
    };
    std::vector<int> order;
    Ptr<Node> parent = Node::create();
    // The pairs are z order and tag, and the tags count up in the order of insertion. Sorting by z
    // puts 4 (z -2) and 3 (z 0) first; 1, 2 and 5 share z 5 and must stay in that order.
    for (auto [z, tag] : std::vector<std::pair<int, int>>{{5, 1}, {5, 2}, {0, 3}, {-2, 4}, {5, 5}}) {
        Ptr<Order> o(new Order());
        o->out = &order;
        parent->addChild(o, z, tag);
    }
    // visit() needs a renderer to pass along, so the smallest of displays will do.
    std::unique_ptr<Display> display = Display::openOffscreen({8, 8});
    ASSERT_NE(display, nullptr);
    parent->visit(display->renderer(), Affine::identity(), 1);
    EXPECT_EQ(order, (std::vector<int>{4, 3, 1, 2, 5}));
}

TEST_F(Nodes, WorldTransform_AnchorScaleRotation) {
    Ptr<Node> parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Ptr<Node> child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    parent->addChild(child);
    // The anchor lies 5 across and 10 up in the child, so its corner is at (10 - 5, 0 - 10) = (5,
    // -10) in the parent. Doubled and moved by 100 that is (110, 80).
    Rect box = child->worldBoundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 110);
    EXPECT_FLOAT_EQ(box.minY(), 80);
    EXPECT_FLOAT_EQ(box.size.width, 20);
    child->setRotation(90);  // clockwise: the node's x axis points down
    // The point (10, 10) is 5 to the right of the anchor. The turn takes that to 5 below it, so it
    // is at (10, -5) in the parent and (100 + 20, 100 - 10) = (120, 90) in the world.
    Vec2 right = child->convertToWorldSpace({10, 10});
    EXPECT_NEAR(right.x, 120, 1e-3);
    EXPECT_NEAR(right.y, 90, 1e-3);
    EXPECT_NEAR(child->convertToNodeSpace(right).x, 10, 1e-3);
}

TEST_F(Nodes, AScaledLayerShrinksAboutItsCentreAndStaysPlacedByItsCorner) {
    Ptr<Layer> layer = Layer::create();
    const Size win = layer->contentSize();
    layer->setScale(0.5f);
    // At half size about the centre, a quarter of the width and of the height is left free on each
    // side, which is where the corner goes.
    Vec2 corner = layer->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(corner.x, win.width / 4);
    EXPECT_FLOAT_EQ(corner.y, win.height / 4);
    layer->setScale(1);
    layer->setPosition(30, 40);
    corner = layer->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 30);
    EXPECT_FLOAT_EQ(corner.y, 40);
}

TEST_F(Nodes, EnterAndExit_FollowTheRunningScene) {
    Ptr<Node> parent = Node::create();
    Ptr<Node> child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene()->addChild(parent);
    // Entering reaches the child through its parent, although the child itself was never added to
    // the scene; leaving goes down the same way.
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
}

TEST_F(Nodes, TagsAndRemoval) {
    Ptr<Node> parent = Node::create();
    parent->addChild(Node::create(), 0, 7);
    parent->addChild(Node::create(), 0, 8);
    ASSERT_NE(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(8);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->childrenCount(), 1);
    parent->removeAllChildren();
    EXPECT_EQ(parent->childrenCount(), 0);
}

TEST_F(Nodes, TagLookupFollowsDrawingOrderWithoutAFrameDrawn) {
    // Two children share a tag; the lookup must find the one drawn first whether or not a frame was
    // drawn, and a reordered child moves in the lookup at once too.
    Ptr<Node> parent = Node::create();
    Ptr<Node> front = Node::create(), back = Node::create();
    parent->addChild(front, 10, 5);
    parent->addChild(back, 2, 5);
    // front was added first but has the higher z, 10 against 2, so back is drawn first and found
    // first. Moving back to 11 turns that round.
    EXPECT_EQ(parent->getChildByTag(5), back.get());
    parent->reorderChild(back.get(), 11);
    EXPECT_EQ(parent->getChildByTag(5), front.get());
    ASSERT_EQ(parent->childrenCount(), 2);
    EXPECT_EQ(parent->children().back().get(), back.get());
}
