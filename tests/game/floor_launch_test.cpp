// A launch of the real game: the first-run defaults, the screen class, and the floor scene it runs.
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "floor_fixture.h"

#include "ButtleLayer.h"
#include "ButtleSelectLayer.h"
#include "GameApp.h"
#include "InfomationLayer.h"
#include "PerformanceLayer.h"
#include "RecipeCardParts.h"
#include "ShopLayerBase.h"
#include "Sound.h"
#include "engine/services/Audio.h"
#include "engine/services/UserDefaults.h"

namespace {

TEST_F(FloorScenario, FreshLaunchWritesTheFirstRunDefaults) {
    EXPECT_EQ(money(), 200);
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 1);
    for (int recipe : {0, 1, 2, 3, 4, 117, 118, 119})
        EXPECT_TRUE(SaveData::loadBool(SaveData::panRecipiKey(recipe)));
    EXPECT_FALSE(SaveData::loadBool(SaveData::panRecipiKey(5)));
    struct Piece {
        const char* key;
        int item;
    } pieces[] = {{SaveData::kKabeFlagNum, 25}, {SaveData::kYukaFlagNum, 20},
                  {SaveData::kDeskFlagNum, 4},  {SaveData::kKamaFlagNum, 0},
                  {SaveData::kTroyFlagNum, 8},  {SaveData::kPanNameFlagNum, 13}};
    for (const Piece& piece : pieces) {
        EXPECT_EQ(SaveData::loadInt(piece.key), piece.item) << piece.key;
        EXPECT_TRUE(SaveData::loadBool(SaveData::kagulistKey(piece.item))) << piece.key;
    }
    EXPECT_EQ(SaveData::loadInt(SaveData::mapIconKey(9)), 1);
    EXPECT_TRUE(SaveData::loadBool(SaveData::kIsEndGame));
    EXPECT_EQ(SaveData::loadInt(SaveData::kLayerNum), 1);
    // The launch scene: the floor, the bar hidden until the opening is over, and the sound node.
    EXPECT_NE(floor(), nullptr);
    EXPECT_FALSE(scene()->getChildByTag(InfomationLayer::kInfomationLayerTag)->isVisible());
    EXPECT_NE(scene()->childByTag<Sound>(NewMainLayer::kSoundTag), nullptr);
}

TEST_F(FloorScenario, DefaultsAreWrittenAgainUntilTheTutorialIsDone) {
    // A new player who spent nothing yet holds no progress: the tutorial starts again from a new shop.
    SaveData::saveInt(SaveData::kMoney, 0);
    SaveData::saveInt(SaveData::kPanNameFlagNum, 14);
    ASSERT_TRUE(session_->relaunch());
    EXPECT_EQ(money(), 200);
    EXPECT_EQ(SaveData::loadInt(SaveData::kPanNameFlagNum), GameApp::kStartPanName);

    SaveData::saveInt(SaveData::kMoney, 999);
    SaveData::saveBool(SaveData::kTutorial1, true);
    ASSERT_TRUE(session_->relaunch());
    EXPECT_EQ(money(), 999);
}

// A store with progress whose "tutorial1" is lost or damaged belongs to a player past the tutorial: nothing
// is reset, the flag is taken as done, and a copy is kept all the same, the log saying where.
struct SpoiltFlag {
    const char* name;
    void (*spoil)();
};
class SpoiltTutorialFlag : public FloorScenario, public ::testing::WithParamInterface<SpoiltFlag> {};

TEST_P(SpoiltTutorialFlag, ProgressIsNeverResetAndTheTutorialIsTakenAsDone) {
    const SpoiltFlag& c = GetParam();
    {
        SCOPED_TRACE(c.name);
        SaveData::saveInt(SaveData::kMoney, 4321);
        SaveData::saveInt(SaveData::kLevel, 7);
        SaveData::saveBool(SaveData::trophyKey(3), true);
        c.spoil();
        expectLogged("kept a copy as ");
        expectLogged("key 'tutorial1' holds");  // the spoilt flag's own line
        const size_t before = problems_.size();
        ASSERT_TRUE(session_->relaunch());
        const std::vector<std::string> warnings(problems_.begin() + static_cast<std::ptrdiff_t>(before),
                                                problems_.end());
        EXPECT_EQ(money(), 4321);
        EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 7);
        EXPECT_TRUE(SaveData::loadBool(SaveData::trophyKey(3)));
        EXPECT_TRUE(SaveData::loadBool(SaveData::kTutorial1)) << "the flag is mended as done";
        EXPECT_TRUE(logged("the tutorial is taken as done"));

        const std::string copy = session_->storePath() + "." + GameApp::kProgressCopyLabel + "-1";
        {
            auto kept = engine::UserDefaults::open(copy);
            EXPECT_EQ(kept->getInt(SaveData::kMoney), 4321);
            EXPECT_EQ(kept->getInt(SaveData::kLevel), 7);
            EXPECT_TRUE(kept->getBool(SaveData::trophyKey(3)));
        }
        int mentions = 0;
        for (const std::string& line : warnings)
            mentions += line.find("kept a copy as " + copy) != std::string::npos;
        EXPECT_EQ(mentions, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FloorScenario, SpoiltTutorialFlag,
    ::testing::Values(SpoiltFlag{"as text", [] { SaveData::saveString(SaveData::kTutorial1, "true"); }},
                      SpoiltFlag{"as an int", [] { SaveData::saveInt(SaveData::kTutorial1, 1); }},
                      // never written, as on a fresh store
                      SpoiltFlag{"missing", [] {}}),
    [](const ::testing::TestParamInfo<SpoiltFlag>& p) {
        std::string name = p.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(FloorScenario, ANewPlayersRelaunchKeepsNoCopy) {
    ASSERT_TRUE(session_->relaunch());
    EXPECT_FALSE(std::filesystem::exists(session_->storePath() + "." + GameApp::kProgressCopyLabel + "-1"));
}

TEST_F(FloorScenario, OpeningEndsWithTheBarShownTheTraysReadyAndTheMusicStarted) {
    engine::Audio::resetRecord();
    relaunchPlayer();
    EXPECT_TRUE(scene()->getChildByTag(InfomationLayer::kInfomationLayerTag)->isVisible());
    EXPECT_NE(floor()->getChildByTag(NewMainLayer::kTrayMenuTag), nullptr);
    EXPECT_FALSE(SaveData::loadBool(SaveData::kIsEndGame));
    EXPECT_EQ(engine::Audio::record().music, "BGM2.mp3");
    EXPECT_EQ(engine::Audio::record().musicStarts, 1);
    EXPECT_TRUE(engine::Audio::record().musicLooping);
    // The sign board has slid in by the window's width.
    engine::Node* sign = floor()->getChildByTag(NewMainLayer::kSignBoardTag);
    EXPECT_FLOAT_EQ(sign->position().x, sign->contentSize().width / 2);

    // Back from another screen: no door animation, the sign board slides in again.
    leaveFloor();
    returnToFloor();
    EXPECT_EQ(floor()->getChildByTag(620), nullptr);
    EXPECT_NE(floor()->getChildByTag(NewMainLayer::kTrayMenuTag), nullptr);
    session_->wait(0.25);
    sign = floor()->getChildByTag(NewMainLayer::kSignBoardTag);
    EXPECT_FLOAT_EQ(sign->position().x, sign->contentSize().width / 2);
    EXPECT_EQ(engine::Audio::record().musicStarts, 1);
}

// The lists' paper, backdrop and atlases start decoding only once the opening is over (its pictures mark
// the window's peak memory), and one a frame, so no single frame makes all their textures.
TEST_F(FloorScenario, TheListsPicturesAreDecodedAheadOneAFrameAfterTheOpening) {
    relaunchPlayer();
    const engine::TextureCache& textures = engine::Director::instance().textureCache();
    const engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrameCache();
    auto loaded = [&] {
        return int{textures.isLoaded(PerformanceLayer::kWindowImage)} +
               int{textures.isLoaded(PerformanceLayer::kBackdropImage)} +
               int{frames.isLoaded(PerformanceLayer::kUiAtlas)} +
               int{frames.isLoaded(RecipeCardParts::kAnimeAtlas)};
    };
    EXPECT_EQ(loaded(), 0) << "none during the opening";
    int before = 0;
    for (int frame = 0; frame < 60; ++frame) {
        session_->frames(1);
        const int now = loaded();
        EXPECT_LE(now - before, 1) << "frame " << frame;
        before = now;
    }
    EXPECT_EQ(before, 4);
}

// The opening's pictures make room once it is over; the shop and the map keep of the floor's prefetched
// pictures only those they or their dialogs show, the map decodes its expansion dialog's aside, and the floor
// decodes the others again when it is back. What the screens show stays the same.
TEST_F(FloorScenario, ScreensFromTheBarKeepOnlyThePrefetchedPicturesTheyShow) {
    relaunchPlayer([] {
        SaveData::saveBool(SaveData::kTutorial2, true);
        SaveData::saveBool(SaveData::kTutorial3, true);
        SaveData::saveInt(SaveData::kLevel, 10);
    });
    const engine::TextureCache& textures = engine::Director::instance().textureCache();
    const engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrameCache();
    EXPECT_TRUE(textures.isLoaded("SC-anime-part1.png")) << "the opening's picture, until it is over";
    // The player looks at each screen until its pictures decoding aside have come, as a second at the
    // game's pace lets them.
    const auto look = [&] {
        session_->wait(1);
        for (int frame = 0; frame < 6000 && textures.decodingAside(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            session_->frames(1);
        }
    };
    look();
    for (const char* opening :
         {"SC-anime-part1.png", "SC-anime-part2.png", "SC-anime-part3.png", "anime-black.png"})
        EXPECT_FALSE(textures.isLoaded(opening)) << opening;
    const auto listsLoaded = [&] {
        return textures.isLoaded(PerformanceLayer::kWindowImage) &&
               frames.isLoaded(PerformanceLayer::kUiAtlas);
    };
    ASSERT_TRUE(listsLoaded());
    ASSERT_TRUE(frames.isLoaded(ShopLayerBase::kImageAtlas));
    ASSERT_TRUE(frames.isLoaded(ButtleLayer::kButtonAtlas));
    EXPECT_FALSE(frames.isLoaded(ButtleSelectLayer::kAtlas)) << "decoded while the map is shown";

    const auto tapBar = [&](int button) {
        engine::Node* menu = InfomationLayer::runningBar()->getChildByTag(InfomationLayer::kMenuTag);
        ASSERT_NE(menu, nullptr);
        tapNode(menu->getChildByTag(button));
        look();
    };
    tapBar(1);
    ASSERT_NE(dynamic_cast<ButtleLayer*>(scene()->getChildByTag(InfomationLayer::kScreenLayerTag)), nullptr);
    EXPECT_FALSE(textures.isLoaded(PerformanceLayer::kWindowImage));
    EXPECT_FALSE(frames.isLoaded(PerformanceLayer::kUiAtlas));
    EXPECT_FALSE(frames.isLoaded(ShopLayerBase::kImageAtlas));
    EXPECT_TRUE(frames.isLoaded(ButtleLayer::kButtonAtlas));
    EXPECT_TRUE(frames.isLoaded(ButtleSelectLayer::kAtlas));

    tapBar(0);
    ASSERT_NE(floor(), nullptr);
    EXPECT_TRUE(listsLoaded()) << "decoded again on the floor";
    EXPECT_TRUE(frames.isLoaded(ShopLayerBase::kImageAtlas));

    tapBar(2);
    ASSERT_NE(dynamic_cast<ShopLayerBase*>(scene()->getChildByTag(InfomationLayer::kScreenLayerTag)),
              nullptr);
    EXPECT_TRUE(textures.isLoaded(PerformanceLayer::kWindowImage)) << "the shop's lists show it";
    EXPECT_TRUE(frames.isLoaded(RecipeCardParts::kAnimeAtlas));
    EXPECT_FALSE(frames.isLoaded(PerformanceLayer::kUiAtlas));
    EXPECT_FALSE(frames.isLoaded(ButtleLayer::kButtonAtlas));
    EXPECT_FALSE(frames.isLoaded(ButtleSelectLayer::kAtlas));
}

class ClassicFloor : public FloorScenario {
  protected:
    ClassicFloor() { classic_ = true; }
};

TEST_F(ClassicFloor, A960HighFrameIsNotHDAndKeepsItsOwnSize) {
    EXPECT_FALSE(GameApp::isHD());
    EXPECT_EQ(engine::Director::instance().winSize().height, 960);
    relaunchPlayer();
    EXPECT_FLOAT_EQ(floor()->trayPosition(0).y, 480);  // the upper trays at half the height
    EXPECT_FLOAT_EQ(floor()->trayPosition(4).y, 288);
}

TEST_F(FloorScenario, ATallFrameIsHD) {
    EXPECT_TRUE(GameApp::isHD());
    relaunchPlayer();
    EXPECT_FLOAT_EQ(floor()->trayPosition(0).y, 0.46f * 1136);
}

}  // namespace
