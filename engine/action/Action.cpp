/*
 * Moves a timed action on by dt, ending it within kTimeEpsilon of its duration and handing back
 * unused time.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

float ActionInterval::advance(float dt) {
    if (isDone()) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        markDone();
        update(1.0f);
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

}  // namespace engine
