#pragma once
// A running scene with fixed 1/60 s frames, for tests of nodes, actions, schedules and touches.
#include <gtest/gtest.h>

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
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().stepLogic(1.0f / 60);
    }
    engine::Scene* scene() const { return scene_; }

  private:
    engine::Ptr<engine::Scene> scene_;
};
