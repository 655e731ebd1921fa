// The shopkeeper at work while bread bakes, and the floor's two hand-overs between work and free time. The
// floor keeps two figures: the whole body, and the front part that must vanish during the walk to the oven.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chara_fixture.h"

namespace {
constexpr float kAny = std::numeric_limits<float>::quiet_NaN();
}

class CharaWork : public CharaScene {
  protected:
    // Both figures where the floor put them, the visible one strayed off by a stroll.
    void SetUp() override {
        CharaScene::SetUp();
        body_ = addChara();
        body_->setPosition(300, kStart.y);
        part_ = addChara();
        part_->setVisible(false);
    }

    engine::Ptr<MyChara> body_, part_;
};

TEST_F(CharaWork, Loop_StagesInOrderAndRoundsOf39Seconds) {
    body_->fadeSetPosition2(0);
    part_->fadeSetPosition2(1);
    EXPECT_TRUE(body_->isWholeBody());
    EXPECT_FALSE(part_->isWholeBody());

    struct Check {
        double at;  // seconds after the hand-over
        const char* body;
        const char* part;
        bool flip;
        float x;
    };
    const float oven = 0.8f * 640;
    const std::vector<Check> checks = {
        {1.0, "char-2-body-", "char-2-part-", false, kStart.x},  // back at the start point, stage 1
        {16.5, "char-2-body-", "char-2-part-", false, kStart.x},
        {17.2, "char-3-body-", "char-3-part-", false, kStart.x},  // stage 2
        {30.7, "char-walk-", "char-walk-", false, kAny},          // walking to the oven
        {34.2, "char-back.png", "char-back.png", false, oven},    // seen from behind
        {37.7, "char-walk-", "char-walk-", true, kAny},           // walking back, mirrored
        {40.2, "char-2-body-", "char-2-part-", false, kStart.x},  // the next round
        {79.2, "char-2-body-", "char-2-part-", false, kStart.x},  // and the one after
    };
    double clock = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE("at " + std::to_string(c.at) + " s");
        seconds(c.at - clock);
        clock = c.at;
        EXPECT_TRUE(shows(body_.get(), c.body)) << "body shows " << shown(body_.get());
        EXPECT_TRUE(shows(part_.get(), c.part)) << "front part shows " << shown(part_.get());
        EXPECT_EQ(body_->isFlipX(), c.flip);
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(body_->position().x, c.x, 0.01f);
        }
        EXPECT_EQ(body_->position().y, kStart.y);
    }
}

TEST_F(CharaWork, FrontPart_HiddenExactlyForTheWalkOfStageThree) {
    body_->fadeSetPosition2(0);
    part_->fadeSetPosition2(1);
    int hiddenFrames = 0, firstHidden = -1, bodyHidden = 0;
    for (int f = 1; f <= 60 * 41; ++f) {
        frames(1);
        if (!part_->isVisible()) {
            if (firstHidden < 0 && f > 60) firstHidden = f;
            if (f > 60) ++hiddenFrames;
        }
        if (!body_->isVisible()) ++bodyHidden;
    }
    EXPECT_TRUE(part_->isVisible());
    EXPECT_EQ(bodyHidden, 0);
    // 0.7 s of hand-over, 16 s of stage 1 and 12 s of stage 2, then 11 s of walking.
    EXPECT_NEAR(firstHidden, (0.7 + 28) * 60, 2);
    EXPECT_NEAR(hiddenFrames, 11 * 60, 1);
}

TEST_F(CharaWork, HandOverToWork_CutsAStrollShort) {
    script({1, 9});
    body_->strollAction();
    seconds(1);
    ASSERT_TRUE(body_->isStrolling());
    body_->fadeSetPosition2(0);
    EXPECT_FALSE(body_->isStrolling());
    seconds(0.1);
    EXPECT_LT(body_->opacity(), 255) << "fading out";
    seconds(1);
    EXPECT_NEAR(body_->position().x, kStart.x, 0.01f);
    EXPECT_EQ(body_->opacity(), 255);
    seconds(9);
    EXPECT_NEAR(body_->position().x, kStart.x, 0.01f)
        << "no stroll step and no stroll end after the hand-over";
    EXPECT_TRUE(shows(body_.get(), "char-2-body-")) << shown(body_.get());
}

TEST_F(CharaWork, HandOverToFreeTime_IdleOrWaitingPhone) {
    struct Case {
        int allTraysFull;
        double toIdle;  // seconds from the hand-over to the next idle loop
    };
    // 0.9 s back to the start point; the waiting phone then takes 2 + 22 s.
    const std::vector<Case> cases = {{0, 0.9}, {1, 0.9 + 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE("all trays full " + std::to_string(c.allTraysFull));
        drawFrames_.clear();
        body_->fadeSetPosition2(0);
        seconds(20);
        const uint64_t handOver = frame_;
        body_->fadeSetPosition(c.allTraysFull);
        EXPECT_EQ(shown(body_.get()), "char-1-000.png");
        seconds(0.95);
        EXPECT_NEAR(body_->position().x, kStart.x, 0.01f);
        EXPECT_EQ(body_->opacity(), 255);
        EXPECT_EQ(body_->isWaitingPhone(), c.allTraysFull == 1);
        if (c.allTraysFull == 1) {
            seconds(2.5);
            EXPECT_TRUE(shows(body_.get(), "char-keita2-")) << shown(body_.get());
        }
        seconds(c.toIdle);
        ASSERT_FALSE(drawFrames_.empty()) << "no idle loop started";
        EXPECT_NEAR(static_cast<double>(drawFrames_[0] - handOver), c.toIdle * 60, 1);
        EXPECT_FALSE(body_->isWaitingPhone());
    }
}
