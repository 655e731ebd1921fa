#pragma once
// What stands on a tray while it bakes: the progress bar over its background, and the time left under the
// bar. They are the floor's children, found again by the tray's tags.
#include "engine/core/Geometry.h"

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

class TrayProgress {
  public:
    TrayProgress() = delete;

    static constexpr int kBackgroundTag = 111;  // + tray index
    static constexpr int kBarTag = 131;         // + tray index

    // Tray t's background, bar at percent and time left at point on floor; returns the background.
    static engine::Sprite* show(engine::Node& floor, engine::Vec2 point, int t, float percent, float rate);
    static engine::ProgressTimer* bar(const engine::Node& floor, int t);
    // The time left beside tray t's bar, following the bar at the bake's rate.
    static void showTimeLeft(engine::Node& floor, int t, float rate);
    // The background, bar and time left of tray t go.
    static void remove(engine::Node& floor, int t);
};
