/*
 * Checks a node's timers and per-frame updates by running whole frames and counting the calls.
 * Each test puts a node in the fixture's running scene, moves time on with frames(), sixty to the
 * second, and compares the count with the frames that have passed.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;

class Schedules : public EngineFixture {};

TEST_F(Schedules, OneSecondTick_FiresOncePerSixtyFrames) {
    Ptr<Node> node = Node::create();
    scene()->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 1.0f, "tick");
    frames(59);
    EXPECT_EQ(ticks, 0);
    frames(1);
    EXPECT_EQ(ticks, 1);
    frames(60 * 9);
    EXPECT_EQ(ticks, 10) << "ten seconds of frames should tick ten times";
}

TEST_F(Schedules, UpdateAndOnce_RunWhileInScene) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    Ptr<Counter> node(new Counter());
    // Both are set up before the node joins the scene. The five frames outside add nothing, so the
    // count is 60 and not 65, and the half-second timer fires once and is then forgotten.
    node->scheduleUpdate();
    int once = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    frames(5);
    EXPECT_EQ(node->updates, 0) << "not in the running scene yet";
    scene()->addChild(node);
    frames(60);
    EXPECT_EQ(node->updates, 60);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(Schedules, CallbackUnschedulingItself_StopsCleanly) {
    Ptr<Node> node = Node::create();
    scene()->addChild(node);
    int ticks = 0;
    // An interval of 0 fires on every frame. The third call removes the timer that is running it,
    // and the seven frames left must add nothing.
    node->schedule(
        [&](float) {
            if (++ticks == 3) node->unschedule("t");
        },
        0, "t");
    frames(10);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Schedules, TimerScheduledDuringUpdate_StartsCountingNextFrame) {
    struct Starter : Node {
        int ticks = 0;
        int frame = 0;
        int firstTickFrame = -1;
        void update(float) override {
            ++frame;
            // The timer starts inside the first update. If that frame counted towards its second,
            // the tick would come on frame 60 instead of 61.
            if (frame == 1) {
                schedule(
                    [this](float) {
                        if (firstTickFrame < 0) firstTickFrame = frame;
                        ++ticks;
                    },
                    1.0f, "tick");
            }
        }
    };
    Ptr<Starter> node(new Starter());
    scene()->addChild(node);
    node->scheduleUpdate();
    frames(61);
    EXPECT_EQ(node->firstTickFrame, 61) << "a one-second tick started on frame 1 fires 60 frames later";
}
