#pragma once
// One finger on the screen, in design points.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    static Ptr<Touch> create(int id, Vec2 location) {
        Ptr<Touch> t(new Touch());
        t->id_ = id;
        t->start_ = t->previous_ = t->location_ = location;
        return t;
    }
    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

  private:
    Touch() = default;
    int id_ = 0;
    Vec2 start_, previous_, location_;
};

// Something that can claim touches: layers, menus and scroll views.
class TouchDelegate {
  public:
    virtual ~TouchDelegate() = default;
    // Return true to claim the touch; the claimer then receives its moves and its end.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
    // The mouse wheel turned by steps notches over point (positive: rolled away from the player, towards
    // what lies above or before). Return true when it moved something; no later handler hears of it then.
    virtual bool onWheel(Vec2, float) { return false; }
    // True when a wheel over point must not reach the handlers after this one (a dialog over a list)...
    virtual bool blocksWheel(Vec2) const { return false; }
    // ...except those that hold the blocker inside them (a list holding its own buttons).
    virtual bool encloses(TouchDelegate*) { return false; }
    // False while the delegate must not be offered touches or wheel turns (its screen is leaving); a touch
    // it already holds then ends as cancelled.
    virtual bool takesTouches() const { return true; }
    // The delegate's own reference count, so a dispatch can keep it alive.
    virtual Ref* touchOwner() = 0;
};

}  // namespace engine
