// The phone's buzz in the real game, headless (whose native services write every call down): a sale, a
// level reached and a purchase each ask for their buzz, and none is asked for while the sound effects are
// switched off.
#include <gtest/gtest.h>

#include <string>

#include "Haptics.h"
#include "NativeHeadlessBackend.h"
#include "SaveData.h"
#include "game_session_fixture.h"

namespace {

class Buzzing : public GameSession, public ::testing::WithParamInterface<bool> {
  protected:
    static int buzzes(int milliseconds) {
        int count = 0;
        for (const auto& call : NativeExt::NativeHeadlessBackend::recordedCalls())
            if (call.op == "vibrate" && call.args.size() == 1 &&
                call.args[0] == NativeCall::Argument(milliseconds))
                ++count;
        return count;
    }
    void tapPath(const std::string& className, const std::string& path) {
        std::string error;
        ASSERT_TRUE(session_->tapNode(className, path, error)) << error;
    }
    using NativeCall = NativeExt::NativeCall;
};

TEST_P(Buzzing, ASaleALevelAndAPurchaseBuzzUnlessTheEffectsAreOff) {
    const bool effectsOff = GetParam();
    SaveData::saveBool(SaveData::kTutorial1, true);
    SaveData::saveBool(SaveData::kTutorial2, true);
    SaveData::saveBool(SaveData::kEffectsOff, effectsOff);
    SaveData::saveInt(SaveData::kMoney, 5000);
    // A bread waits on tray 3 and sells at once; its experience fills the first level.
    SaveData::saveBool(SaveData::panKey(2), true);
    SaveData::saveString(SaveData::panImageNameKey(2), "recipi1");
    SaveData::saveInt(SaveData::kExp, 39);
    SaveData::saveBool(SaveData::recipiKey(5), true);
    ASSERT_TRUE(session_->relaunch());
    NativeExt::NativeHeadlessBackend::clearRecordedCalls();
    session_->wait(15);
    ASSERT_GE(SaveData::loadInt(SaveData::kLevel), 2)
        << "the sale raised the level; exp " << SaveData::loadInt(SaveData::kExp) << " money "
        << SaveData::loadInt(SaveData::kMoney);
    const int expected = effectsOff ? 0 : 1;
    EXPECT_EQ(buzzes(Haptics::kSaleMilliseconds), expected) << "the sale";
    EXPECT_EQ(buzzes(Haptics::kLevelUpMilliseconds), expected) << "the level";

    tapPath("InfomationLayer", "123/2");
    session_->wait(2);
    tapPath("ShopLayerBase", "19/0");
    session_->wait(2);
    tapPath("ShopLayer", "2/5");
    session_->wait(2);
    EXPECT_EQ(buzzes(Haptics::kPurchaseMilliseconds), 0) << "opening the card buys nothing";
    tapPath("YesnoLayer", "20/0");
    session_->wait(1);
    EXPECT_TRUE(SaveData::loadBool(SaveData::panRecipiKey(5))) << "the recipe was bought";
    EXPECT_EQ(buzzes(Haptics::kPurchaseMilliseconds), expected) << "the purchase";
}

INSTANTIATE_TEST_SUITE_P(Effects, Buzzing, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& effects) {
                             return effects.param ? "Off" : "On";
                         });

}  // namespace
