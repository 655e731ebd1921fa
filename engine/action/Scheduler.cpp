/*
 * Calls node updates and timers once per frame. Each registration is a shared Entry, held by a
 * list and by the copy that update() walks, so callbacks can schedule and cancel during the pass.
 * Cancelling only sets a flag, which the running pass sees at once, and the end of update() erases
 * the flagged entries. An entry holds its node until it is erased.
 */
#include "engine/action/Scheduler.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    for (auto& e : updates_)
        if (e->target == target && !e->cancelled) return;
    auto e = std::make_shared<Entry>();
    e->target = Ptr<Node>(target);
    updates_.push_back(e);
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& e : updates_)
        if (e->target == target) e->cancelled = true;
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval, bool once,
                         const std::string& key) {
    // Leaves one live timer per node and key; the replacement counts from 0 again.
    unschedule(target, key);
    auto e = std::make_shared<Entry>();
    e->target = Ptr<Node>(target);
    e->key = key;
    e->callback = std::move(callback);
    e->interval = interval < 0 ? 0 : interval;
    e->once = once;
    e->addedDuringPass = updating_;
    timers_.push_back(e);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& e : timers_)
        if (e->target == target && e->key == key) e->cancelled = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](auto& e) { return e->target == target && e->key == key && !e->cancelled; });
}

void Scheduler::unscheduleAll(Node* target) {
    unscheduleUpdate(target);
    for (auto& e : timers_)
        if (e->target == target) e->cancelled = true;
}

void Scheduler::update(float dt) {
    updating_ = true;
    std::vector<std::shared_ptr<Entry>> pass = updates_;
    for (auto& e : pass)
        if (!e->cancelled && e->target->isRunning()) e->target->update(dt);

    // Copied after the node updates, so timers they added are in it; the flag makes those sit out
    // this frame.
    pass = timers_;
    for (auto& e : pass) {
        if (e->addedDuringPass) {
            e->addedDuringPass = false;
            continue;
        }
        // A node that is not running gains no elapsed time, so its timer resumes where it stood.
        if (e->cancelled || !e->target->isRunning()) continue;
        Ptr<Node> keepAlive = e->target;
        if (e->interval <= 0) {
            if (e->once) e->cancelled = true;
            e->callback(dt);
            continue;
        }
        e->elapsed += dt;
        if (e->elapsed + kTimeEpsilon >= e->interval) {
            float passed = static_cast<float>(e->elapsed);
            // Fires at most once per frame and keeps the overshoot: with interval 0.5 and steps of
            // 0.3, the second step reaches 0.6, the callback gets 0.6 and 0.1 is carried over.
            e->elapsed -= e->interval;
            if (e->once) e->cancelled = true;
            auto callback = e->callback;  // the callback may replace its own entry
            callback(passed);
        }
    }
    updating_ = false;
    // Timers added by a timer callback were not in the copy and still carry the flag.
    for (auto& e : timers_) e->addedDuringPass = false;
    std::erase_if(updates_, [](auto& e) { return e->cancelled; });
    std::erase_if(timers_, [](auto& e) { return e->cancelled; });
}

void Scheduler::clear() {
    updates_.clear();
    timers_.clear();
}

}  // namespace engine
