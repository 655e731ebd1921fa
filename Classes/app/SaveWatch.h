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

    // Watches the store for the life of the scene.
    static void watch(engine::Scene* scene);
};
