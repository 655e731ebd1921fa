// The welcome-back panel after time away from the game: its figures are the catch-up's closed forms, its
// button hands the pending sales to the floor's payout, paid once, and a process ended while it shows
// pays them once at the next launch.
#include "LevelTable.h"
#include "PerformanceLayer.h"
#include "floor_fixture.h"

namespace {

// Two trays bake a butter roll from 30 % and 60 %, and one bread stands; the player leaves for an hour.
class WelcomeBack : public FloorScenario {
  protected:
    static constexpr std::int64_t kHour = 3600;

    struct Expected {
        int finished = 0;
        int sold = 0;
        int money = 0;
        int exp = 0;
    };

    void leaveForAnHour() {
        relaunchPlayer([&] {
            saveBake(1, kFastRecipe, kFastRecipeNumber, 30);
            saveBake(2, kFastRecipe, kFastRecipeNumber, 60);
            saveBread(6, kFastRecipe, now());
        });
        moneyBefore_ = money();
        levelBefore_ = {SaveData::loadInt(SaveData::kLevel), SaveData::loadInt(SaveData::kExp)};
        expected_ = closedForm();
        session_->background();
        session_->away(kHour);
        session_->foreground();
    }

    // What the rules say an hour in the background does: each bake at thirty frames a second of the rate
    // the floor gives its tray, done and then sold once past its selling time; the standing bread sold.
    Expected closedForm() const {
        const PanCatalogue::List& list = PanCatalogue::loadShopList();
        Expected e;
        for (int tray : {1, 2}) {
            const float rate = floor()->trayRate(tray - 1);
            const double percent = GameRules::progressAfter(kHour, GameRules::kBackgroundFramesPerSecond,
                                                            rate, progress(tray)->percentage());
            if (!GameRules::pastFull(percent)) continue;
            ++e.finished;
            const std::int64_t ago =
                GameRules::secondsPastFull(percent, rate, GameRules::kBackgroundFramesPerSecond);
            if (!GameRules::soldWhileAway(ago, sellingTime(kFastRecipe))) continue;
            ++e.sold;
            e.money += price(kFastRecipe);
            e.exp += Ovens::kSoldWhileAwayExp;
        }
        if (GameRules::soldWhileAway(kHour, sellingTime(kFastRecipe))) {
            ++e.sold;
            e.money += price(kFastRecipe);
            e.exp += PanCatalogue::returnPanExp(kFastRecipe, list);
        }
        return e;
    }

    void expectPaidOnce() {
        EXPECT_EQ(money(), moneyBefore_ + expected_.money);
        const LevelTable::Progress after = LevelTable::addExperience(levelBefore_, expected_.exp);
        EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), after.level);
        EXPECT_EQ(SaveData::loadInt(SaveData::kExp), after.exp);
        EXPECT_EQ(NewMainLayer::pendingMoney(), 0);
        EXPECT_EQ(NewMainLayer::pendingExp(), 0);
    }

    int moneyBefore_ = 0;
    LevelTable::Progress levelBefore_{};
    Expected expected_;
};

TEST_F(WelcomeBack, AnHourAwayShowsTheClosedFormsAndItsButtonPaysOnce) {
    leaveForAnHour();
    ASSERT_EQ(expected_.finished, 2);
    ASSERT_EQ(expected_.sold, 3);
    ASSERT_NE(welcomeBack(), nullptr);
    EXPECT_EQ(welcomeBackText(WelcomeBackPanel::kAwayTag), "留守にしていた時間：1時間0分");
    EXPECT_EQ(welcomeBackText(WelcomeBackPanel::kFinishedTag), "焼き上がったパン：2個");
    EXPECT_EQ(welcomeBackText(WelcomeBackPanel::kSoldTag), "売れたパン：3個");
    EXPECT_EQ(welcomeBackText(WelcomeBackPanel::kMoneyTag), "+" + std::to_string(expected_.money));
    EXPECT_EQ(welcomeBackText(WelcomeBackPanel::kExpTag), "EXP +" + std::to_string(expected_.exp));
    EXPECT_EQ(NewMainLayer::pendingMoney(), expected_.money);
    EXPECT_EQ(NewMainLayer::pendingExp(), expected_.exp);

    // Nothing is paid while it shows, and a tap beside its button (on a tray) reaches nothing beneath.
    session_->wait(10);
    tapOn(floor()->trayPosition(3));
    session_->wait(1);
    EXPECT_EQ(money(), moneyBefore_);
    EXPECT_NE(welcomeBack(), nullptr);
    EXPECT_EQ(SaveData::loadInt(SaveData::kCookPanPos), 0) << "the tray beneath took the tap";
    EXPECT_EQ(scene()->getChildByTag(PerformanceLayer::kTag), nullptr) << "the recipe chooser opened";

    tapWelcomeBack();
    EXPECT_EQ(welcomeBack(), nullptr);
    EXPECT_EQ(popups(), 1) << "the summary of the sales, as after any absence";
    session_->wait(4);
    expectPaidOnce();
    session_->wait(10);
    expectPaidOnce();
}

TEST_F(WelcomeBack, AProcessEndedWhileItShowsPaysOnceAtTheNextLaunch) {
    leaveForAnHour();
    ASSERT_NE(welcomeBack(), nullptr);
    session_->wait(2);
    ASSERT_TRUE(session_->relaunch());
    EXPECT_EQ(NewMainLayer::pendingMoney(), expected_.money) << "the pending sales are still the record";
    session_->wait(kOpeningSeconds + 4);
    // No time passed since the kill: the sales are paid behind the usual summary.
    EXPECT_EQ(welcomeBack(), nullptr);
    expectPaidOnce();

    ASSERT_TRUE(session_->relaunch());
    session_->wait(kOpeningSeconds + 4);
    expectPaidOnce();
}

TEST_F(WelcomeBack, AProcessEndedInTheBackgroundWhileItShowsGreetsAgainAndPaysOnce) {
    leaveForAnHour();
    ASSERT_NE(welcomeBack(), nullptr);
    session_->background();
    session_->away(kHour);
    ASSERT_TRUE(session_->relaunch());
    session_->wait(kOpeningSeconds);
    ASSERT_NE(welcomeBack(), nullptr);
    EXPECT_EQ(welcomeBackText(WelcomeBackPanel::kMoneyTag), "+" + std::to_string(expected_.money));
    tapWelcomeBack();
    session_->wait(4);
    expectPaidOnce();
}

TEST_F(WelcomeBack, ShortOrEmptyAbsencesAndOtherScreensAreNotGreeted) {
    // Under a minute, with a sale.
    relaunchPlayer([&] { saveBread(2, kFastRecipe, now() - sellingTime(kFastRecipe)); });
    session_->background();
    session_->away(59);
    session_->foreground();
    EXPECT_EQ(welcomeBack(), nullptr);
    EXPECT_EQ(NewMainLayer::pendingMoney(), price(kFastRecipe));
    session_->wait(7);
    EXPECT_EQ(NewMainLayer::pendingMoney(), 0);

    // An hour with nothing on the trays.
    session_->background();
    session_->away(kHour);
    session_->foreground();
    EXPECT_EQ(welcomeBack(), nullptr);

    // An hour on another screen is play, not an absence.
    saveBread(3, kFastRecipe, now());
    leaveFloor();
    session_->away(kHour);
    returnToFloor();
    EXPECT_EQ(welcomeBack(), nullptr);
    EXPECT_EQ(NewMainLayer::pendingMoney(), price(kFastRecipe));
}

TEST(WelcomeBackText, AbsencesReadInMinutesHoursAndDays) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    } cases[] = {{60, "1分"},         {3599, "59分"},
                 {3600, "1時間0分"},  {5 * 3600 + 7 * 60, "5時間7分"},
                 {86400, "1日0時間"}, {400000000, "4629日15時間"}};
    for (const Case& c : cases) EXPECT_EQ(WelcomeBackPanel::awayText(c.seconds), c.shown) << c.seconds;
}

}  // namespace
