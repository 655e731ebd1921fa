#include "GameApp.h"

#include <cstdint>
#include <string>

#include "AnotherLayer.h"
#include "ButtleLayer.h"
#include "ButtleSpots.h"
#include "FloorPrefetch.h"
#include "InfomationLayer.h"
#include "LanguageChoice.h"
#include "NativeCodeController.h"
#include "NavigationScreens.h"
#include "NewMainLayer.h"
#include "PerformanceLayer.h"
#include "SaveData.h"
#include "SaveWatch.h"
#include "ShareShot.h"
#include "ShopLayerBase.h"
#include "Sound.h"
#include "TrophyScrollLayer.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/Clock.h"
#include "engine/services/UserDefaults.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60;

struct IntDefault {
    const char* key;
    int value;
};

constexpr int kTrophyCount = TrophyScrollLayer::kTrophyCount;

engine::Ptr<engine::Node> createFloor(InfomationLayer& bar) {
    engine::Ptr<NewMainLayer> floor = NewMainLayer::create();
    if (floor) floor->setInfomationLayer(&bar);
    return floor;
}

engine::Ptr<engine::Node> createButtle(InfomationLayer& bar) {
    FloorPrefetch::makeRoomFor(FloorPrefetch::Screen::Map);
    engine::Ptr<ButtleLayer> map = ButtleLayer::create(&bar);
    if (map) FloorPrefetch::prefetchDialogs(FloorPrefetch::Screen::Map, *map);
    return map;
}

void leaveButtle(engine::Node* layer) {
    if (auto* map = dynamic_cast<ButtleLayer*>(layer)) map->removeAnimation();
}

engine::Ptr<engine::Node> createShopTop(InfomationLayer& bar) {
    FloorPrefetch::makeRoomFor(FloorPrefetch::Screen::Shop);
    return ShopLayerBase::create(&bar);
}

void removeShopTop(engine::Node* layer) {
    if (auto* shop = dynamic_cast<ShopLayerBase*>(layer)) shop->removeAnimation();
}

engine::Ptr<engine::Node> createOtherMenu(InfomationLayer&) {
    return AnotherLayer::create();
}

void removeOtherMenu(engine::Node* layer) {
    if (auto* menu = dynamic_cast<AnotherLayer*>(layer)) menu->removeAnimation();
}

// The screens the information bar switches between.
constexpr NavigationScreen kScreens[] = {
    {1, 0.2f, &createFloor, nullptr, {nullptr, nullptr}},
    {2, 0.2f, &createButtle, &leaveButtle, {ButtleLayer::kTownMapImage, nullptr}},
    // The shop's lists and the other menu are drawn with the lists' pictures.
    {3, 0.35f, &createShopTop, &removeShopTop, {ShopLayerBase::kImageAtlas, PerformanceLayer::kUiAtlas}},
    {4, 0.35f, &createOtherMenu, &removeOtherMenu, {PerformanceLayer::kUiAtlas, nullptr}},
};

// The floor showing under the running scene, or null.
NewMainLayer* runningFloor() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? scene->childByTag<NewMainLayer>(InfomationLayer::kScreenLayerTag) : nullptr;
}

}  // namespace

void GameApp::writeFirstRunDefaults() {
    SaveData::saveInt(SaveData::kMoney, kFirstRunMoney);
    SaveData::saveInt(SaveData::kLevel, 1);
    for (int recipe : kStartRecipes) SaveData::saveBool(SaveData::panRecipiKey(recipe), true);
    const IntDefault furnishings[] = {
        {SaveData::kKabeFlagNum, kStartKabe}, {SaveData::kYukaFlagNum, kStartYuka},
        {SaveData::kDeskFlagNum, kStartDesk}, {SaveData::kKamaFlagNum, kStartKama},
        {SaveData::kTroyFlagNum, kStartTroy}, {SaveData::kPanNameFlagNum, kStartPanName},
    };
    for (const IntDefault& piece : furnishings) SaveData::saveInt(piece.key, piece.value);
    for (int item : kStartFurnishings) SaveData::saveBool(SaveData::kagulistKey(item), true);
    for (int trophy = 0; trophy < kTrophyCount; ++trophy)
        SaveData::saveBool(SaveData::trophyKey(trophy), false);
    SaveData::saveInt(SaveData::mapIconKey(ButtleSpots::kOwnShop), 1);
}

bool GameApp::holdsProgress() {
    const int money = SaveData::loadInt(SaveData::kMoney);
    if (SaveData::loadInt(SaveData::kLevel) > 1 || SaveData::loadInt(SaveData::kExp) > 0 ||
        SaveData::loadInt(SaveData::kMakePanNums) > 0 || (money != 0 && money != kFirstRunMoney))
        return true;
    for (int trophy = 0; trophy < kTrophyCount; ++trophy)
        if (SaveData::loadBool(SaveData::trophyKey(trophy))) return true;
    return false;
}

bool GameApp::applicationDidFinishLaunching() {
    NavigationScreens::setScreens(navigationScreens());
    engine::Director& director = engine::Director::instance();
    if (director.frameSize().height > Screen::kHDThresholdHeight)
        director.setDesignResolutionSize({kDesignWidth, kDesignHeight});
    // The asset directory is made for the design size, so its content needs no scaling.
    engine::FileUtils::setSearchPaths({kAssetDirectory});
    NativeExt::NativeCodeController::initAst();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    Sound::preLoadGameEffect();
    Sound::preLoadGameBackBGM(Sound::kMainBGMFile);
    LanguageChoice::applySaved();

    SaveData::saveBool(SaveData::kIsEndGame, true);
    if (!SaveData::loadBool(SaveData::kTutorial1)) {
        // A new player starts afresh at every launch until the tutorial is done. A store that holds more than
        // that has lost or damaged its "tutorial1": this player is past the tutorial, and nothing is reset.
        // A copy is kept beside it all the same.
        if (holdsProgress()) {
            const std::string kept = engine::UserDefaults::shared().keepCopy(kProgressCopyLabel);
            engine::logWarning(std::string("launch: \"") + SaveData::kTutorial1 +
                               "\" is not true but the store holds progress (level " +
                               std::to_string(SaveData::loadInt(SaveData::kLevel)) + ", money " +
                               std::to_string(SaveData::loadInt(SaveData::kMoney)) + "); " +
                               (kept.empty() ? "no copy could be kept" : "kept a copy as " + kept) +
                               "; the tutorial is taken as done and nothing is reset");
            SaveData::saveBool(SaveData::kTutorial1, true);
        } else {
            writeFirstRunDefaults();
        }
    }

    engine::Ptr<engine::Scene> scene = NewMainLayer::scene();
    if (!scene) return false;
    director.runWithScene(scene);
    SaveWatch::watch(scene.get());
    return true;
}

void GameApp::moveBackGround() {
    const std::int64_t time = engine::Clock::now();
    NewMainLayer* floor = runningFloor();
    // A floor still in its opening has not applied the absence it was launched with (the process ended in
    // the background): that absence keeps its start, and this one only adds to it.
    const bool floorWaiting = floor && !floor->isAbsenceApplied();
    if (!floorWaiting || !SaveData::loadBool(SaveData::kIsBackground))
        SaveData::saveTime(SaveData::kPreviousGameTime, time);
    SaveData::saveBool(SaveData::kIsBackground, true);
    if (!SaveData::loadBool(SaveData::kRemoveNewMainLayer)) {
        // The process may end in the background: the trays' progress is saved with the clock it counts from.
        if (floor && !floorWaiting) floor->saveTrayProgress();
        if (!floorWaiting || !SaveData::loadBool(SaveData::kSetEndGame))
            SaveData::saveTime(SaveData::kPreviousMainLayerTime, time);
        SaveData::saveBool(SaveData::kSetEndGame, true);
    }
    Sound::musicNO();
}

void GameApp::moveGameScene() {
    NewMainLayer* floor = runningFloor();
    // A floor still in its opening applies the whole absence when its trays are restored.
    if (floor && !floor->isAbsenceApplied()) {
        floor = nullptr;
    } else if (SaveData::loadBool(SaveData::kSetEndGame)) {
        SaveData::saveBool(SaveData::kSetEndGame, false);
    }
    if (floor) floor->returnBackGround();
    Sound::applyMusicSwitch();
}

void GameApp::applicationDidEnterBackground() {
    moveBackGround();
    // The process may be ended while away: counts still running on the bar are saved, and everything
    // written so far is made safe on disk.
    InfomationLayer::finishPendingCounts();
    engine::UserDefaults::shared().flush();
    engine::Director::instance().pause();
}

void GameApp::applicationWillEnterForeground() {
    moveGameScene();
    engine::Director::instance().resume();
}

std::string GameApp::screenShotPath() {
    return ShareShot::path();
}

std::span<const NavigationScreen> GameApp::navigationScreens() {
    return kScreens;
}

void GameApp::saveScreenShot() {
    ShareShot::save();
}
