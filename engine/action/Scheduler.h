#pragma once
// Per-frame updates and repeating timed callbacks of nodes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Scheduler {
  public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // A callback every interval seconds (0: every frame); once: it fires a single time after interval.
    void schedule(Node* target, std::function<void(float)> callback, float interval, bool once,
                  const std::string& key);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(Node* target);
    // Runs node updates (in the order scheduled), then the timers whose interval has passed.
    void update(float dt);
    void clear();

  private:
    struct Entry {
        Ptr<Node> target;
        std::string key;  // empty for a per-frame update()
        std::function<void(float)> callback;
        float interval = 0;
        double elapsed = 0;
        bool once = false;
        bool cancelled = false;
        bool addedDuringPass = false;  // counts time from the next frame on
    };
    bool updating_ = false;
    std::vector<std::shared_ptr<Entry>> updates_;
    std::vector<std::shared_ptr<Entry>> timers_;
};

}  // namespace engine
