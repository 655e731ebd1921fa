// Sales found while the player was away wait in the saved store until the information bar has been paid,
// so a floor closed before the payout or a process ended in between loses nothing and pays nothing twice.
#include "floor_fixture.h"

namespace {

class PendingSales : public FloorScenario {
  protected:
    // A bread that sells while the app is in the background, found by the foreground catch-up; its
    // payout is then 6 s away.
    void sellWhileAway() {
        relaunchPlayer([&] { saveBread(2, kFastRecipe, now()); });
        before_ = money();
        session_->background();
        session_->away(sellingTime(kFastRecipe) + 5);
        session_->foreground();
        ASSERT_EQ(bread(2), nullptr);
        ASSERT_EQ(NewMainLayer::pendingMoney(), price(kFastRecipe));
    }
    int before_ = 0;
};

TEST_F(PendingSales, RelaunchBeforeThePayoutPaysOnceAtTheNextFloor) {
    sellWhileAway();
    session_->wait(4);  // the summary is up, the money not yet paid
    ASSERT_EQ(money(), before_);
    ASSERT_TRUE(session_->relaunch());
    EXPECT_EQ(NewMainLayer::pendingMoney(), price(kFastRecipe));
    session_->wait(kOpeningSeconds + 3);
    EXPECT_EQ(money(), before_ + price(kFastRecipe));
    EXPECT_EQ(NewMainLayer::pendingMoney(), 0);
    EXPECT_EQ(NewMainLayer::pendingExp(), 0);

    ASSERT_TRUE(session_->relaunch());
    session_->wait(kOpeningSeconds + 4);
    EXPECT_EQ(money(), before_ + price(kFastRecipe));
}

TEST_F(PendingSales, FloorClosedBeforeThePayoutPaysWhenItIsBuiltAgain) {
    sellWhileAway();
    session_->wait(1);
    leaveFloor();
    session_->wait(10);
    EXPECT_EQ(money(), before_);
    returnToFloor();
    EXPECT_EQ(popups(), 1);
    session_->wait(3);
    EXPECT_EQ(money(), before_ + price(kFastRecipe));
    session_->wait(10);
    EXPECT_EQ(money(), before_ + price(kFastRecipe));
}

TEST_F(PendingSales, NothingPendingShowsNoSummary) {
    relaunchPlayer();
    session_->background();
    session_->away(100);
    session_->foreground();
    session_->wait(7);
    EXPECT_EQ(popups(), 0);
}

}  // namespace
