#pragma once
// Once the floor's opening is over, the pictures the next screens open with start decoding aside, one a
// frame, so that their first frame need not wait for them. A screen opened from the bar keeps only those it
// or its dialogs show, which leaves room for its own; the floor decodes the others again when it is back.
#include "engine/scene/Node.h"

class FloorPrefetch {
  public:
    FloorPrefetch() = delete;

    // The screens the bar opens over the floor's prefetched pictures.
    enum class Screen { Map, Shop };

    // Schedules the prefetch on the floor, which stops it by leaving the scene.
    static void start(engine::Node& floor);
    // Before a screen is made: drops the prefetched pictures that it and its dialogs do not show.
    static void makeRoomFor(Screen screen);
    // Once the screen is made: its dialogs' pictures start decoding aside in its idle frames.
    static void prefetchDialogs(Screen screen, engine::Node& layer);
};
