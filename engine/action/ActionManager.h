#pragma once
// Runs every node's actions once per frame and drops the finished ones.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class Node;

class ActionManager {
  public:
    // The running action holds its node, so the node lives until the action ends or is stopped.
    void addAction(Ptr<Action> action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    int numberOfRunningActions(Node* target) const;
    // Steps the actions of nodes in the running scene, in the order they were started.
    void update(float dt);
    void clear();

  private:
    struct Entry {
        Ptr<Node> target;
        Ptr<Action> action;
        uint64_t order;
    };
    void erase(const Action* action);
    bool isLive(const Entry& e) const;
    void compact();

    std::vector<Entry> entries_;
    // Which start of an action is current, so a lookup during a frame costs no scan.
    std::unordered_map<const Action*, uint64_t> live_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
