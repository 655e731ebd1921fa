/*
 * Keeps a list of observers and calls those whose name matches a post. Removal both erases the
 * entry from the list and clears its active flag, because a post in progress works from its own
 * snapshot and would otherwise still call it.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>

namespace engine {

namespace {
// Not owned: whoever sets it must set null before the centre is destroyed.
NotificationCenter* current = nullptr;
}  // namespace

NotificationCenter& NotificationCenter::shared() {
    if (current) return *current;
    static NotificationCenter standalone;
    return standalone;
}

void NotificationCenter::setCurrent(NotificationCenter* centre) {
    current = centre;
}

void NotificationCenter::addObserver(const void* owner, std::string_view name, Callback callback) {
    // Removing first keeps one entry per owner and name; the replacement goes to the end of the
    // calling order.
    removeObserver(owner, name);
    observers_.push_back(std::make_shared<Observer>(Observer{owner, std::string(name), std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* owner) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        if (observer->owner != owner) return false;
        observer->active = false;
        return true;
    });
}

void NotificationCenter::removeObserver(const void* owner, std::string_view name) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        if (observer->owner != owner || observer->name != name) return false;
        observer->active = false;
        return true;
    });
}

void NotificationCenter::post(std::string_view name) {
    // A snapshot keeps each observer (and its callback) alive while it runs, whatever the callbacks change.
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& observer : observers_) {
        if (observer->name == name) receivers.push_back(observer);
    }
    for (const auto& observer : receivers) {
        // Tested just before each call, since an earlier callback may have removed this observer.
        if (observer->active) observer->callback();
    }
}

}  // namespace engine
