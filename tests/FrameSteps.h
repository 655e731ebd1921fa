#pragma once
// Time in the tests moves as in the game: whole frames of 1/60 s through the director's logic step, and a
// span of seconds is the nearest whole number of frames.
#include <cmath>

#include "engine/scene/Director.h"

namespace frame_steps {

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

inline int framesIn(double seconds) {
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

inline void step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::instance().stepLogic(kFrameSeconds);
}

}  // namespace frame_steps
