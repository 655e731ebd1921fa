#pragma once
// The director: the running scene, the frame step, and the engine-wide managers and caches.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/action/ActionManager.h"
#include "engine/action/Scheduler.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace engine {

class Renderer;

// The frame length until the application sets its own animation interval.
inline constexpr double kDefaultFrameSeconds = 1.0 / 60;

class Director {
  public:
    // The director of the running game: the runtime's while one runs, else one made on first use (tests
    // and tools that drive the engine without a runtime).
    static Director& instance();
    // Makes the runtime's director the current one, or, with null, none.
    static void setCurrent(Director* director);
    Director() = default;
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }
    TextureCache& textureCache() { return textures_; }
    SpriteFrameCache& spriteFrameCache() { return frames_; }
    Renderer* renderer() const { return renderer_; }
    void setRenderer(Renderer* renderer) {
        renderer_ = renderer;
        textures_.setRenderer(renderer);
    }

    // The drawing surface in pixels, as the platform reports it.
    Size frameSize() const { return frameSize_; }
    void setFrameSize(Size size);
    // Show-all: the whole design area stays visible, scaled uniformly, letterboxed.
    void setDesignResolutionSize(Size size);
    // The size the game lays out in: the design size, or the frame size when none was set.
    Size winSize() const { return winSize_; }
    Size visibleSize() const { return winSize_; }
    Vec2 visibleOrigin() const { return {}; }

    void runWithScene(Ptr<Scene> scene);
    // The new scene replaces the running one at the start of the next frame.
    void replaceScene(Ptr<Scene> scene);
    Scene* runningScene() const { return running_.get(); }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool displayStats() const { return displayStats_; }

    // One frame of logic: scene switch, schedules, actions. Does nothing while paused.
    void stepLogic(float dt);
    // Draws the running scene into the renderer's frame (no present).
    void drawScene();
    uint64_t frameCount() const { return frames_count_; }

    // Ends the running scene and clears every manager (a relaunch, or the end of a test).
    void reset();

  private:
    void switchToPendingScene();

    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    TextureCache textures_;
    SpriteFrameCache frames_{textures_};
    Renderer* renderer_ = nullptr;
    Size frameSize_{640, 1136};
    Size winSize_{640, 1136};
    Ptr<Scene> running_;
    Ptr<Scene> pending_;
    bool paused_ = false;
    double interval_ = kDefaultFrameSeconds;
    bool displayStats_ = false;
    uint64_t frames_count_ = 0;
};

}  // namespace engine
