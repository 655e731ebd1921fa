#include "engine/scene/Director.h"

#include "engine/platform/Renderer.h"

namespace engine {

namespace {
Director* current = nullptr;
}  // namespace

Director& Director::instance() {
    if (current) return *current;
    static Director standalone;
    return standalone;
}

void Director::setCurrent(Director* director) {
    current = director;
}

Director::~Director() {
    if (current != this) return;
    // The scene's nodes still reach this director while they end.
    reset();
    current = nullptr;
}

void Director::setFrameSize(Size size) {
    frameSize_ = size;
    // Overwrites a design size set earlier, so setDesignResolutionSize has to come after this
    // call.
    winSize_ = size;
}

void Director::setDesignResolutionSize(Size size) {
    winSize_ = size;
    if (renderer_) renderer_->setDesignSize(size);
}

void Director::runWithScene(Ptr<Scene> scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    markSceneChanged();
    if (running_) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::replaceScene(Ptr<Scene> scene) {
    // The last call before the switch wins; a scene parked earlier in the same frame is never
    // entered.
    pending_ = scene;
}

void Director::switchToPendingScene() {
    if (!pending_) return;
    // Keeps the old scene alive until it has exited and cleaned up, which happens before the new
    // one enters.
    Ptr<Scene> old = running_;
    running_ = pending_;
    pending_ = nullptr;
    markSceneChanged();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::stepLogic(float dt) {
    if (paused_) return;
    switchToPendingScene();
    scheduler_.update(dt);
    actions_.update(dt);
    // Pictures decoded aside are taken in as they arrive, drawn or not, so a damaged one is logged as soon
    // as it is known, as a damaged list or sound is, even in a run that never draws it.
    textures_.settleArrived();
    ++frames_count_;
}

void Director::drawScene() {
    if (!renderer_) return;
    textures_.settleArrived();
    renderer_->beginFrame({0, 0, 0, 255});
    if (running_) running_->visit(*renderer_, Affine::identity(), 1.0f);
    renderer_->endFrame();
}

void Director::reset() {
    // The scene is detached first, so its exit code sees no running scene, and released before the
    // managers are cleared.
    Ptr<Scene> old = running_;
    running_ = nullptr;
    pending_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    old = nullptr;
    actions_.clear();
    scheduler_.clear();
    touches_.clear();
    frames_.removeAll();
    textures_.removeAll();
    paused_ = false;
    frames_count_ = 0;
}

}  // namespace engine
