#pragma once
// The real game run headless on a virtual clock, for scenario tests of the bakery floor: set the saved
// keys, relaunch, play frames, then read the store and the floor's nodes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../FrameSteps.h"
#include "InfomationLayer.h"
#include "NewMainLayer.h"
#include "PanImageSprite.h"
#include "PopupWindow.h"
#include "SaveData.h"
#include "WelcomeBackPanel.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "game_session_fixture.h"
#include "scene_probes.h"

class FloorScenario : public GameSession {
  protected:
    // The opening door animation ends 2.775 s after the floor is built.
    static constexpr double kOpeningSeconds = 3;
    // recipi1: baking class 1, so 0.2 points a frame on its first bakes.
    static constexpr const char* kFastRecipe = "recipi1";
    static constexpr int kFastRecipeNumber = 1;
    static constexpr float kFastRate = 0.2f;

    void SetUp() override {
        // As in the scenario scripts, a warning or error the game logs fails the test unless it expects it.
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info) problems_.push_back(line);
        });
        shell::HeadlessSession::Options options;
        options.classic = classic_;
        launchSession(std::move(options));
    }
    void TearDown() override {
        GameSession::TearDown();
        engine::setLogSink({});
        for (const std::string& line : problems_) {
            bool expected = false;
            for (const std::string& part : expectedProblems_)
                expected = expected || line.find(part) != std::string::npos;
            if (!expected) ADD_FAILURE() << "the game logged: " << line;
        }
    }
    // A log line containing part is what the test feeds the game on purpose.
    void expectLogged(const std::string& part) { expectedProblems_.push_back(part); }
    bool logged(const std::string& part) const { return scene_probes::anyContains(problems_, part); }

    // Launches again as a player past the floor tutorial, with setup's keys written first, and plays the
    // opening through.
    void relaunchPlayer(const std::function<void()>& setup = {}) {
        SaveData::saveBool(SaveData::kTutorial1, true);
        if (setup) setup();
        ASSERT_TRUE(session_->relaunch());
        session_->wait(kOpeningSeconds);
        ASSERT_NE(floor(), nullptr);
    }

    // The player switches to another screen: the floor layer is removed and destroyed.
    void leaveFloor() {
        scene()->removeChildByTag(InfomationLayer::kScreenLayerTag);
        session_->frames(1);
        ASSERT_EQ(floor(), nullptr);
    }
    // ...and comes back to a newly built floor.
    void returnToFloor() {
        engine::Ptr<NewMainLayer> floor = NewMainLayer::create();
        floor->setInfomationLayer(scene()->childByTag<InfomationLayer>(InfomationLayer::kInfomationLayerTag));
        scene()->addChild(floor, InfomationLayer::kScreenLayerZOrder, InfomationLayer::kScreenLayerTag);
    }

    // A tray baking the recipe at a saved percentage (the recipe counted as baked once).
    static void saveBake(int tray, const std::string& recipe, int recipeNumber, int percent) {
        SaveData::saveBool(SaveData::startMakePanKey(tray - 1), true);
        SaveData::saveString(SaveData::makePanNameKey(tray - 1), recipe);
        SaveData::saveInt(SaveData::makePanNumsKey(recipeNumber), 1);
        SaveData::saveInt(SaveData::makePanTimeKey(tray - 1), percent);
    }
    // A finished bread standing on a tray since the given second.
    static void saveBread(int tray, const std::string& recipe, int finishedAt) {
        SaveData::saveString(SaveData::panImageNameKey(tray - 1), recipe);
        SaveData::saveBool(SaveData::panKey(tray - 1), true);
        SaveData::saveInt(SaveData::makePanFinishTimeKey(tray - 1), finishedAt);
    }

    // Plays frames until done() holds; false when it still does not after the seconds.
    bool waitFor(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < frame_steps::framesIn(seconds); ++frame) {
            if (done()) return true;
            session_->frames(1);
        }
        return done();
    }

    NewMainLayer* floor() const {
        return scene()->childByTag<NewMainLayer>(InfomationLayer::kScreenLayerTag);
    }
    PanImageSprite* bread(int tray) const { return floor()->childByTag<PanImageSprite>(tray); }
    engine::ProgressTimer* progress(int tray) const {
        return floor()->childByTag<engine::ProgressTimer>(NewMainLayer::kProgressBarTag + tray - 1);
    }
    engine::Label* boardLabel(int tray) const {
        engine::Node* board = floor()->getChildByTag(tray + NewMainLayer::kPanBordTagOffset);
        return board ? board->childByTag<engine::Label>(NewMainLayer::kPanBordLabelTag) : nullptr;
    }
    WelcomeBackPanel* welcomeBack() const {
        return floor() ? floor()->childByTag<WelcomeBackPanel>(WelcomeBackPanel::kTag) : nullptr;
    }
    // A figure on the welcome-back panel, as it reads.
    std::string welcomeBackText(int tag) const {
        const engine::Node* picture = welcomeBack()->getChildByTag(WelcomeBackPanel::kPictureTag);
        const auto* label = picture ? picture->childByTag<engine::Label>(tag) : nullptr;
        return label ? label->string() : std::string();
    }
    // The player taps the welcome-back panel's one button.
    void tapWelcomeBack() {
        ASSERT_NE(welcomeBack(), nullptr) << "no welcome-back panel";
        const engine::Node* menu = welcomeBack()->getChildByTag(WelcomeBackPanel::kMenuTag);
        ASSERT_TRUE(menu && !menu->children().empty());
        tapNode(menu->children().front().get());
    }

    // Result popups standing on the floor.
    int popups() const {
        int count = 0;
        for (const auto& child : floor()->children())
            count += dynamic_cast<PopupWindow*>(child.get()) != nullptr;
        return count;
    }

    int now() const { return static_cast<int>(session_->now()); }
    int money() const { return SaveData::loadInt(SaveData::kMoney); }
    static int sellingTime(const std::string& recipe) {
        return PanCatalogue::returnSendTime(recipe, PanCatalogue::loadShopList());
    }
    static int price(const std::string& recipe) {
        return PanCatalogue::returnPanMoney(recipe, PanCatalogue::loadShopList());
    }

    bool classic_ = false;
    std::vector<std::string> problems_;
    std::vector<std::string> expectedProblems_;
};
