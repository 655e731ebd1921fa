#pragma once
// A plain running scene with the shopkeeper's atlas loaded, frames of 1/60 s, and a scripted random stream
// that also notes the frame of every draw, so a routine's length reads as the gap between two draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "../FrameSteps.h"
#include "MyChara.h"
#include "engine/assets/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/services/Random.h"
#include "scene_probes.h"

class CharaScene : public ::testing::Test {
  protected:
    // Where the floor puts the shopkeeper on a 640 x 1136 screen.
    static constexpr engine::Vec2 kStart = {256, 750};

    void SetUp() override {
        engine::Director::instance().reset();
        if (const char* assets = std::getenv("OSTRENA_ASSETS")) engine::FileUtils::setSearchPaths({assets});
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
        engine::Random::setSource([this] {
            drawFrames_.push_back(frame_);
            if (script_.empty()) return std::uint32_t{0};
            const std::uint32_t v = script_.front();
            script_.pop_front();
            return v;
        });
    }
    void TearDown() override {
        scene_ = nullptr;
        engine::Director::instance().reset();
    }

    // A shopkeeper placed where the floor puts it, remembering that spot.
    engine::Ptr<MyChara> addChara(engine::Vec2 at = kStart) {
        auto chara = MyChara::create();
        chara->setAnchorPoint({0.5f, 0});
        chara->setPosition(at);
        chara->setInitPoint(at);
        scene_->addChild(chara, 1);
        return chara;
    }

    // The next random draws, in order; once they run out every draw is 0.
    void script(std::initializer_list<std::uint32_t> values) { script_.insert(script_.end(), values); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame_;
            frame_steps::step(1);
        }
    }
    void seconds(double s) { frames(frame_steps::framesIn(s)); }

    // Frames between draw a and draw b (counted from 0).
    long gap(size_t a, size_t b) const {
        if (b >= drawFrames_.size()) return -1;
        return static_cast<long>(drawFrames_[b]) - static_cast<long>(drawFrames_[a]);
    }

    static std::string shown(const MyChara* chara) { return scene_probes::displayedFrame(chara); }
    static bool shows(const MyChara* chara, const std::string& prefix) {
        return shown(chara).rfind(prefix, 0) == 0;
    }

    // The scripted random numbers end with the test.
    engine::Random::Scope random_;
    engine::Ptr<engine::Scene> scene_;
    std::deque<std::uint32_t> script_;
    std::vector<std::uint64_t> drawFrames_;
    // The frame being stepped, or between frames the number of frames stepped so far.
    std::uint64_t frame_ = 0;
};
