// A full disk in the middle of play: the player is told once, in a result banner, and nothing of the play
// is lost: it is written when the disk has room again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/FullDiskSwitch.h"
#include "GameApp.h"
#include "SaveData.h"
#include "SaveWatch.h"
#include "engine/services/UserDefaults.h"
#include "game_session_fixture.h"
#include "other_menu_fixture.h"

namespace {

constexpr const char* kDiskFullText = "Cannot save: the disk is full";

class SaveWatchScenario : public GameSession {
  protected:
    void SetUp() override {
        shell::HeadlessSession::Options options;
        options.language = "en";
        launchSession(options);
        SaveData::saveBool(SaveData::kTutorial1, true);
        ASSERT_TRUE(session_->relaunch());
        session_->frames(120);
    }

    int bannersSaying(const std::string& text) const {
        const std::string tree = session_->dumpTree();
        int count = 0;
        for (size_t at = tree.find(text); at != std::string::npos; at = tree.find(text, at + 1)) ++count;
        return count;
    }

    std::string flag() const { return session_->dataDir() + "-disk-is-full"; }
};

TEST_F(SaveWatchScenario, AFullDiskIsToldOnceAndThePlayIsWrittenWhenThereIsRoom) {
    {
        FullDiskSwitch disk(session_->dataDir(), flag());
        SaveData::saveInt(SaveData::kMoney, 4321);
        session_->frames(60);
        EXPECT_EQ(bannersSaying(kDiskFullText), 1) << "the player is told";
        EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), 4321) << "the game plays on with what it wrote";

        // More play on the full disk: the banner has gone and does not come back for every write.
        session_->frames(600);
        SaveData::saveInt(SaveData::kLevel, 8);
        session_->frames(60);
        EXPECT_EQ(bannersSaying(kDiskFullText), 0);
        EXPECT_EQ(sceneChild(SaveWatch::kBannerTag), nullptr) << "the spent banner leaves the scene";

        disk.free();
        session_->frames(61);
        EXPECT_FALSE(engine::UserDefaults::shared().diskFull())
            << "written within a second of room returning";
        session_->frames(60);

        // Full again later: told again.
        disk.fill();
        SaveData::saveInt(SaveData::kExp, 3);
        session_->frames(60);
        EXPECT_EQ(bannersSaying(kDiskFullText), 1);
    }
    session_->frames(61);
    // A killed process keeps only what reached the file.
    ASSERT_TRUE(session_->relaunch());
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), 4321);
    EXPECT_EQ(SaveData::loadInt(SaveData::kLevel), 8);
    EXPECT_EQ(SaveData::loadInt(SaveData::kExp), 3);
}

}  // namespace

namespace {

TEST_F(SaveWatchScenario, ALaunchPlayedInMemoryOnAFullDiskIsTold) {
    SaveData::saveInt(SaveData::kMoney, 4321);
    ASSERT_TRUE(session_->relaunch());  // the money is in the newest backup now
    {
        FullDiskSwitch disk(session_->dataDir(), flag());
        // The save lost while the disk is full: its backup cannot be copied back, the run is in memory.
        std::filesystem::remove(session_->dataDir() + "/ostrena.sqlite");
        ASSERT_TRUE(session_->relaunch());
        EXPECT_EQ(engine::UserDefaults::shared().access(), engine::UserDefaults::Access::InMemory);
        session_->frames(60);
        EXPECT_EQ(bannersSaying(kDiskFullText), 1) << "the player is told nothing of the run is kept";
    }
    ASSERT_TRUE(session_->relaunch());
    EXPECT_EQ(SaveData::loadInt(SaveData::kMoney), 4321) << "once there is room, the backup comes back";
}

}  // namespace

namespace {

class SaveWatchOverTheBook : public OtherMenuGame {};

TEST_F(SaveWatchOverTheBook, AFullDiskIsToldOnTheTrophyBookThatReplacedTheLaunchScene) {
    openBook();
    const std::string flag = session_->dataDir() + "-disk-is-full";
    FullDiskSwitch disk(session_->dataDir(), flag);
    SaveData::saveInt(SaveData::kMoney, 777);
    session_->frames(60);
    ASSERT_TRUE(book()) << "still on the book";
    EXPECT_NE(sceneChild(SaveWatch::kBannerTag), nullptr) << "the banner shows over the book";
}

}  // namespace
