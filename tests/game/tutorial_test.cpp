// A new player's first visit, played by taps on the real game: the letter, the door, the panels, the OK
// button, only the second tray reacting, the first bake and its sale; and a relaunch before the end.
#include "floor_fixture.h"

#include <algorithm>

#include "FloorTutorial.h"
#include "NativeHeadlessBackend.h"
#include "PerformanceLayer.h"
#include "PopupWindow.h"
#include "YesnoLayer.h"
#include "engine/input/Menu.h"
#include "engine/services/Audio.h"
#include "scene_probes.h"

namespace {

using scene_probes::displayedFrame;

class FloorTutorialScenario : public FloorScenario {
  protected:
    engine::Node* floorChild(int tag) const { return floor()->getChildByTag(tag); }
    PerformanceLayer* chooser() const {
        return scene()->childByTag<PerformanceLayer>(PerformanceLayer::kTag);
    }
    engine::Node* okButton() const {
        auto* menu = dynamic_cast<engine::Menu*>(floorChild(FloorTutorial::kPointerTag));
        return menu ? menu->getChildByTag(0) : nullptr;
    }
    void tapTray(int t) {
        const engine::Rect area = floor()->trayTouchArea(t);
        session_->tap(area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2);
    }
    bool barMenuShown() const {
        engine::Node* bar = scene()->getChildByTag(InfomationLayer::kInfomationLayerTag);
        return bar && bar->getChildByTag(InfomationLayer::kMenuTag)->isVisible();
    }
    // Plays the tutorial from the launch to the floor taking touches, with only the tutorial tray.
    void playToTheTrays() {
        ASSERT_TRUE(waitFor([this] { return okButton() != nullptr; }, 20)) << "the OK button never came";
        tapNode(okButton());
        ASSERT_TRUE(waitFor([this] { return floor()->isTouchEnabled(); }, 3));
    }
};

TEST_F(FloorTutorialScenario, NewPlayerTapsThroughTheTutorialToTheFirstBakeAndItsSale) {
    // The letter drops in from above the screen; the door stays shut behind it.
    ASSERT_NE(floorChild(FloorTutorial::kLetterTag), nullptr);
    EXPECT_EQ(displayedFrame(floorChild(FloorTutorial::kLetterTag)), "letter1.png");
    EXPECT_GT(floorChild(FloorTutorial::kLetterTag)->position().y,
              engine::Director::instance().winSize().height);
    EXPECT_FALSE(floor()->isTouchEnabled());
    EXPECT_FALSE(barMenuShown());

    // The door opens once, after the unfolded letter has faded: its three sounds, not six.
    ASSERT_TRUE(waitFor([this] { return floorChild(FloorTutorial::kLetterTextTag) != nullptr; }, 5));
    engine::Node* body = floorChild(FloorTutorial::kLetterBodyTag);
    EXPECT_EQ(displayedFrame(body), "letter2-body.png");
    ASSERT_TRUE(waitFor([body] { return body->opacity() == 0; }, 7));
    engine::Audio::resetRecord();
    ASSERT_TRUE(waitFor([this] { return floorChild(FloorTutorial::kOverlayTag) != nullptr; }, 4));
    EXPECT_EQ(engine::Audio::record().effectsPlayed, 3) << "door sign, bell and door, each once";
    EXPECT_EQ(engine::Audio::record().music, "BGM2.mp3");
    EXPECT_TRUE(scene()->getChildByTag(InfomationLayer::kInfomationLayerTag)->isVisible());
    EXPECT_EQ(floorChild(NewMainLayer::kButtonMenuTag), nullptr) << "no share button during the tutorial";

    playToTheTrays();
    EXPECT_FALSE(barMenuShown());
    // The hand points at the tutorial tray; the first tray, empty as it is, does not react.
    engine::Node* hand = floorChild(FloorTutorial::kPointerTag);
    EXPECT_EQ(displayedFrame(hand), "tutorial-hand.png");
    tapTray(0);
    session_->wait(0.5);
    EXPECT_EQ(chooser(), nullptr) << "only the second tray reacts during the tutorial";

    tapTray(FloorTutorial::kTutorialTray);
    ASSERT_TRUE(waitFor([this] { return chooser() != nullptr; }, 1));
    EXPECT_EQ(SaveData::loadInt(SaveData::kCookPanPos), FloorTutorial::kTutorialTray);
    session_->wait(1);
    tapNode(chooser()->tileFor(kFastRecipeNumber));
    YesnoLayer* dialog = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            for (const auto& child : chooser()->children())
                if (auto* d = dynamic_cast<YesnoLayer*>(child.get())) dialog = d;
            return dialog && dialog->getChildByTag(YesnoLayer::kMenuTag)->isVisible();
        },
        3));
    tapNode(dialog->getChildByTag(YesnoLayer::kMenuTag)->getChildByTag(0));
    session_->frames(1);

    // The bake has started and the tutorial is complete.
    EXPECT_EQ(chooser(), nullptr);
    ASSERT_NE(progress(FloorTutorial::kTutorialTray + 1), nullptr);
    EXPECT_TRUE(SaveData::loadBool(SaveData::kTutorial1));
    EXPECT_TRUE(floor()->isTutorialDone());
    for (int recipe : FloorTutorial::kUnlockedRecipes)
        EXPECT_TRUE(SaveData::loadBool(SaveData::recipiKey(recipe))) << "Recipi" << recipe;
    EXPECT_FALSE(SaveData::loadBool(SaveData::recipiKey(10)));
    EXPECT_TRUE(barMenuShown()) << "the bar's buttons come back";
    EXPECT_NE(floorChild(NewMainLayer::kButtonMenuTag), nullptr) << "the share button comes with the end";
    EXPECT_EQ(floorChild(FloorTutorial::kOverlayTag), nullptr);
    EXPECT_EQ(displayedFrame(floorChild(FloorTutorial::kPanelTag)), "tutorial-bord.png")
        << "the closing panel";
    // Once both have slid in, the first bake's trophy banner and the closing panel do not meet.
    session_->wait(1);
    const engine::Rect panel = floorChild(FloorTutorial::kPanelTag)->worldBoundingBox();
    int banners = 0;
    for (const auto& child : scene()->getChildByTag(InfomationLayer::kInfomationLayerTag)->children())
        if (auto* popup = dynamic_cast<PopupWindow*>(child.get()))
            for (const auto& banner : popup->children()) {
                ++banners;
                EXPECT_FALSE(banner->worldBoundingBox().intersects(panel));
            }
    EXPECT_EQ(banners, 1) << "the trophy banner";

    // The bread bakes, waits its selling time and sells.
    ASSERT_TRUE(waitFor([this] { return bread(FloorTutorial::kTutorialTray + 1) != nullptr; }, 10));
    const int sold = sellingTime(kFastRecipe);
    ASSERT_TRUE(waitFor([this] { return bread(FloorTutorial::kTutorialTray + 1) == nullptr; }, sold + 3));
    EXPECT_EQ(money(), 200 + price(kFastRecipe));
    EXPECT_FALSE(SaveData::loadBool(SaveData::panKey(FloorTutorial::kTutorialTray)));
    EXPECT_TRUE(SaveData::loadBool(SaveData::trophyKey(0))) << "the first bake's trophy";

    // The native calls of the whole visit: the launch's, the opening's and the chooser's ad switching;
    // nothing was shared.
    const std::vector<NativeExt::NativeCall>& calls = NativeExt::NativeHeadlessBackend::recordedCalls();
    auto made = [&](const char* op) {
        return std::count_if(calls.begin(), calls.end(), [op](const auto& call) { return call.op == op; });
    };
    EXPECT_EQ(made("initAst"), 1);
    EXPECT_EQ(made("hideAst"), 1);
    EXPECT_EQ(made("openTweetDialog"), 0);
    EXPECT_NE(session_->dumpCalls().find("controlAdfuriIcon3"), std::string::npos);

    // From now on every empty tray reacts.
    tapTray(0);
    EXPECT_TRUE(waitFor([this] { return chooser() != nullptr; }, 1));
    EXPECT_EQ(SaveData::loadInt(SaveData::kCookPanPos), 0);
}

TEST_F(FloorTutorialScenario, LetterComesAtEveryLaunchUntilTheTutorialIsDone) {
    playToTheTrays();
    SaveData::saveInt(SaveData::kMoney, 0);

    ASSERT_TRUE(session_->relaunch());
    session_->frames(1);
    ASSERT_NE(floorChild(FloorTutorial::kLetterTag), nullptr) << "the tutorial starts again from the letter";
    EXPECT_EQ(displayedFrame(floorChild(FloorTutorial::kLetterTag)), "letter1.png");
    EXPECT_EQ(floorChild(FloorTutorial::kOverlayTag), nullptr);
    EXPECT_FALSE(floor()->isTouchEnabled());
    EXPECT_EQ(money(), 200) << "the first-run defaults are written again";
    playToTheTrays();

    SaveData::saveBool(SaveData::kTutorial1, true);
    ASSERT_TRUE(session_->relaunch());
    session_->frames(1);
    EXPECT_EQ(floorChild(FloorTutorial::kLetterTag), nullptr);
    session_->wait(kOpeningSeconds);
    EXPECT_EQ(floorChild(FloorTutorial::kLetterTag), nullptr);
    EXPECT_TRUE(floor()->isTouchEnabled());
    EXPECT_NE(floorChild(NewMainLayer::kButtonMenuTag), nullptr);
}

}  // namespace
