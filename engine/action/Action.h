#pragma once
// Actions: timed changes of a node. Composite actions (sequence, spawn, repeat) are actions too.
#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its node and captures the starting state.
    virtual void startWithTarget(Node* target) {
        target_ = target;
        done_ = false;
    }
    // Advances by dt seconds; returns the part of dt left over after the action finished (0 while it runs),
    // so the next step of a sequence starts exactly where this one ended.
    virtual float advance(float dt) = 0;
    // Duration in seconds; negative for actions that never end.
    virtual float duration() const { return 0; }
    bool isDone() const { return done_; }
    virtual void stop() { target_ = nullptr; }

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    void markDone() { done_ = true; }

  private:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
    bool done_ = false;
};

// Frame time accumulates in double and counts as reached within this margin, so 60 frames of 1/60 s
// make exactly one second.
inline constexpr double kTimeEpsilon = 1e-4;

// An action that changes its node over a duration; subclasses apply progress t in 0..1.
class ActionInterval : public Action {
  public:
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        elapsed_ = 0;
    }
    float advance(float dt) override;
    float duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration) : duration_(duration < 0 ? 0 : duration) {}
    virtual void update(float t) = 0;

  private:
    float duration_;
    double elapsed_ = 0;
};

// An action that happens at once.
class ActionInstant : public Action {
  public:
    float advance(float dt) override {
        if (!isDone()) {
            markDone();
            execute();
        }
        return dt;
    }

  protected:
    virtual void execute() = 0;
};

}  // namespace engine
