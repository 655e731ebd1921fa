// Touches that race a screen switch: the player taps a bar button and, within the leaving screen's exit,
// taps something on that screen (a lot on the map, a button of the other menu, a shop section, a tray).
// Replayed at every frame of the exit, the game must end on the chosen screen alone, with the bar and its
// menu showing and nothing of the old screen left over it.
#include <functional>
#include <optional>
#include <string>

#include "AnotherLayer.h"
#include "ButtleLayer.h"
#include "InfomationLayer.h"
#include "NewMainLayer.h"
#include "PerformanceLayer.h"
#include "SaveData.h"
#include "ShopLayerBase.h"
#include "TutorialWindow.h"
#include "engine/input/MenuItem.h"
#include "game_session_fixture.h"

namespace {

// The bar's buttons, by screen number.
constexpr int kFloor = 1;
constexpr int kMap = 2;
constexpr int kShop = 3;
constexpr int kOtherMenu = 4;

// The frames after the bar tap at which the second touch lands.
constexpr int kLastRaceFrame = 15;

// The centre of the node's box on screen, while it is still part of the screen being left.
std::optional<engine::Vec2> centreOf(const engine::Node* node) {
    if (!node || !node->isRunning()) return std::nullopt;
    const engine::Rect box = node->worldBoundingBox();
    return engine::Vec2{box.midX(), box.midY()};
}

template <typename Screen>
Screen* leavingScreen() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? dynamic_cast<Screen*>(scene->getChildByTag(InfomationLayer::kScreenLayerTag)) : nullptr;
}

std::optional<engine::Vec2> lotOnTheMap() {
    ButtleLayer* map = leavingScreen<ButtleLayer>();
    engine::Node* lots = map ? map->getChildByTag(ButtleLayer::kSpotMenuTags[0]) : nullptr;
    return centreOf(lots ? lots->getChildByTag(0) : nullptr);
}

std::optional<engine::Vec2> otherMenuButton(int item) {
    AnotherLayer* menu = leavingScreen<AnotherLayer>();
    engine::Node* buttons = menu ? menu->getChildByTag(AnotherLayer::kMenuTag) : nullptr;
    return centreOf(buttons ? buttons->getChildByTag(item) : nullptr);
}

std::optional<engine::Vec2> recipeSection() {
    ShopLayerBase* shop = leavingScreen<ShopLayerBase>();
    engine::Node* sections = shop ? shop->getChildByTag(ShopLayerBase::kMenuTag) : nullptr;
    return centreOf(sections ? sections->getChildByTag(ShopLayerBase::kRecipiItem) : nullptr);
}

std::optional<engine::Vec2> emptyTray() {
    NewMainLayer* floor = leavingScreen<NewMainLayer>();
    if (!floor) return std::nullopt;
    const engine::Rect area = floor->trayTouchArea(0);
    return engine::Vec2{area.midX(), area.midY()};
}

struct Race {
    std::string name;
    int from;
    int to;
    // Where the second touch lands at that frame; none once the screen it belongs to is gone.
    std::function<std::optional<engine::Vec2>()> target;
};

// className() of each screen's layer, by screen number.
std::string screenClass(int screen) {
    static const std::string kClasses[] = {"", "NewMainLayer", "ButtleLayer", "ShopLayerBase",
                                           "AnotherLayer"};
    return kClasses[screen];
}

const Race kRaces[] = {
    {"a lot on the map opens its dialog", kMap, kShop, lotOnTheMap},
    {"records in the other menu opens the list", kOtherMenu, kFloor,
     [] { return otherMenuButton(AnotherLayer::kRecordsButton); }},
    {"trophies in the other menu opens the book", kOtherMenu, kFloor,
     [] { return otherMenuButton(AnotherLayer::kTrophyButton); }},
    {"a shop section opens its list", kShop, kMap, recipeSection},
    {"an empty tray opens the recipe chooser", kFloor, kOtherMenu, emptyTray},
};

class ScreenSwitchRace : public GameSession {
  protected:
    // A shop past every tutorial (the map's too unless told otherwise), with the map open, showing the
    // screen.
    void openOn(int screen, bool mapTutorialSeen = true) {
        SaveData::saveBool(SaveData::kTutorial1, true);
        SaveData::saveBool(SaveData::kTutorial2, true);
        SaveData::saveBool(SaveData::kTutorial3, mapTutorialSeen);
        SaveData::saveInt(SaveData::kLevel, 10);
        SaveData::saveInt(SaveData::kMoney, 50000);
        ASSERT_TRUE(session_->relaunch());
        session_->wait(5);
        if (screen != kFloor) tapBarButton(screen);
        session_->wait(1.5);
    }
    void tapBarButton(int screen) {
        InfomationLayer* bar = InfomationLayer::runningBar();
        ASSERT_NE(bar, nullptr);
        engine::Node* menu = bar->getChildByTag(InfomationLayer::kMenuTag);
        ASSERT_NE(menu, nullptr);
        tapNode(menu->getChildByTag(screen - 1));
    }

    // What is wrong with the scene now, or empty when it is the arrival screen alone under the bar.
    static std::string sceneFault(const std::string& arrival) {
        engine::Scene* running = scene();
        if (!running) return "no running scene";
        int screens = 0;
        std::string fault;
        for (const auto& child : running->children()) {
            if (child->tag() == InfomationLayer::kScreenLayerTag) {
                ++screens;
                if (arrival != child->className())
                    fault += std::string(" tag 1 is ") + child->className() + ";";
            }
            if (child->tag() == ButtleLayer::kDialogOpenTag || child->tag() == PerformanceLayer::kTag)
                fault += std::string(" left over: ") + child->className() + " at tag " +
                         std::to_string(child->tag()) + ";";
        }
        if (screens != 1) fault += " " + std::to_string(screens) + " screens at tag 1;";
        InfomationLayer* bar = InfomationLayer::runningBar();
        if (!bar) return fault + " no bar";
        engine::Node* menu = bar->getChildByTag(InfomationLayer::kMenuTag);
        if (!menu || !menu->isVisible()) fault += " the bar's menu is hidden;";
        return fault;
    }
};

}  // namespace

TEST_F(ScreenSwitchRace, ATouchOnTheLeavingScreenDoesNothingAtEveryFrameOfItsExit) {
    for (const Race& race : kRaces) {
        for (int frame = 0; frame <= kLastRaceFrame; ++frame) {
            SCOPED_TRACE(race.name + ", " + std::to_string(frame) + " frames after the bar tap");
            openOn(race.from);
            ASSERT_EQ(sceneFault(screenClass(race.from)), "");
            tapBarButton(race.to);
            session_->frames(frame);
            if (std::optional<engine::Vec2> p = race.target()) tapOn(*p);
            session_->wait(2);
            EXPECT_EQ(sceneFault(screenClass(race.to)), "");
        }
    }
}

TEST_F(ScreenSwitchRace, ABarTapWhileTheRecipeChooserIsOpeningNeverLeavesItOverTheNextScreen) {
    // A released tray flashes before its chooser opens; the bar tap lands inside or after the flash.
    for (int frame = 0; frame <= kLastRaceFrame; ++frame) {
        SCOPED_TRACE(std::to_string(frame) + " frames after the tray's release");
        openOn(kFloor);
        std::optional<engine::Vec2> tray = emptyTray();
        ASSERT_TRUE(tray);
        tapOn(*tray);
        session_->frames(frame);
        tapBarButton(kOtherMenu);
        session_->wait(2);
        if (dynamic_cast<NewMainLayer*>(sceneChild(InfomationLayer::kScreenLayerTag))) {
            // The chooser opened first and, being modal, kept the bar tap: no switch, the chooser open.
            EXPECT_NE(sceneChild(PerformanceLayer::kTag), nullptr) << "the floor stayed without its chooser";
            EXPECT_FALSE(InfomationLayer::runningBar()->isSwitching());
        } else {
            EXPECT_EQ(sceneFault(screenClass(kOtherMenu)), "");
        }
    }
}

TEST_F(ScreenSwitchRace, ABarPressHeldWhileTheNextScreenOpensItsTutorialLetsTheTutorialStand) {
    // The map's first visit opens its tutorial, which hides the bar's menu; a finger that went down on
    // another bar button during the switch lifts once the tutorial is up.
    constexpr int kReleaseFrame = 20;
    for (int frame = 0; frame <= kLastRaceFrame; ++frame) {
        SCOPED_TRACE(std::to_string(frame) + " frames after the map's button");
        openOn(kFloor, false);
        engine::Node* menu = InfomationLayer::runningBar()->getChildByTag(InfomationLayer::kMenuTag);
        const engine::Rect otherMenuTab = menu->getChildByTag(kOtherMenu - 1)->worldBoundingBox();
        tapBarButton(kMap);
        session_->frames(frame);
        session_->press(otherMenuTab.midX(), otherMenuTab.midY());
        session_->frames(kReleaseFrame - frame);
        session_->release(otherMenuTab.midX(), otherMenuTab.midY());
        session_->wait(2);
        auto* map = dynamic_cast<ButtleLayer*>(sceneChild(InfomationLayer::kScreenLayerTag));
        ASSERT_NE(map, nullptr) << "the map should stay, under its tutorial";
        TutorialWindow* tutorial = nullptr;
        for (const auto& child : map->children())
            if (auto* window = dynamic_cast<TutorialWindow*>(child.get())) tutorial = window;
        ASSERT_NE(tutorial, nullptr);
        tapNode(tutorial->getChildByTag(TutorialWindow::kMenuTag)->getChildByTag(0));
        session_->wait(1);
        EXPECT_EQ(sceneFault(screenClass(kMap)), "") << "once the tutorial is closed";
    }
}
