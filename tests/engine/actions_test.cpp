/*
 * Runs actions on nodes of the fixture's scene and checks where they end, when callbacks fire and
 * what stopping or removing a node does to them. Time moves only through frames(n), each frame
 * being 1/60 s, so durations turn into exact frame counts. Callbacks report through locals
 * captured by reference, which therefore have to outlive the frames stepped in the test. The later
 * tests deal with ownership: who keeps a node alive, and which actions go when it leaves the
 * scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

using namespace engine;

class Actions : public EngineFixture {};

// 0.75 s at 60 frames a second is 45 frames. The callback copies the loop's current frame number,
// and the loop runs on to 60 so that a late call would show its real frame instead of -1.
TEST_F(Actions, Sequence_EndsAtSumOfDurations) {
    Ptr<Node> node = Node::create();
    scene()->addChild(node);
    int calledAtFrame = -1;
    int frame = 0;
    node->runAction(Sequence::create({MoveTo::create(0.5f, {100, 0}), DelayTime::create(0.25f),
                                      CallFunc::create([&] { calledAtFrame = frame; })}));
    for (frame = 1; frame <= 60; ++frame) frames(1);
    EXPECT_EQ(calledAtFrame, 45) << "0.5 s + 0.25 s should end on frame 45, got " << calledAtFrame;
    EXPECT_EQ(node->position(), Vec2(100, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(Actions, EndStates_AreExact) {
    struct Case {
        const char* name;
        Ptr<Action> action;
        std::function<void(Node*)> check;
    };
    // Each check counts from the start state set below, position (5, 5) and an otherwise fresh
    // node. MoveBy (10, -20) ends at (15, -15), and three repeats of (1, 0) end at (8, 5).
    // RotateTo 350 from 0 takes the short way and stops at -10, not 350.
    std::vector<Case> cases = {
        {"MoveBy", MoveBy::create(0.3f, {10, -20}), [](Node* n) { EXPECT_EQ(n->position(), Vec2(15, -15)); }},
        {"ScaleTo xy", ScaleTo::create(0.2f, 2, 0.5f),
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->scaleX(), 2);
             EXPECT_FLOAT_EQ(n->scaleY(), 0.5f);
         }},
        {"RotateTo shortest", RotateTo::create(0.1f, 350),
         [](Node* n) { EXPECT_FLOAT_EQ(n->rotation(), -10); }},
        {"RotateBy", RotateBy::create(0.1f, 720), [](Node* n) { EXPECT_FLOAT_EQ(n->rotation(), 720); }},
        {"FadeOut", FadeOut::create(0.4f), [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
        {"FadeTo", FadeTo::create(0.4f, 100), [](Node* n) { EXPECT_EQ(n->opacity(), 100); }},
        {"Spawn", Spawn::create({MoveTo::create(0.2f, {1, 1}), FadeTo::create(0.5f, 7)}),
         [](Node* n) {
             // The move lasts 0.2 s and the fade 0.5 s, so the shorter part has to hold its end
             // state while the longer one finishes.
             EXPECT_EQ(n->position(), Vec2(1, 1));
             EXPECT_EQ(n->opacity(), 7);
         }},
        {"Repeat", Repeat::create(MoveBy::create(0.1f, {1, 0}), 3),
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(8, 5)); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<Node> node = Node::create();
        node->setPosition(5, 5);
        scene()->addChild(node);
        node->runAction(c.action);
        // The longest case lasts 0.5 s, or 30 frames; 40 leaves room for each to finish.
        frames(40);
        c.check(node.get());
        EXPECT_EQ(node->numberOfRunningActions(), 0);
        node->removeFromParent();
    }
}

TEST_F(Actions, LongChainOfDelayedCalls_FiresEachOnceInOrder) {
    Ptr<Node> node = Node::create();
    scene()->addChild(node);
    std::vector<int> fired;
    // Every sequence starts at once and differs only in its delay, 0.02 s or 1.2 frames apart. i
    // is captured by value because the callbacks run after this loop has ended.
    for (int i = 0; i < 999; ++i)
        node->runAction(Sequence::create({DelayTime::create(0.02f * static_cast<float>(i)),
                                          CallFunc::create([&fired, i] { fired.push_back(i); })}));
    // The last delay is 998 * 0.02 = 19.96 s, so 21 s of frames covers them all.
    frames(60 * 21);
    // The size is asserted first because the loop below indexes fired up to 998.
    ASSERT_EQ(fired.size(), 999u);
    for (int i = 0; i < 999; ++i)
        ASSERT_EQ(fired[static_cast<size_t>(i)], i) << "call " << i << " out of order";
}

TEST_F(Actions, StopByTag_LeavesOthersRunning) {
    Ptr<Node> node = Node::create();
    scene()->addChild(node);
    Ptr<Action> move = MoveBy::create(1, {60, 0});
    move->setTag(99);
    node->runAction(move);
    node->runAction(FadeOut::create(1));
    // Halfway through both one-second actions: the move has covered 30 of its 60 points when it is
    // stopped.
    frames(30);
    ASSERT_NE(node->getActionByTag(99), nullptr);
    node->stopActionByTag(99);
    EXPECT_EQ(node->getActionByTag(99), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    // The second half completes the fade to 0, while the position must stay near 30.
    frames(30);
    EXPECT_NEAR(node->position().x, 30, 0.01);
    EXPECT_EQ(node->opacity(), 0);
}

TEST_F(Actions, NodeRemovingItselfFromItsOwnCallback_IsSafe) {
    Ptr<Node> parent = Node::create();
    scene()->addChild(parent);
    Ptr<Node> child = Node::create();
    parent->addChild(child);
    bool after = false;
    // The removal happens while the sequence that asked for it is still being stepped, so the
    // engine must cope with losing the action it is running.
    child->runAction(Sequence::create({CallFuncN::create([](Node* n) { n->removeFromParent(true); }),
                                       CallFunc::create([&] { after = true; })}));
    frames(3);
    EXPECT_EQ(parent->childrenCount(), 0);
    EXPECT_FALSE(after) << "a removed node's pending callbacks must never run";
}

TEST_F(Actions, RunningAction_KeepsItsNodeAlive) {
    Ptr<Node> node = Node::create();
    // A plain pointer takes no reference, so it shows whether something other than the test holds
    // the node.
    Node* raw = node.get();
    scene()->addChild(node);
    bool called = false;
    raw->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { called = true; })}));
    raw->removeFromParent(false);  // no cleanup: the action stays, the node is no longer running
    // The scene's reference went with the removal and this drops the test's own. The action's hold
    // is what keeps raw valid on the next lines.
    node = nullptr;
    EXPECT_GE(raw->referenceCount(), 1);
    // Ten frames are 0.167 s, longer than the 0.1 s delay, so an action that was not paused would
    // have called by now.
    frames(10);
    EXPECT_FALSE(called) << "actions of a node outside the running scene are paused";
}

TEST_F(Actions, RemovalWithCleanup_DropsActionsOfSubtree) {
    Ptr<Node> parent = Node::create();
    Ptr<Node> child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    bool called = false;
    child->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { called = true; })}));
    // Only the parent is removed, yet cleanup has to reach the child. The test's own Ptr keeps the
    // child there to be asked.
    parent->removeFromParent(true);
    EXPECT_EQ(child->numberOfRunningActions(), 0);
    frames(10);
    EXPECT_FALSE(called);
}

TEST_F(Actions, Animate_EndsOnFrameShownBefore) {
    Ptr<Texture> texture = Texture::create({}, 64, 16, "strip.png");
    std::vector<Ptr<SpriteFrame>> strip;
    for (int i = 0; i < 4; ++i)
        strip.push_back(SpriteFrame::create(texture, Rect(16.0f * static_cast<float>(i), 0, 16, 16),
                                            "f" + std::to_string(i)));
    // Not part of the strip and of another size, so both the name and the content size show
    // whether the original came back.
    Ptr<SpriteFrame> standing = SpriteFrame::create(texture, Rect(0, 0, 8, 8), "standing");
    Ptr<Sprite> sprite = Sprite::createWithSpriteFrame(standing);
    scene()->addChild(sprite);
    Ptr<Animation> animation = Animation::create(strip, 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    frames(7);  // 0.117 s: the second frame shows
    EXPECT_EQ(sprite->displayFrame()->name(), "f1");
    // 27 frames in all are 0.45 s, past the strip's 4 * 0.1 s.
    frames(20);
    EXPECT_EQ(sprite->displayFrame()->name(), "standing");
    EXPECT_EQ(sprite->contentSize(), Size(8, 8));
}
