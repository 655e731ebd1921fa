// The shopkeeper's free time: which routine each draw picks, how long each lasts, the stroll's turns at the
// edges and the mop's legs. Lengths are measured between random draws: every idle loop draws first.
#include <cmath>
#include <string>
#include <vector>

#include "chara_fixture.h"

using CharaRoutine = CharaScene;

TEST_F(CharaRoutine, IdleLoop_PlaysTheDrawnNumberOfTimesBeforeTheChoice) {
    // Draw index into the list 10, 15, 5, 20, 10 -> seconds of the idle loop (0.9 s a round).
    const std::vector<std::pair<std::uint32_t, double>> cases = {
        {0, 9.0}, {1, 13.5}, {2, 4.5}, {3, 18.0}, {4, 9.0}};
    for (const auto& [index, idleSeconds] : cases) {
        SCOPED_TRACE("idle index " + std::to_string(index));
        drawFrames_.clear();
        auto chara = addChara();
        script({index, 6});
        chara->nomalAction1();
        frames(30);
        EXPECT_TRUE(shows(chara.get(), "char-1-00")) << "idling shows " << shown(chara.get());
        seconds(idleSeconds + 1);
        EXPECT_EQ(gap(0, 1), frame_steps::framesIn(idleSeconds))
            << "frames from the idle draw to the routine draw";
        chara->removeFromParent();
    }
}

TEST_F(CharaRoutine, Choice_PicksTheRoutineAndItLastsUntilTheNextIdle) {
    struct Case {
        std::uint32_t r;
        std::vector<std::uint32_t> draws;  // the routine's own draws
        const char* framePrefix;           // what it shows once under way
        double seconds;                    // from its choice to the next idle loop
    };
    const std::vector<Case> cases = {
        {0, {1, 3}, "char-walk-", 3},         // stroll right, 3 s pause
        {1, {0, 9}, "char-walk-", 9},         // stroll left, 9 s pause
        {2, {0}, "char-sleep-", 4 + 1 + 2},   // nap 4 times, wake 5 times, 2 s
        {3, {4}, "char-sleep-", 10 + 1 + 2},  // nap 10 times
        {4, {1}, "char-mop-", 16},           {5, {3}, "char-mop-", 16},  {6, {}, "char-taisou-", 10},
        {7, {}, "char-keitai", 2 + 13 + 1},  {8, {}, "char-keitai", 16}, {9, {}, "char-keitai", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("r = " + std::to_string(c.r));
        drawFrames_.clear();
        auto chara = addChara();
        script({2, c.r});  // 4.5 s of idling first
        script_.insert(script_.end(), c.draws.begin(), c.draws.end());
        chara->nomalAction1();
        seconds(4.5 + 0.5);
        EXPECT_TRUE(shows(chara.get(), c.framePrefix)) << "shows " << shown(chara.get());
        seconds(c.seconds + 1);
        const size_t nextIdle = 2 + c.draws.size();
        EXPECT_EQ(gap(1, nextIdle), frame_steps::framesIn(c.seconds))
            << "frames from the choice to the next idle";
        chara->removeFromParent();
    }
}

TEST_F(CharaRoutine, Stroll_TurnsBackAtEitherEdgeWithinThePause) {
    struct Case {
        float startX;
        std::uint32_t direction;  // 0 left, 1 right
        bool turnsLeft;
    };
    // 640 wide: turning points at x > 540 and x < 100.
    const std::vector<Case> cases = {{530, 1, true}, {110, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from x = " + std::to_string(c.startX));
        auto chara = addChara({c.startX, kStart.y});
        script({c.direction, 9});
        chara->strollAction();
        float lowest = c.startX, highest = c.startX;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            lowest = std::min(lowest, chara->position().x);
            highest = std::max(highest, chara->position().x);
        }
        EXPECT_TRUE(chara->isStrolling());
        EXPECT_EQ(chara->isWalkingLeft(), c.turnsLeft);
        EXPECT_EQ(chara->isFlipX(), c.turnsLeft) << "the walking loop restarts facing the new way";
        EXPECT_TRUE(shows(chara.get(), "char-walk-")) << shown(chara.get());
        EXPECT_LE(highest, 541.0f);
        EXPECT_GE(lowest, 99.0f);
        // 120 frames at 0.5 points: 21 towards the edge, 99 back.
        EXPECT_NEAR(chara->position().x, c.startX + (c.turnsLeft ? -39.0f : 39.0f), 0.01f);
        chara->removeFromParent();
    }
}

TEST_F(CharaRoutine, Stroll_EndsStandingAndKeepsFacingItsLastWay) {
    auto chara = addChara();
    script({0, 2, 2, 6});  // left for 2 s, then idle 4.5 s, then exercises
    chara->strollAction();
    seconds(2);
    const float stoppedAt = chara->position().x;
    EXPECT_NEAR(stoppedAt, kStart.x - 0.5f * 120, 0.01f);
    frames(30);
    EXPECT_FALSE(chara->isStrolling());
    EXPECT_FLOAT_EQ(chara->position().x, stoppedAt) << "no step after the stroll's end";
    EXPECT_TRUE(shows(chara.get(), "char-1-00")) << shown(chara.get());
    EXPECT_TRUE(chara->isFlipX()) << "the idle after a stroll to the left still faces left";
}

TEST_F(CharaRoutine, Mop_OutAndBackFacingTheWayOfTravel) {
    // The way out stops 100 points from either edge of the 640-point floor, where a stroll turns back.
    struct Case {
        std::uint32_t direction;
        float startX, dx;
    };
    const std::vector<Case> cases = {{0, kStart.x, 250}, {1, kStart.x, -156}, {2, kStart.x, -100},
                                     {3, kStart.x, 200}, {0, 500, 40},        {3, 540, 0},
                                     {1, 60, 0},         {2, 150, -50}};
    for (const auto& [direction, startX, dx] : cases) {
        SCOPED_TRACE("direction " + std::to_string(direction) + " from " + std::to_string(startX));
        auto chara = addChara({startX, kStart.y});
        script({direction});
        chara->nomalAction3();
        EXPECT_EQ(chara->mopDirection(), static_cast<int>(direction));
        seconds(4);
        EXPECT_EQ(chara->isFlipX(), dx < 0);
        EXPECT_TRUE(shows(chara.get(), "char-mop-")) << shown(chara.get());
        seconds(4);
        EXPECT_NEAR(chara->position().x, startX + dx, 0.01f);
        seconds(4);
        EXPECT_EQ(chara->isFlipX(), dx > 0);
        seconds(4);
        EXPECT_NEAR(chara->position().x, startX, 0.01f);
        EXPECT_FALSE(chara->isFlipX());
        chara->removeFromParent();
    }
}

TEST_F(CharaRoutine, Mop_AfterAStrollToTheLeftTurnsToFaceRight) {
    auto chara = addChara();
    // Stroll left for 1 s, idle 4.5 s, mop in direction 0 (+250).
    script({0, 1, 2, 4, 0});
    chara->strollAction();
    seconds(1 + 2);
    EXPECT_TRUE(chara->isFlipX());
    const float x = chara->position().x;
    seconds(2.5 + 1);
    EXPECT_TRUE(shows(chara.get(), "char-mop-")) << shown(chara.get());
    EXPECT_FALSE(chara->isFlipX());
    EXPECT_GT(chara->position().x, x);
}

TEST_F(CharaRoutine, Nap_NapsThenWakesQuickly) {
    auto chara = addChara();
    script({0});
    chara->nomalAction2();
    seconds(3.9);
    EXPECT_TRUE(shows(chara.get(), "char-sleep-")) << shown(chara.get());
    seconds(0.2);
    EXPECT_TRUE(shows(chara.get(), "char-sleep2-")) << shown(chara.get());
    seconds(1);
    EXPECT_EQ(shown(chara.get()), "char-1-000.png") << "the 2 s after waking stand still";
}

TEST_F(CharaRoutine, MissingAtlas_RoutinesKeepTheirLength) {
    engine::FileUtils::setSearchPaths({"/nonexistent"});
    engine::Director::instance().spriteFrameCache().removeAll();
    auto chara = addChara();
    script({2, 6});
    chara->nomalAction1();
    seconds(4.5 + 10 + 0.5);
    ASSERT_EQ(drawFrames_.size(), 3u);
    EXPECT_EQ(gap(0, 1), 270);
    EXPECT_EQ(gap(1, 2), 600);
}
