#pragma once
// The one targeted touch dispatcher: handlers by priority (lower first; among equals the one registered
// last first), claim on touch start, swallowing, and cancelling of the other claimers.
#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class TouchDispatcher {
  public:
    void addHandler(TouchDelegate* delegate, int priority, bool swallows);
    void removeHandler(TouchDelegate* delegate);
    bool hasHandler(const TouchDelegate* delegate) const;
    void setPriority(TouchDelegate* delegate, int priority);

    void touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    // Offers a wheel turn to the handlers in touch order until one takes it or one covering point blocks
    // it; true when it was taken.
    bool wheel(Vec2 point, float steps);
    // Every claimer of the touch except keeper is sent a cancel and loses the touch.
    void cancelOtherClaimers(Touch* touch, TouchDelegate* keeper);
    void clear();

  private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        uint64_t order;
        bool removed = false;
        std::vector<int> claimed;  // touch ids this handler holds
    };
    enum class Phase { Moved, Ended, Cancelled };
    void deliver(Touch* touch, Phase phase);
    void applyPending();
    std::vector<Handler*> ordered();
    Handler* find(const TouchDelegate* delegate);

    std::vector<Handler> handlers_;
    std::vector<Handler> pendingAdds_;
    bool dispatching_ = false;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
