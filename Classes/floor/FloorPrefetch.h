#pragma once
// Once the floor's opening is over, the pictures the next screens open with start decoding aside, one a
// frame, so that their first frame need not wait for them.
#include "engine/scene/Node.h"

class FloorPrefetch {
  public:
    FloorPrefetch() = delete;

    // Schedules the prefetch on the floor, which stops it by leaving the scene.
    static void start(engine::Node& floor);
};
