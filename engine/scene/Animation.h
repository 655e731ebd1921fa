/*
 * Pairs an ordered list of sprite frames with one shared delay in a reference-counted object made
 * through create. Frames and delay stay fixed from then on; the restore flag alone can be set
 * later.
 */
#pragma once
// A list of frames shown one after another, each for the same time.
#include <vector>

#include "engine/assets/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
  public:
    static Ptr<Animation> create(std::vector<Ptr<SpriteFrame>> frames, float delayPerFrame) {
        Ptr<Animation> a(new Animation());
        a->frames_ = std::move(frames);
        a->delay_ = delayPerFrame;
        return a;
    }
    const std::vector<Ptr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    // Eight frames at 0.1 seconds last 0.8 seconds; an empty list lasts 0.
    float totalDuration() const { return delay_ * static_cast<float>(frames_.size()); }
    bool restoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }

  private:
    Animation() = default;
    std::vector<Ptr<SpriteFrame>> frames_;
    float delay_ = 0;
    bool restore_ = false;
};

}  // namespace engine
