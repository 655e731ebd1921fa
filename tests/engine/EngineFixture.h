#pragma once
// A running scene with fixed 1/60 s frames, for tests of nodes, actions, schedules and touches.
#include <gtest/gtest.h>

#include "../FrameSteps.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::instance().reset();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
    }
    void TearDown() override {
        scene_ = nullptr;
        engine::Director::instance().reset();
    }
    void frames(int n) { frame_steps::step(n); }
    engine::Scene* scene() const { return scene_.get(); }

  private:
    engine::Ptr<engine::Scene> scene_;
};
