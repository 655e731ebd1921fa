/*
 * Carries the game through launch, leaving and coming back. Launch sets the resolution, the asset
 * path and the sounds, writes the starting save for a new player and then runs the shop floor
 * scene, which reads that save while it is built. Leaving stores the time and a few flags, flushes
 * the save and pauses; coming back lets the floor on screen catch up from them and then resumes.
 * The flags are shared with NewMainLayer, which also clears them, so the two must be changed
 * together.
 */
#include "GameApp.h"

#include <string>

#include "InfomationLayer.h"
#include "NativeCodeController.h"
#include "NewMainLayer.h"
#include "SaveData.h"
#include "Sound.h"
#include "engine/assets/FileUtils.h"
#include "engine/runtime/Screenshot.h"
#include "engine/scene/Director.h"
#include "engine/services/Clock.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/UserDefaults.h"

namespace {

// Frames taller than this are HD and get the design resolution.
constexpr float kHDThresholdHeight = 960;
constexpr double kFrameInterval = 1.0 / 60;

struct IntDefault {
    const char* key;
    int value;
};

// The furnishings a new shop starts with, by piece.
constexpr int kStartKabe = 25;
constexpr int kStartYuka = 20;
constexpr int kStartDesk = 4;
constexpr int kStartKama = 0;
constexpr int kStartTroy = 8;
constexpr int kStartPanName = 13;
// The same six items that writeFirstRunDefaults installs piece by piece, marked here under their
// kagulistKey. A new starting piece belongs in both places.
constexpr int kStartFurnishings[] = {kStartKabe, kStartYuka, kStartDesk,
                                     kStartKama, kStartTroy, kStartPanName};
constexpr int kStartRecipes[] = {0, 1, 2, 3, 4, 117, 118, 119};
constexpr int kTrophyCount = 24;
// Must stay equal to ButtleSpots::kOwnShop.
constexpr int kOwnShopSpot = 9;

int now() {
    return static_cast<int>(engine::Clock::now());
}

}  // namespace

bool GameApp::isHD() {
    const float height = engine::Director::instance().frameSize().height;
    // An iPhone counts as HD at exactly the design height; elsewhere anything above 960 does, so
    // 960 itself does not.
    if (engine::DeviceInfo::targetPlatform() == engine::TargetPlatform::IPhone)
        return height == kDesignHeight;
    return height > kHDThresholdHeight;
}

void GameApp::writeFirstRunDefaults() {
    SaveData::saveInt(SaveData::kMoney, 200);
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
    // Level 1 is the first with a store; at 0 the spot would show the name of an empty lot.
    SaveData::saveInt(SaveData::mapIconKey(kOwnShopSpot), 1);
}

bool GameApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    if (director.frameSize().height > kHDThresholdHeight)
        director.setDesignResolutionSize({kDesignWidth, kDesignHeight});
    // The asset directory is made for the design size, so its content needs no scaling.
    engine::FileUtils::setSearchPaths({kAssetDirectory});
    NativeExt::NativeCodeController::initAst();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    Sound::preLoadGameEffect();
    Sound::preLoadGameBackBGM(Sound::kMainBGMFile);

    // Set before the scene is built, because NewMainLayer::init plays the opening when it finds
    // this flag. The floor clears it once its trays are restored, so later floors of the same run
    // skip the opening.
    SaveData::saveBool(SaveData::kIsEndGame, true);
    // Until kTutorial1 is saved, each launch writes the starting values again, so money returns to
    // 200 and the level to 1.
    if (!SaveData::loadBool(SaveData::kTutorial1)) writeFirstRunDefaults();

    engine::Ptr<engine::Scene> scene = NewMainLayer::scene();
    if (!scene) return false;
    director.runWithScene(scene);
    return true;
}

void GameApp::moveBackGround() {
    const int time = now();
    SaveData::saveInt(SaveData::kPreviousGameTime, time);
    SaveData::saveBool(SaveData::kIsBackground, true);
    // While another screen is open, the floor's onExit has already stored its own time.
    // Overwriting it here would lose the minutes spent on that screen from the baking.
    if (!SaveData::loadBool(SaveData::kRemoveNewMainLayer)) {
        SaveData::saveInt(SaveData::kPreviousMainLayerTime, time);
        SaveData::saveBool(SaveData::kSetEndGame, true);
    }
    Sound::musicNO();
}

void GameApp::moveGameScene() {
    // The process survived, so the mark for an ended game goes. This comes before the floor's
    // catch-up, because breads added there read the flag.
    if (SaveData::loadBool(SaveData::kSetEndGame)) SaveData::saveBool(SaveData::kSetEndGame, false);
    // With another screen in front the cast gives null and nothing is caught up here; the next
    // floor does it when it is built.
    if (engine::Scene* scene = engine::Director::instance().runningScene())
        if (auto* floor = dynamic_cast<NewMainLayer*>(scene->getChildByTag(NewMainLayer::kScreenLayerTag)))
            floor->returnBackGround();
    if (SaveData::loadBool(SaveData::kSoundOff))
        Sound::musicNO();
    else
        Sound::musicYES();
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
    // The catch-up comes before the director resumes, so the bars already include the absence when
    // they start to run again.
    moveGameScene();
    engine::Director::instance().resume();
}

std::string GameApp::screenShotPath() {
    return engine::FileUtils::writablePath() + kScreenShotFile;
}

void GameApp::saveScreenShot() {
    engine::saveSceneImage(screenShotPath());
}
