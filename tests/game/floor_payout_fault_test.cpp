// The payout of the sales found while away saves the money, the experience and the settled debt in one
// write: a disk that fills at any write of it, followed by a killed process, leaves the sales paid once
// or still waiting, and the next floor pays them exactly once.
#include "../support/FullDiskSwitch.h"
#include "engine/services/UserDefaults.h"
#include "floor_fixture.h"

namespace {

class PayoutFault : public FloorScenario {};

TEST_F(PayoutFault, AFaultAtAnyWriteOfThePayoutPaysTheSalesOnce) {
    expectLogged("cannot write");
    expectLogged("cannot copy");
    expectLogged("flush failed");
    expectLogged("could not be written before closing");
    const std::string flag = session_->dataDir() + "-disk-is-full";
    bool faultMissedThePayout = false;
    for (long writes = 0; writes < 200 && !faultMissedThePayout; ++writes) {
        SCOPED_TRACE("the disk fills after " + std::to_string(writes) + " writes");
        relaunchPlayer([&] { saveBread(2, kFastRecipe, now()); });
        const int before = money();
        const int exp = SaveData::loadInt(SaveData::kExp);
        session_->background();
        session_->away(sellingTime(kFastRecipe) + 5);
        session_->foreground();
        const int price = NewMainLayer::pendingMoney();
        ASSERT_GT(price, 0);
        session_->wait(4);  // the summary is up, its payout due in 2 s
        ASSERT_EQ(money(), before);
        {
            FullDiskSwitch disk(session_->dataDir(), flag);
            disk.fillAfterWrites(writes);
            session_->wait(3);
            ASSERT_EQ(NewMainLayer::pendingMoney(), 0) << "paid, as the game reads it";
            faultMissedThePayout = !engine::UserDefaults::shared().diskFull();
            // Killed while the disk is full: what waited in memory is lost.
            ASSERT_TRUE(session_->relaunch());
        }
        const int pending = NewMainLayer::pendingMoney();
        if (pending == 0) {
            EXPECT_EQ(money(), before + price);
            EXPECT_EQ(NewMainLayer::pendingExp(), 0);
        } else {
            EXPECT_EQ(pending, price);
            EXPECT_EQ(money(), before) << "paid and still waiting: it would be paid twice";
            EXPECT_EQ(SaveData::loadInt(SaveData::kExp), exp);
        }
        session_->wait(kOpeningSeconds + 4);
        EXPECT_EQ(money(), before + price) << "paid once in all";
        EXPECT_EQ(NewMainLayer::pendingMoney(), 0);
        if (HasFailure()) return;
    }
    EXPECT_TRUE(faultMissedThePayout) << "the faults covered every write of the payout";
}

}  // namespace
