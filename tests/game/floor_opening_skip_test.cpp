// The opening door skipped by a tap, in the real game: past the tutorial a tap opens the door at once and
// leaves the same saved store and the same scene (every node by class and tag, and the bar shown) as the
// opening played out; a new player's opening cannot be skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "FloorOpening.h"
#include "InfomationLayer.h"
#include "NewMainLayer.h"
#include "SaveData.h"
#include "engine/services/Audio.h"
#include "game_session_fixture.h"

namespace {

// Long enough for the opening to play out (the cover is gone after 3.775 s) and the sale banner it brings
// to leave.
constexpr double kSettled = 15;
constexpr double kTapAt = 0.3;
constexpr engine::Vec2 kAnywhere{320, 600};

class OpeningSkip : public GameSession {
  protected:
    // A fresh bakery past the tutorial, with a bread on a tray and another baking, launched anew.
    void launchBakery() {
        launchSession();
        SaveData::saveBool(SaveData::kTutorial1, true);
        SaveData::saveInt(SaveData::kMoney, 1234);
        SaveData::saveBool(SaveData::panKey(2), true);
        SaveData::saveString(SaveData::panImageNameKey(2), "recipi1");
        ASSERT_TRUE(session_->relaunch());
    }
    // Every node of the running scene as its path of classes and tags, sorted.
    static std::vector<std::string> structure() {
        std::vector<std::string> paths;
        walk(scene(), "", paths);
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    static void walk(const engine::Node* node, const std::string& above, std::vector<std::string>& paths) {
        const std::string path = above + "/" + node->className() + "#" + std::to_string(node->tag());
        paths.push_back(path + (node->isVisible() ? "" : " hidden"));
        for (const auto& child : node->children()) walk(child.get(), path, paths);
    }
    static engine::Node* floor() { return sceneChild(InfomationLayer::kScreenLayerTag); }
};

TEST_F(OpeningSkip, ATapOpensTheDoorAtOnceWithWhatThePlayedOutOpeningLeaves) {
    launchBakery();
    session_->wait(kSettled);
    const std::string playedStore = session_->dumpStore();
    const std::vector<std::string> playedScene = structure();
    ASSERT_FALSE(floor()->getChildByTag(FloorOpening::kSkipTag)) << "the tap's layer goes with the opening";

    launchBakery();
    session_->wait(kTapAt);
    ASSERT_TRUE(floor()->getChildByTag(FloorOpening::kSkipTag)) << "the opening may be skipped";
    engine::Node* bar = sceneChild(InfomationLayer::kInfomationLayerTag);
    ASSERT_FALSE(bar->isVisible()) << "the bar waits for the door";
    tapOn(kAnywhere);
    EXPECT_TRUE(bar->isVisible()) << "the door opened at once";
    EXPECT_FALSE(floor()->getChildByTag(FloorOpening::kSkipTag));
    EXPECT_TRUE(engine::Audio::record().musicPlaying) << "the music starts as the door opens";
    session_->wait(kSettled - kTapAt);
    EXPECT_EQ(session_->dumpStore(), playedStore);
    const std::vector<std::string> skippedScene = structure();
    std::vector<std::string> onlyPlayed, onlySkipped;
    std::set_difference(playedScene.begin(), playedScene.end(), skippedScene.begin(), skippedScene.end(),
                        std::back_inserter(onlyPlayed));
    std::set_difference(skippedScene.begin(), skippedScene.end(), playedScene.begin(), playedScene.end(),
                        std::back_inserter(onlySkipped));
    EXPECT_EQ(onlyPlayed, std::vector<std::string>{}) << "nodes only the played-out opening leaves";
    EXPECT_EQ(onlySkipped, std::vector<std::string>{}) << "nodes only the skipped one leaves";
}

TEST_F(OpeningSkip, ANewPlayersOpeningPlaysOut) {
    launchSession();
    ASSERT_TRUE(session_->relaunch());
    session_->wait(kTapAt);
    EXPECT_FALSE(floor()->getChildByTag(FloorOpening::kSkipTag));
}

}  // namespace
