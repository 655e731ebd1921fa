#pragma once
// The real game run headless on a virtual clock, launched before each test and closed after it, with the
// taps a player makes and the running scene's screens.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "shell/GameGlue.h"
#include "shell/HeadlessSession.h"

class GameSession : public ::testing::Test {
  protected:
    void SetUp() override { launchSession(); }
    void TearDown() override { session_.reset(); }

    // A new session of the game with these options (the hooks are always the game's own); an earlier
    // session ends first.
    void launchSession(shell::HeadlessSession::Options options = {}) {
        options.hooks = shell::gameHooks(true);
        session_.reset();
        session_ = std::make_unique<shell::HeadlessSession>(std::move(options));
        ASSERT_TRUE(session_->launch());
    }

    void tapOn(engine::Vec2 p) { session_->tap(p.x, p.y); }
    // Taps the centre of the node's box on screen, as the player would.
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->worldBoundingBox();
        tapOn({box.midX(), box.midY()});
    }

    static engine::Scene* scene() { return engine::Director::instance().runningScene(); }
    // The running scene's child with the tag, or null.
    static engine::Node* sceneChild(int tag) {
        engine::Scene* running = scene();
        return running ? running->getChildByTag(tag) : nullptr;
    }

    std::unique_ptr<shell::HeadlessSession> session_;
};
