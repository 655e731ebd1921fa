#pragma once
// A plain running scene with a bare screen layer (tag 1) and the information bar (tag 2) over an empty
// in-memory store, stepped in frames of 1/60 s; for the bar's and the result popups' own tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../FrameSteps.h"
#include "GameApp.h"
#include "InfomationLayer.h"
#include "Localize.h"
#include "PopupWindow.h"
#include "SaveData.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/services/Audio.h"
#include "engine/services/UserDefaults.h"
#include "scene_probes.h"

class HudScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::UserDefaults::closeShared();
        Localize::reset();
        if (const char* assets = std::getenv("OSTRENA_ASSETS")) engine::FileUtils::setSearchPaths({assets});
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
        // A shop past its first tutorial step, at level 1 with 200 money, on the floor.
        SaveData::saveInt(SaveData::kMoney, 200);
        SaveData::saveInt(SaveData::kLevel, 1);
        SaveData::saveBool(SaveData::kTutorial1, true);
        SaveData::saveInt(SaveData::kLayerNum, 1);
    }
    void TearDown() override {
        bar_ = nullptr;
        screen_ = nullptr;
        scene_ = nullptr;
        engine::Director::instance().reset();
        engine::UserDefaults::closeShared();
        engine::setLogSink({});
    }

    // Builds the scene from what the store holds now.
    void build() {
        scene_ = engine::Scene::create();
        screen_ = engine::Layer::create();
        scene_->addChild(screen_, InfomationLayer::kScreenLayerZOrder, InfomationLayer::kScreenLayerTag);
        NavigationScreens::setScreens(GameApp::navigationScreens());
        bar_ = InfomationLayer::create();
        ASSERT_TRUE(bar_);
        scene_->addChild(bar_, 2, InfomationLayer::kInfomationLayerTag);
        engine::Director::instance().runWithScene(scene_);
    }

    void frames(int n) { frame_steps::step(n); }
    void seconds(double s) { frames(frame_steps::framesIn(s)); }

    // The text of a label child of the bar.
    std::string barText(int tag) const { return scene_probes::barText(bar_.get(), tag); }
    // The money label: the one label of the bar anchored at its right edge.
    std::string moneyText() const { return scene_probes::moneyText(bar_.get()); }
    int money() const { return SaveData::loadInt(SaveData::kMoney); }

    PopupWindow* popup(engine::Node* parent, int tag) const { return parent->childByTag<PopupWindow>(tag); }
    // The row (1 to 4) a banner rests in, from its height under the top bar.
    static int rowOf(const engine::Node* banner) { return scene_probes::rowOf(banner); }
    // The popup's first banner.
    static engine::Node* bannerOf(const engine::Node* popup) {
        return popup && popup->childrenCount() > 0 ? popup->children().front().get() : nullptr;
    }
    bool logged(const std::string& part) const { return scene_probes::anyContains(log_, part); }

    // The search paths and sound record of each test end with it.
    engine::FileUtils::Scope files_;
    engine::Audio::Scope audio_;
    engine::Ptr<engine::Scene> scene_;
    engine::Ptr<engine::Layer> screen_;
    engine::Ptr<InfomationLayer> bar_;
    std::vector<std::string> log_;
};
