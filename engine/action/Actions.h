/*
 * Declares actions that change a node over time, act at one moment, or combine other actions.
 * Timed ones derive from ActionInterval and supply update(t); instant ones derive from
 * ActionInstant and supply execute(); the combinations derive from Action and drive their children
 * through startWithTarget(), advance() and stop(). Callers obtain an action from create(), which
 * wraps it in a Ptr. An action object carries the state of its current run, so one object serves
 * one node at a time.
 */
#pragma once
// The concrete actions: movement, scale, rotation, fades, delays, calls and their compositions.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class Animation;
class SpriteFrame;

// Moves in a straight line from the position found at start; the protected constructor and members
// are there for MoveBy.
class MoveTo : public ActionInterval {
  public:
    static Ptr<MoveTo> create(float duration, Vec2 to) { return Ptr<MoveTo>(new MoveTo(duration, to)); }
    void startWithTarget(Node* target) override;

  protected:
    MoveTo(float duration, Vec2 to) : ActionInterval(duration), to_(to) {}
    void update(float t) override;
    Vec2 from_, to_;
};

class MoveBy : public MoveTo {
  public:
    static Ptr<MoveBy> create(float duration, Vec2 delta) { return Ptr<MoveBy>(new MoveBy(duration, delta)); }
    void startWithTarget(Node* target) override;

  private:
    // The destination stays empty until startWithTarget() can add delta_ to the node's position.
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, {}), delta_(delta) {}
    Vec2 delta_;
};

class ScaleTo : public ActionInterval {
  public:
    static Ptr<ScaleTo> create(float duration, float scale) {
        return Ptr<ScaleTo>(new ScaleTo(duration, scale, scale));
    }
    static Ptr<ScaleTo> create(float duration, float sx, float sy) {
        return Ptr<ScaleTo>(new ScaleTo(duration, sx, sy));
    }
    void startWithTarget(Node* target) override;

  private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), toX_(sx), toY_(sy) {}
    void update(float t) override;
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Multiplies the scale found at start, so 1 leaves an axis unchanged and 0.5 halves it, whatever
// it was.
class ScaleBy : public ActionInterval {
  public:
    static Ptr<ScaleBy> create(float duration, float s) { return Ptr<ScaleBy>(new ScaleBy(duration, s, s)); }
    static Ptr<ScaleBy> create(float duration, float sx, float sy) {
        return Ptr<ScaleBy>(new ScaleBy(duration, sx, sy));
    }
    void startWithTarget(Node* target) override;

  private:
    ScaleBy(float duration, float sx, float sy) : ActionInterval(duration), byX_(sx), byY_(sy) {}
    void update(float t) override;
    float fromX_ = 1, fromY_ = 1, byX_, byY_;
};

// Turns the shorter way to an angle (degrees, clockwise).
class RotateTo : public ActionInterval {
  public:
    static Ptr<RotateTo> create(float duration, float degrees) {
        return Ptr<RotateTo>(new RotateTo(duration, degrees));
    }
    void startWithTarget(Node* target) override;

  private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), to_(degrees) {}
    void update(float t) override;
    // from_ is the start angle reduced to less than a full turn, and diff_ the signed turn within
    // -180..180; both are set at each start.
    float from_ = 0, to_, diff_ = 0;
};

// Turns by the full amount without reducing it, so 720 makes two whole turns, where RotateTo turns
// by 180 at most.
class RotateBy : public ActionInterval {
  public:
    static Ptr<RotateBy> create(float duration, float degrees) {
        return Ptr<RotateBy>(new RotateBy(duration, degrees));
    }
    void startWithTarget(Node* target) override;

  private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), by_(degrees) {}
    void update(float t) override;
    float from_ = 0, by_;
};

// Opacity from its current value to a target (FadeIn: to 255 from 0, FadeOut: to 0 from 255).
class FadeTo : public ActionInterval {
  public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity) {
        return Ptr<FadeTo>(new FadeTo(duration, opacity, -1));
    }
    void startWithTarget(Node* target) override;

  protected:
    // from is an int because -1, outside the opacity range, means that the fade starts at the
    // node's current opacity.
    FadeTo(float duration, uint8_t to, int from) : ActionInterval(duration), to_(to), fixedFrom_(from) {}
    void update(float t) override;
    float from_ = 255;
    uint8_t to_;
    int fixedFrom_;
};

class FadeIn : public FadeTo {
  public:
    static Ptr<FadeIn> create(float duration) { return Ptr<FadeIn>(new FadeIn(duration)); }

  private:
    // The fixed start of 0 applies whatever the node's opacity is: a node at 100 begins its fade
    // at 0.
    explicit FadeIn(float duration) : FadeTo(duration, 255, 0) {}
};

class FadeOut : public FadeTo {
  public:
    static Ptr<FadeOut> create(float duration) { return Ptr<FadeOut>(new FadeOut(duration)); }

  private:
    explicit FadeOut(float duration) : FadeTo(duration, 0, 255) {}
};

// Changes nothing on the node; it only takes up time, for instance between two steps of a
// Sequence.
class DelayTime : public ActionInterval {
  public:
    static Ptr<DelayTime> create(float duration) { return Ptr<DelayTime>(new DelayTime(duration)); }

  private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
};

// Keeps the callable for as long as the action exists, so references captured in it must stay
// valid for each run; an empty callable is skipped.
class CallFunc : public ActionInstant {
  public:
    static Ptr<CallFunc> create(std::function<void()> fn) {
        return Ptr<CallFunc>(new CallFunc(std::move(fn)));
    }

  private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void()> fn_;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    static Ptr<CallFuncN> create(std::function<void(Node*)> fn) {
        return Ptr<CallFuncN>(new CallFuncN(std::move(fn)));
    }

  private:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
  public:
    static Ptr<Show> create() { return Ptr<Show>(new Show()); }

  private:
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Ptr<Hide> create() { return Ptr<Hide>(new Hide()); }

  private:
    void execute() override;
};

class Place : public ActionInstant {
  public:
    static Ptr<Place> create(Vec2 p) { return Ptr<Place>(new Place(p)); }

  private:
    explicit Place(Vec2 p) : p_(p) {}
    void execute() override;
    Vec2 p_;
};

// Removes the node from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
  public:
    static Ptr<RemoveSelf> create() { return Ptr<RemoveSelf>(new RemoveSelf()); }

  private:
    void execute() override;
};

// Runs its actions one after another; each starts where the previous one ended.
class Sequence : public Action {
  public:
    // The elements of an initializer list are const, so the Ptrs are copied into the vector; the
    // other overload can move them.
    static Ptr<Sequence> create(std::initializer_list<Ptr<Action>> actions) {
        return Ptr<Sequence>(new Sequence(actions));
    }
    static Ptr<Sequence> create(std::vector<Ptr<Action>> actions) {
        return Ptr<Sequence>(new Sequence(std::move(actions)));
    }
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    float duration() const override;
    void stop() override;

  private:
    explicit Sequence(std::vector<Ptr<Action>> actions) : actions_(std::move(actions)) {}
    // The entries are used without a null check, so each must be set.
    std::vector<Ptr<Action>> actions_;
    // Index of the running step; it equals actions_.size() once the last step has finished.
    size_t current_ = 0;
};

// Runs its actions together; it ends when the longest one ends.
class Spawn : public Action {
  public:
    static Ptr<Spawn> create(std::initializer_list<Ptr<Action>> actions) {
        return Ptr<Spawn>(new Spawn(actions));
    }
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    float duration() const override;
    void stop() override;

  private:
    explicit Spawn(std::vector<Ptr<Action>> actions) : actions_(std::move(actions)) {}
    // A child that ends early stays here and is passed over until the others finish; stop() still
    // reaches it.
    std::vector<Ptr<Action>> actions_;
};

// Runs one action object several times by restarting it, so its start state is read anew in each
// round. With times of 0 or less it ends without running the action, which must still not be null,
// as stop() and duration() use it.
class Repeat : public Action {
  public:
    static Ptr<Repeat> create(Ptr<Action> action, int times) {
        return Ptr<Repeat>(new Repeat(std::move(action), times));
    }
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    // Four rounds of 0.5 last 2.
    float duration() const override { return inner_->duration() * static_cast<float>(times_); }
    void stop() override;

  private:
    Repeat(Ptr<Action> action, int times) : inner_(std::move(action)), times_(times) {}
    Ptr<Action> inner_;
    int times_;
    // Rounds finished since the last start.
    int count_ = 0;
};

// Does not mark itself done, so it ends only by being stopped, and steps placed after it in a
// Sequence are not reached.
class RepeatForever : public Action {
  public:
    static Ptr<RepeatForever> create(Ptr<Action> action) {
        return Ptr<RepeatForever>(new RepeatForever(std::move(action)));
    }
    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    // Stands for no end: Sequence adds it as 0, and Spawn's maximum, which begins at 0, ignores
    // it.
    float duration() const override { return -1; }
    void stop() override;

  private:
    explicit RepeatForever(Ptr<Action> action) : inner_(std::move(action)) {}
    Ptr<Action> inner_;
};

// Shows the frames of an animation on a sprite; with restoreOriginalFrame it ends on the frame the sprite
// showed before.
class Animate : public ActionInterval {
  public:
    static Ptr<Animate> create(Ptr<Animation> animation);
    void startWithTarget(Node* target) override;
    void stop() override;

  private:
    explicit Animate(Ptr<Animation> animation);
    void update(float t) override;
    Ptr<Animation> animation_;
    // Null when the target is no Sprite or showed no frame; nothing is restored then.
    Ptr<SpriteFrame> originalFrame_;
    // Index of the frame last set, so the sprite is touched only when the frame changes; -1
    // matches no index and makes the first update() set one.
    int shownIndex_ = -1;
};

}  // namespace engine
