/*
 * Keeps started actions in start order and advances them once per frame. entries_ holds the order
 * and the references, while live_ maps an action to the number of its current start; an entry
 * counts only while the two agree. The removal methods take the action out of both before they
 * call stop(), so code reached from there finds it gone. update() leaves the compacting to the end
 * of its pass.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

bool ActionManager::isLive(const Entry& e) const {
    auto it = live_.find(e.action.get());
    return it != live_.end() && it->second == e.order;
}

void ActionManager::compact() {
    std::erase_if(entries_, [&](const Entry& e) { return !isLive(e); });
}

void ActionManager::addAction(Ptr<Action> action, Node* target) {
    if (!action || !target) return;
    // An action that is added again loses its former start without a stop() call and gets a new
    // number.
    erase(action.get());
    uint64_t order = nextOrder_++;
    entries_.push_back({Ptr<Node>(target), action, order});
    live_[action.get()] = order;
    action->startWithTarget(target);
}

void ActionManager::erase(const Action* action) {
    if (live_.erase(action) > 0) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !live_.count(action)) return;
    // The entry may hold the last reference, so this one keeps the action alive until stop()
    // returns.
    Ptr<Action> keep(action);
    erase(action);
    action->stop();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    std::vector<Ptr<Action>> removed;
    for (auto& e : entries_)
        if (e.target == target && isLive(e)) removed.push_back(e.action);
    for (auto& a : removed) live_.erase(a.get());
    compact();
    for (auto& a : removed) a->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : entries_) {
        if (e.target == target && e.action->tag() == tag && isLive(e)) {
            Ptr<Action> removed = e.action;
            live_.erase(removed.get());
            // Invalidates e and the loop's iterators, so the reference was copied first and the
            // loop ends here.
            compact();
            removed->stop();
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    for (auto& e : entries_)
        if (e.target == target && e.action->tag() == tag && isLive(e)) return e.action.get();
    return nullptr;
}

int ActionManager::numberOfRunningActions(Node* target) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.target == target && isLive(e); }));
}

void ActionManager::update(float dt) {
    // Actions started during this pass begin on the next frame; stopped ones are skipped.
    std::vector<Entry> pass = entries_;
    bool finishedAny = false;
    for (auto& e : pass) {
        if (!e.target->isRunning() || !isLive(e)) continue;
        e.action->advance(dt);
        // advance() may have removed or restarted this action. If the copy says start 4 and live_
        // now says 9, the new start must not be ended here.
        if (e.action->isDone() && isLive(e)) {
            live_.erase(e.action.get());
            finishedAny = true;
            e.action->stop();
        }
    }
    if (finishedAny) compact();
}

void ActionManager::clear() {
    std::vector<Entry> removed = std::move(entries_);
    entries_.clear();
    live_.clear();
    for (auto& e : removed) e.action->stop();
}

}  // namespace engine
