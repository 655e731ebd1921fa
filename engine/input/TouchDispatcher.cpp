/*
 * Offers a touch start to the handlers in order and notes the touch id in the claimed list of each
 * one that accepts. Later phases reach only handlers still holding that id, and an end or cancel
 * takes it away. While dispatching_ is set, additions wait in pendingAdds_ and removals only set a
 * flag, because the running loop holds pointers into handlers_; applyPending then catches up.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

// Skips flagged entries, so a delegate removed during a dispatch can be added again before that
// dispatch is over.
TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) {
    for (auto& h : handlers_)
        if (h.delegate == delegate && !h.removed) return &h;
    for (auto& h : pendingAdds_)
        if (h.delegate == delegate && !h.removed) return &h;
    return nullptr;
}

void TouchDispatcher::addHandler(TouchDelegate* delegate, int priority, bool swallows) {
    if (!delegate || find(delegate)) return;
    Handler h{delegate, priority, swallows, nextOrder_++, false, {}};
    // Added during a dispatch, a handler joins when that dispatch is over.
    (dispatching_ ? pendingAdds_ : handlers_).push_back(h);
}

void TouchDispatcher::removeHandler(TouchDelegate* delegate) {
    // Flagging the waiting entries too keeps a handler added and removed within one dispatch from
    // ever joining.
    for (auto& h : pendingAdds_)
        if (h.delegate == delegate) h.removed = true;
    for (auto& h : handlers_)
        if (h.delegate == delegate) h.removed = true;
    if (!dispatching_) applyPending();
}

bool TouchDispatcher::hasHandler(const TouchDelegate* delegate) const {
    return const_cast<TouchDispatcher*>(this)->find(delegate) != nullptr;
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    // A list already being walked keeps its order; the new priority counts from the next call to
    // ordered().
    if (Handler* h = find(delegate)) h->priority = priority;
}

void TouchDispatcher::applyPending() {
    std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    for (auto& h : pendingAdds_)
        if (!h.removed) handlers_.push_back(h);
    pendingAdds_.clear();
}

std::vector<TouchDispatcher::Handler*> TouchDispatcher::ordered() {
    std::vector<Handler*> list;
    for (auto& h : handlers_)
        if (!h.removed) list.push_back(&h);
    // Priority -128 comes before 0; of two handlers at 0 with orders 3 and 7, the one with 7 comes
    // first.
    std::stable_sort(list.begin(), list.end(), [](const Handler* l, const Handler* r) {
        return l->priority != r->priority ? l->priority < r->priority : l->order > r->order;
    });
    return list;
}

void TouchDispatcher::touchBegan(Touch* touch) {
    Ptr<Touch> keepTouch(touch);
    dispatching_ = true;
    for (Handler* h : ordered()) {
        // An earlier delegate's callback may have removed this handler after the list was built,
        // so the flag is read before the delegate is touched.
        if (h->removed || !h->delegate->takesTouches()) continue;
        Ptr<Ref> keepOwner(h->delegate->touchOwner());
        TouchDelegate* delegate = h->delegate;
        bool swallows = h->swallows;
        // The claim is recorded only after the callback returns, and not if the delegate removed
        // itself meanwhile. Without swallowing, several handlers can claim the same touch.
        if (delegate->onTouchBegan(touch)) {
            // handlers_ does not grow while dispatching, so h stays valid.
            if (!h->removed) h->claimed.push_back(touch->id());
            if (swallows) break;
        }
    }
    dispatching_ = false;
    applyPending();
}

bool TouchDispatcher::wheel(Vec2 point, float steps) {
    // A wheel turn arriving from inside a dispatch is dropped, not queued.
    if (dispatching_) return false;
    dispatching_ = true;
    bool taken = false;
    TouchDelegate* blocker = nullptr;
    for (Handler* h : ordered()) {
        if (h->removed || !h->delegate->takesTouches() || (blocker && !h->delegate->encloses(blocker)))
            continue;
        Ptr<Ref> keepOwner(h->delegate->touchOwner());
        if (h->delegate->onWheel(point, steps)) {
            taken = true;
            break;
        }
        // Asked only after onWheel declined, so a delegate may scroll itself before it blocks
        // others. The first blocker stands, and from then on only delegates enclosing it are
        // offered the turn.
        if (!blocker && h->delegate->blocksWheel(point)) blocker = h->delegate;
    }
    dispatching_ = false;
    applyPending();
    return taken;
}

void TouchDispatcher::deliver(Touch* touch, Phase phase) {
    Ptr<Touch> keepTouch(touch);
    dispatching_ = true;
    for (Handler* h : ordered()) {
        auto it = std::find(h->claimed.begin(), h->claimed.end(), touch->id());
        if (h->removed || it == h->claimed.end()) continue;
        // The claim goes before the callback runs, so a cancelOtherClaimers call made from there
        // cannot cancel this handler for the same touch again.
        if (phase != Phase::Moved) h->claimed.erase(it);
        Ptr<Ref> keepOwner(h->delegate->touchOwner());
        // A touch held by a delegate that has stopped taking touches ends without acting.
        const Phase delivered =
            phase == Phase::Ended && !h->delegate->takesTouches() ? Phase::Cancelled : phase;
        switch (delivered) {
            case Phase::Moved:
                h->delegate->onTouchMoved(touch);
                break;
            case Phase::Ended:
                h->delegate->onTouchEnded(touch);
                break;
            case Phase::Cancelled:
                h->delegate->onTouchCancelled(touch);
                break;
        }
    }
    dispatching_ = false;
    applyPending();
}

void TouchDispatcher::touchMoved(Touch* touch) {
    deliver(touch, Phase::Moved);
}
void TouchDispatcher::touchEnded(Touch* touch) {
    deliver(touch, Phase::Ended);
}
void TouchDispatcher::touchCancelled(Touch* touch) {
    deliver(touch, Phase::Cancelled);
}

void TouchDispatcher::cancelOtherClaimers(Touch* touch, TouchDelegate* keeper) {
    // This may run inside a delegate's callback. Restoring the earlier value, instead of false,
    // keeps applyPending from erasing or moving handlers that the outer loop still points to.
    bool wasDispatching = dispatching_;
    dispatching_ = true;
    for (Handler* h : ordered()) {
        if (h->delegate == keeper || h->removed) continue;
        auto it = std::find(h->claimed.begin(), h->claimed.end(), touch->id());
        if (it == h->claimed.end()) continue;
        h->claimed.erase(it);
        Ptr<Ref> keepOwner(h->delegate->touchOwner());
        h->delegate->onTouchCancelled(touch);
    }
    dispatching_ = wasDispatching;
    if (!dispatching_) applyPending();
}

// Claims vanish together with their handlers, and no delegate is sent a cancel.
void TouchDispatcher::clear() {
    handlers_.clear();
    pendingAdds_.clear();
}

}  // namespace engine
