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
    // The delegate's own reference count, so a dispatch can keep it alive.
    virtual Ref* touchOwner() = 0;
};

}  // namespace engine
