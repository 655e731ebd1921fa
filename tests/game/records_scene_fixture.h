#pragma once
// A running scene for the records list, the confirmation dialog and the list widgets: a plain screen layer
// (tag 1), optionally the information bar (tag 2), an in-memory store and recorded native calls; touches
// go through the real dispatcher and time moves in frames of 1/60 s.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../FrameSteps.h"
#include "GameApp.h"
#include "InfomationLayer.h"
#include "Localize.h"
#include "NativeCodeController.h"
#include "NativeHeadlessBackend.h"
#include "PerformanceLayer.h"
#include "SaveData.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/UserDefaults.h"
#include "scene_probes.h"

inline constexpr engine::Size kTallScreen{640, 1136};
inline constexpr engine::Size kShortScreen{640, 960};

class ListScene : public ::testing::Test {
  protected:
    void SetUp() override { resetWorld(kTallScreen); }
    void TearDown() override {
        touch_ = nullptr;
        screen_ = nullptr;
        scene_ = nullptr;
        engine::Director::instance().reset();
        engine::Director::instance().setFrameSize(kTallScreen);
        engine::UserDefaults::closeShared();
        engine::setLogSink({});
        NativeExt::NativeCodeController::setBackend(nullptr);
        if (!fixtureDir_.empty()) std::filesystem::remove_all(fixtureDir_);
    }

    // A fresh store and an empty scene on a screen of this size; the first tutorial step is over.
    void resetWorld(engine::Size screen) {
        engine::Director::instance().reset();
        engine::Director::instance().setFrameSize(screen);
        engine::UserDefaults::closeShared();
        setLanguage("en");
        searchPaths_.clear();
        if (const char* assets = std::getenv("OSTRENA_ASSETS")) searchPaths_.push_back(assets);
        engine::FileUtils::setSearchPaths(searchPaths_);
        engine::Audio::resetRecord();
        NativeExt::NativeCodeController::setBackend(std::make_unique<NativeExt::NativeHeadlessBackend>());
        NativeExt::NativeHeadlessBackend::clearRecordedCalls();
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
        SaveData::saveBool(SaveData::kTutorial1, true);
        SaveData::saveInt(SaveData::kMoney, 1000);
        SaveData::saveInt(SaveData::kLevel, 1);
        scene_ = engine::Scene::create();
        screen_ = engine::Layer::create();
        scene_->addChild(screen_, 1, InfomationLayer::kScreenLayerTag);
        engine::Director::instance().runWithScene(scene_);
        frames(1);
    }

    // Plays in this language from the next screen built; English unless a test says otherwise.
    static void setLanguage(const std::string& code) {
        engine::DeviceInfo::setLanguageOverride(code);
        Localize::reset();
    }

    // The information bar beside the screen layer.
    void addBar() {
        NavigationScreens::setScreens(GameApp::navigationScreens());
        bar_ = InfomationLayer::create();
        ASSERT_TRUE(bar_);
        scene_->addChild(bar_, 2, InfomationLayer::kInfomationLayerTag);
    }

    // Replaces the recipe list the game reads with one of these entries ("recipi%i" from recipe()).
    void useRecipeList(const std::string& entries) { useItemList("shop.plist", entries); }
    // Replaces the furnishing list with one of these entries ("kagu%i" from kagu()).
    void useKaguList(const std::string& entries) { useItemList("kagu.plist", entries); }
    void useItemList(const std::string& file, const std::string& entries) {
        if (fixtureDir_.empty()) {
            fixtureDir_ =
                std::filesystem::temp_directory_path() / ("ostrena-list-" + std::to_string(getpid()) + "-" +
                                                          std::to_string(reinterpret_cast<uintptr_t>(this)));
            std::filesystem::create_directories(fixtureDir_);
            std::vector<std::string> paths{fixtureDir_.string()};
            paths.insert(paths.end(), searchPaths_.begin(), searchPaths_.end());
            engine::FileUtils::setSearchPaths(paths);
        }
        std::ofstream(fixtureDir_ / file)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << entries
            << "</dict></plist>\n";
    }
    static std::string field(const char* key, const std::string& value) {
        return std::string("<key>") + key + "</key><string>" + value + "</string>";
    }
    static std::string kagu(int n, int type, int money, int popularity, int time) {
        return "<key>kagu" + std::to_string(n) + "</key><dict>" + field("flag", std::to_string(n)) +
               field("image", "kagu00.png") + field("title", "kagu" + std::to_string(n)) +
               field("money", std::to_string(money)) + field("popularity", std::to_string(popularity)) +
               field("time", std::to_string(time)) + field("type", std::to_string(type)) +
               field("info", "info") + "</dict>";
    }
    static std::string recipe(int n, int money, int reputation, int time, int rank = 1,
                              const std::string& info = "info") {
        return "<key>recipi" + std::to_string(n) + "</key><dict>" + field("flag", std::to_string(n)) +
               field("image", "pan000.png") + field("title", "pan" + std::to_string(n)) +
               field("money", std::to_string(money)) + field("recipiMoney", std::to_string(money * 5)) +
               field("reputation", std::to_string(reputation)) + field("time", std::to_string(time)) +
               field("rank", std::to_string(rank)) + field("info", info) + "</dict>";
    }

    static void own(std::initializer_list<int> recipes) {
        for (int r : recipes) SaveData::saveBool(SaveData::panRecipiKey(r), true);
    }
    static void ownFirst(int count) {
        for (int r = 0; r < count; ++r) SaveData::saveBool(SaveData::panRecipiKey(r), true);
    }

    // Opens the records list the way its openers do; as the recipe chooser of a tray when chooser is set
    // (with no floor to start the bake on).
    PerformanceLayer* openList(bool chooser, int tray = 0) {
        engine::Ptr<PerformanceLayer> list = PerformanceLayer::create();
        EXPECT_TRUE(list);
        if (!list) return nullptr;
        scene_->addChild(list, PerformanceLayer::kZOrder, PerformanceLayer::kTag);
        if (chooser) list->setMakePanWindow(tray, {});
        list->setPerBg(0);
        return list.get();
    }
    PerformanceLayer* list() const { return scene_->childByTag<PerformanceLayer>(PerformanceLayer::kTag); }

    void frames(int n) { frame_steps::step(n); }
    void seconds(double s) { frames(frame_steps::framesIn(s)); }

    // Touches through the dispatcher, at world points.
    void press(engine::Vec2 p) {
        touch_ = engine::Touch::create(++touchId_, p);
        engine::Director::instance().touchDispatcher().touchBegan(touch_.get());
    }
    void moveTo(engine::Vec2 p) {
        touch_->moveTo(p);
        engine::Director::instance().touchDispatcher().touchMoved(touch_.get());
    }
    void release() {
        engine::Director::instance().touchDispatcher().touchEnded(touch_.get());
        frames(1);
    }
    void tap(engine::Vec2 p) {
        press(p);
        frames(1);
        release();
    }
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Rect box = node->worldBoundingBox();
        return {box.midX(), box.midY()};
    }

    // The first child of parent of type T, or null.
    template <class T>
    static T* childOf(const engine::Node* parent) {
        if (!parent) return nullptr;
        for (const auto& child : parent->children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }
    // Children of node showing the frame or image name.
    static int countShowing(const engine::Node* node, const std::string& name) {
        int count = 0;
        for (const auto& child : node->children())
            for (const auto& shown : child->shownContent())
                if (shown.value == name) ++count;
        return count;
    }
    // The texts of every label under node, depth first.
    static void collectTexts(const engine::Node* node, std::vector<std::string>& out) {
        if (auto* label = dynamic_cast<const engine::Label*>(node)) out.push_back(label->string());
        for (const auto& child : node->children()) collectTexts(child.get(), out);
    }
    static bool showsText(const engine::Node* node, const std::string& text) {
        std::vector<std::string> texts;
        collectTexts(node, texts);
        for (const auto& t : texts)
            if (t == text) return true;
        return false;
    }
    // Whether node or anything under it shows the frame or image name.
    static bool showsImage(const engine::Node* node, const std::string& name) {
        return scene_probes::showsImage(node, name);
    }
    static int countCalls(const std::string& op, int arg) {
        int count = 0;
        for (const auto& call : NativeExt::NativeHeadlessBackend::recordedCalls())
            if (call.op == op && call.args.size() == 1 && std::get<int>(call.args[0]) == arg) ++count;
        return count;
    }
    bool logged(const std::string& part) const { return scene_probes::anyContains(log_, part); }

    // The language, search paths and sound record of each test end with it.
    engine::DeviceInfo::Scope device_;
    engine::FileUtils::Scope files_;
    engine::Audio::Scope audio_;
    engine::Ptr<engine::Scene> scene_;
    engine::Ptr<engine::Layer> screen_;
    engine::Ptr<InfomationLayer> bar_;
    engine::Ptr<engine::Touch> touch_;
    int touchId_ = 0;
    std::vector<std::string> searchPaths_;
    std::filesystem::path fixtureDir_;
    std::vector<std::string> log_;
};
