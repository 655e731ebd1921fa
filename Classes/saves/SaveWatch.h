#pragma once
// Tells the player, in a result banner, when the save cannot keep their play: once when a save that may
// not be written is played, and once each time a full disk starts refusing writes (they wait in memory and
// go out when it has room again).
namespace engine {
class Scene;
}

class SaveWatch {
  public:
    SaveWatch() = delete;

    static constexpr float kCheckSeconds = 0.5f;
    static constexpr const char* kScheduleKey = "saveWatch";
    // Above the screens and the information bar, so a change of screen leaves the banner showing.
    static constexpr int kBannerZOrder = 20;
    static constexpr int kBannerTag = 4447;

    // Tells of a save that may not be written in the launch scene, and watches the store from then on
    // whatever scene runs (the trophy book replaces the launch scene), until the game is torn down.
    static void watch(engine::Scene* scene);
};
